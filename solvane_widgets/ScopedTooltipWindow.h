#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ferrocast::widgets
{
/**
    A tooltip window that shows the tips of one component's children only. Several parts of one
    window each keep their own tooltip window; a plain one would show every tip under the mouse,
    so a tip would show twice, once inside a part it does not belong to.

    A JUCE tooltip window looks where the mouse is eight times a second, and the desktop ten times
    for its global mouse listener, for as long as it lives: the window is made only while the mouse
    is over the scope, so an application nobody touches wakes for neither.
*/
class ScopedTooltipWindow : private juce::MouseListener
{
public:
    /** Shown inside the scope, or as a window of its own where the tip may reach beyond the scope's edges. */
    ScopedTooltipWindow (juce::Component& scope, int delayMs, bool shownInsideScope = true)
        : owner (scope), delay (delayMs), inside (shownInsideScope)
    {
        owner.addMouseListener (this, true);
    }

    ~ScopedTooltipWindow() override { owner.removeMouseListener (this); }

    /** The tooltip window while the mouse is over the scope; null while it is elsewhere. */
    juce::TooltipWindow* getWindow() const noexcept { return window.get(); }

private:
    /** Tips of the scope's own children only. */
    class Window : public juce::TooltipWindow
    {
    public:
        Window (juce::Component& scope, int delayMs, bool shownInsideScope)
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

    void mouseEnter (const juce::MouseEvent&) override
    {
        if (window == nullptr)
            window = std::make_unique<Window> (owner, delay, inside);
    }

    void mouseExit (const juce::MouseEvent& e) override
    {
        // The source already names what the mouse went to: a sibling inside the scope keeps the window.
        auto* under = e.source.getComponentUnderMouse();
        if (under == nullptr || (under != &owner && ! owner.isParentOf (under)))
            window.reset();
    }

    juce::Component& owner;
    int delay;
    bool inside;
    std::unique_ptr<Window> window;

    JUCE_DECLARE_NON_COPYABLE (ScopedTooltipWindow)
};
} // namespace ferrocast::widgets
