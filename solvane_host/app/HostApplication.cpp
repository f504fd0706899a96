/*
 * Reaches the user settings through the running application object; with no application the cast
 * gives null too.
 */
#include "HostApplication.h"

#include <juce_events/juce_events.h>

namespace Solvane::Host
{
juce::PropertiesFile* HostApplication::getUserSettings()
{
    if (auto* application = dynamic_cast<HostApplication*> (juce::JUCEApplicationBase::getInstance()))
        return application->getApplicationProperties().getUserSettings();

    return nullptr;
}
} // namespace Solvane::Host
