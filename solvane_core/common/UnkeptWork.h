#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    Work a page holds that exists nowhere else: in no file and not on the controller, as the page itself
    answers it (WorkHoldingPage). What would drop work of any page (File > Quit, the close button) asks
    the person through these, naming each page and saying how its work is kept.
*/
class UnkeptWork
{
public:
    UnkeptWork (juce::String modelName, juce::String pageName, juce::String keepingCommand);

    /** "the Beluga's Custom Mode page" */
    juce::String describePage() const;

    /** What keeps the work: the command on its page, where the controller is plugged in (its page shows
        only then) or must be plugged in again first. */
    juce::String describeHowToKeep (bool controllerPluggedIn) const;

    juce::String model, page;
    juce::String command; // the page's control that keeps it, as it reads: "Export"
};
} // namespace Solvane
