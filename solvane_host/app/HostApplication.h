#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace Solvane::Host
{
/**
    What the host asks of the running application: its properties, whose user settings keep the
    recent graph files, the auto-scale entries and the precision switch. The application object
    implements it beside its own base class.
*/
class HostApplication
{
public:
    virtual ~HostApplication() = default;

    virtual juce::ApplicationProperties& getApplicationProperties() = 0;

    /** The running application's user settings, or null when it is no host application
        (then nothing is read or kept). */
    static juce::PropertiesFile* getUserSettings();
};
} // namespace Solvane::Host
