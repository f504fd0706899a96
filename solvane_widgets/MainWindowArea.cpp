#include "MainWindowArea.h"

namespace ferrocast::widgets
{
juce::Component::SafePointer<juce::Component>& MainWindowArea::mainWindow()
{
    static juce::Component::SafePointer<juce::Component> window;
    return window;
}

void MainWindowArea::setMainWindow (juce::Component* window) { mainWindow() = window; }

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
    return area.isEmpty() ? bounds : area;
}

juce::Rectangle<int> MainWindowArea::fit (juce::Rectangle<int> wanted)
{
    const auto area = get();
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
} // namespace ferrocast::widgets
