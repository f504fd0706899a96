/*
 * Works out where on the screen other windows may lie and moves them there. Its only state is two
 * weak pointers, to the main window and to a strip inside it, so a component deleted meanwhile
 * reads as null and the fallbacks apply. The area is measured anew when asked for: the window's
 * bounds are cut to its display, the strip is taken off, and a wanted rectangle is fitted into
 * what remains.
 */
#include "MainWindowArea.h"

namespace ferrocast::widgets
{
juce::Component::SafePointer<juce::Component>& MainWindowArea::mainWindow()
{
    static juce::Component::SafePointer<juce::Component> window;
    return window;
}

juce::Component::SafePointer<juce::Component>& MainWindowArea::keptFree()
{
    static juce::Component::SafePointer<juce::Component> strip;
    return strip;
}

void MainWindowArea::setMainWindow (juce::Component* window) { mainWindow() = window; }

void MainWindowArea::setKeptFree (juce::Component* strip) { keptFree() = strip; }

juce::Component* MainWindowArea::getMainWindow() { return mainWindow().getComponent(); }

juce::Rectangle<int> MainWindowArea::get()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    auto* window = getMainWindow();
    if (window == nullptr || ! window->isShowing())
    {
        const auto* display = displays.getPrimaryDisplay();
        return display != nullptr ? display->userArea : juce::Rectangle<int> (0, 0, 800, 600);
    }

    const auto bounds = window->getScreenBounds();
    const auto* display = displays.getDisplayForRect (bounds);
    const auto area = display != nullptr ? bounds.getIntersection (display->userArea) : bounds;
    // A window wholly outside its display's usable area gives an empty intersection; its full
    // bounds then serve.
    return area.isEmpty() ? bounds : area;
}

juce::Rectangle<int> MainWindowArea::getBelowKeptFree()
{
    const auto area = get();
    auto* strip = keptFree().getComponent();
    auto* window = getMainWindow();
    if (strip == nullptr || window == nullptr || ! strip->isShowing() || ! window->isParentOf (strip))
        return area;
    const int top = strip->getScreenBounds().getBottom();
    // In an area from y 0 to 600, a strip ending at 24 leaves 24 to 600; one ending outside the
    // area changes nothing.
    return top > area.getY() && top < area.getBottom() ? area.withTop (top) : area;
}

juce::Component* MainWindowArea::getHolderBelowKeptFree (juce::Point<int> screenPoint)
{
    auto* strip = keptFree().getComponent();
    auto* window = getMainWindow();
    if (strip == nullptr || window == nullptr || ! strip->isShowing() || ! window->isParentOf (strip))
        return nullptr;
    // The strip's sibling that holds the point: the rest of the window's content lies there.
    const auto stripBounds = strip->getScreenBounds();
    // The isParentOf() test above ensures that the strip has a parent, which may be nested deeper
    // than the window itself.
    for (auto* sibling : strip->getParentComponent()->getChildren())
        if (sibling != strip && sibling->isShowing())
            if (const auto bounds = sibling->getScreenBounds(); bounds.contains (screenPoint) && ! bounds.intersects (stripBounds))
                return sibling;
    return nullptr;
}

juce::Rectangle<int> MainWindowArea::fit (juce::Rectangle<int> wanted)
{
    const auto area = getBelowKeptFree();
    // The size is cut first, about the same top-left corner; only a rectangle that still sticks
    // out is centred. In an area of 800 x 576, a wanted 1000 x 300 becomes 800 x 300.
    auto fitted = wanted.withSize (juce::jmin (wanted.getWidth(), area.getWidth()), juce::jmin (wanted.getHeight(), area.getHeight()));
    if (! area.contains (fitted))
        fitted = fitted.withCentre (area.getCentre());
    return fitted.constrainedWithin (area);
}

void MainWindowArea::fitWindow (juce::Component& window)
{
    const auto wanted = window.getScreenBounds();
    const auto fitted = fit (wanted);
    if (fitted != wanted)
        window.setBounds (fitted);
}

void MainWindowArea::centreWindow (juce::Component& window)
{
    window.setBounds (fit (window.getScreenBounds().withCentre (getBelowKeptFree().getCentre())));
}
} // namespace ferrocast::widgets
