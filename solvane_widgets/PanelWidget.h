#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

/** What a scrolling settings panel offers to the PanelViewport that shows it.

    A panel derives from juce::Component first and from this interface second. It has no
    virtual destructor on purpose: panels are always destroyed through their own class.
*/
class PanelWidget
{
public:
    /** Lays out the children for the panel's current size and stores the content size. */
    virtual void updateSize() = 0;

    /** The content height stored by the last updateSize(). */
    virtual int getPanelContentHeight() = 0;

    /** The content width stored by the last updateSize(). */
    virtual int getPanelContentWidth() = 0;

    /** Sets the panel component's size. */
    virtual void setPanelSize (int width, int height) = 0;

    /** Sets the panel component's bounds. */
    virtual void setPanelBounds (juce::Rectangle<int> bounds) = 0;
};

} // namespace ferrocast::widgets
