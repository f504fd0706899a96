#pragma once

#include "PanelWidget.h"

namespace ferrocast::widgets
{

/** A viewport that sizes its PanelWidget so it fills at least the visible area, and scrolls it by wheel and
    scroll bar even while its page is disabled: a page that takes no change can still be read whole.

    The panel is not owned: the page that made it deletes it.
*/
class PanelViewport : public juce::Viewport
{
public:
    explicit PanelViewport (PanelWidget* panelToShow);
    ~PanelViewport() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void parentHierarchyChanged() override;

    /** Adds the component as a visible child, then shows it with the given ownership. */
    virtual void setViewedComponent (juce::Component* component, bool deleteWhenNoLongerNeeded);

    PanelWidget* panel = nullptr;

private:
    /** Hands the wheel over the viewed component to the viewport while the viewport is disabled: JUCE gives a
        disabled part's wheel to its nearest enabled ancestor, past a disabled viewport. */
    struct WheelWhileDisabled : juce::MouseListener
    {
        explicit WheelWhileDisabled (PanelViewport& v) : viewport (v) {}
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        PanelViewport& viewport;
    };

    /** A page that takes no change is often held so by a job whose window is modal (the "Syncing..." of a first
        read): JUCE gives the wheel and the presses over what such a window blocks only to the desktop's listeners.
        This one hands those over this viewport to it, and follows a press on a scroll bar's thumb until the button
        is released, as the bar would itself (the blocked drags reach nobody). */
    struct ScrollWhileBlocked : juce::MouseListener, juce::Timer
    {
        explicit ScrollWhileBlocked (PanelViewport& v) : viewport (v) {}
        ~ScrollWhileBlocked() override;
        void follow (bool shouldFollow); // only while the page takes no change
        void mouseDown (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void timerCallback() override;
        bool concerns (const juce::MouseEvent&) const;
        PanelViewport& viewport;
        juce::Component::SafePointer<juce::ScrollBar> dragged;
        std::unique_ptr<juce::MouseEvent> press;
        bool following = false;
    };

    WheelWhileDisabled wheelWhileDisabled { *this };
    ScrollWhileBlocked scrollWhileBlocked { *this };
    juce::Component::SafePointer<juce::Component> listenedTo;

    /** The bottom of the lowest widget the panel shows, in the panel's own space. */
    int lowestChildBottom() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelViewport)
};

} // namespace ferrocast::widgets
