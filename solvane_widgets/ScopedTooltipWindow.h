#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
/**
    A tooltip window that shows the tips of one component's children only. Several parts of one
    window each keep their own tooltip window; a plain one would show every tip under the mouse,
    so a tip would show twice, once inside a part it does not belong to.
*/
class ScopedTooltipWindow : public juce::TooltipWindow
{
public:
    /** Shown inside the scope, or as a window of its own where the tip may reach beyond the scope's edges. */
    ScopedTooltipWindow (juce::Component& scope, int delayMs, bool shownInsideScope = true)
        : juce::TooltipWindow (shownInsideScope ? &scope : nullptr, delayMs), owner (scope)
    {
    }

    juce::String getTipFor (juce::Component& c) override
    {
        return &c == &owner || owner.isParentOf (&c) ? juce::TooltipWindow::getTipFor (c) : juce::String();
    }

private:
    juce::Component& owner;
};
} // namespace ferrocast::widgets
