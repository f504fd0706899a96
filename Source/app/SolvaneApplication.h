#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_data_structures/juce_data_structures.h>

namespace Solvane
{
/** The application object as the rest of the program sees it: a JUCE application with a settings file. */
class SolvaneApplication : public juce::JUCEApplication
{
public:
    virtual juce::ApplicationProperties& getApplicationProperties() = 0;
};
} // namespace Solvane
