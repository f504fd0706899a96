#include "PanelViewport.h"

namespace ferrocast::widgets
{

PanelViewport::PanelViewport (PanelWidget* panelToShow)
    : juce::Viewport (juce::String()), panel (panelToShow)
{
    setScrollBarsShown (true, true, false, false);
    // The horizontal bar sits above the panel so it never hides the panel's last row.
    setScrollBarPosition (true, false);
}

PanelViewport::~PanelViewport()
{
    if (listenedTo != nullptr)
        listenedTo->removeMouseListener (&wheelWhileDisabled);
}

void PanelViewport::WheelWhileDisabled::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Enabled, the viewport has the wheel in the usual way already.
    if (! viewport.isEnabled())
        viewport.useMouseWheelMoveIfNeeded (e.getEventRelativeTo (&viewport), wheel);
}

PanelViewport::ScrollWhileBlocked::~ScrollWhileBlocked()
{
    follow (false);
}

void PanelViewport::ScrollWhileBlocked::follow (bool shouldFollow)
{
    if (following == shouldFollow)
        return;

    following = shouldFollow;
    if (following)
        juce::Desktop::getInstance().addGlobalMouseListener (this);
    else
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void PanelViewport::enablementChanged()
{
    juce::Viewport::enablementChanged();
    scrollWhileBlocked.follow (! isEnabled());
}

bool PanelViewport::ScrollWhileBlocked::concerns (const juce::MouseEvent& e) const
{
    // Only what a modal window keeps from a page that takes no change: otherwise the viewport has it itself.
    auto* over = e.eventComponent;
    return over != nullptr && (over == &viewport || viewport.isParentOf (over)) && ! viewport.isEnabled()
           && viewport.isShowing() && viewport.isCurrentlyBlockedByAnotherModalComponent();
}

void PanelViewport::ScrollWhileBlocked::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (concerns (e))
        viewport.useMouseWheelMoveIfNeeded (e.getEventRelativeTo (&viewport), wheel);
}

void PanelViewport::ScrollWhileBlocked::mouseDown (const juce::MouseEvent& e)
{
    if (! concerns (e))
        return;

    for (auto* bar : { &viewport.getVerticalScrollBar(), &viewport.getHorizontalScrollBar() })
        if (e.eventComponent == bar || bar->isParentOf (e.eventComponent))
        {
            const auto onBar = e.getEventRelativeTo (bar);
            bar->mouseDown (onBar);
            dragged = bar;
            press = std::make_unique<juce::MouseEvent> (onBar);
            startTimer (20);
            return;
        }
}

void PanelViewport::ScrollWhileBlocked::timerCallback()
{
    auto* bar = dragged.getComponent();
    if (bar == nullptr || press == nullptr || ! juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown())
    {
        stopTimer();
        if (bar != nullptr && press != nullptr)
            bar->mouseUp (*press);
        dragged = nullptr;
        press.reset();
        return;
    }

    const auto at = bar->getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition());
    bar->mouseDrag (press->withNewPosition (at));
}

void PanelViewport::parentHierarchyChanged()
{
    juce::Viewport::parentHierarchyChanged();
    scrollWhileBlocked.follow (! isEnabled());
}

void PanelViewport::paint (juce::Graphics&)
{
}

void PanelViewport::setViewedComponent (juce::Component* component, bool deleteWhenNoLongerNeeded)
{
    if (listenedTo != nullptr)
        listenedTo->removeMouseListener (&wheelWhileDisabled);

    if (component != nullptr)
        addAndMakeVisible (component);

    juce::Viewport::setViewedComponent (component, deleteWhenNoLongerNeeded);

    listenedTo = component;
    if (component != nullptr)
        component->addMouseListener (&wheelWhileDisabled, true);
}

void PanelViewport::resized()
{
    juce::Viewport::resized();

    if (panel == nullptr)
        return;

    const auto local = getLocalBounds();

    // The panel lays itself out at the visible size first, so its content size follows the
    // space it really has.
    panel->setPanelSize (local.getWidth(), local.getHeight());
    panel->updateSize();
    const int measuredBottom = lowestChildBottom();

    const int contentWidth = panel->getPanelContentWidth();
    const int contentHeight = panel->getPanelContentHeight();

    panel->setPanelSize (contentWidth, contentHeight);
    panel->setPanelBounds (local);

    // A small panel is stretched to the visible area less the room an enabled bar takes.
    int width = contentWidth;
    if (getMaximumVisibleWidth() > contentWidth)
        width = getMaximumVisibleWidth() - (isVerticalScrollBarShown() ? getScrollBarThickness() : 0);

    int height = contentHeight;
    if (getMaximumVisibleHeight() > contentHeight)
        height = getMaximumVisibleHeight() - (isHorizontalScrollBarShown() ? getScrollBarThickness() : 0);

    panel->setPanelSize (width, height);

    // The width the panel keeps may be narrower than the one measured (the vertical bar takes its room),
    // and rows wrap onto more lines there: the panel grows by what its widgets went lower, so that
    // scrolling brings every one into view.
    const int lowerBy = lowestChildBottom() - measuredBottom;
    if (lowerBy > 0 && contentHeight + lowerBy > height)
        panel->setPanelSize (width, contentHeight + lowerBy);
}

int PanelViewport::lowestChildBottom() const
{
    int lowest = 0;
    if (auto* viewed = getViewedComponent())
        for (auto* child : viewed->getChildren())
            if (child->isVisible())
                lowest = juce::jmax (lowest, child->getBottom());
    return lowest;
}

} // namespace ferrocast::widgets
