/*
 * Takes a window off the desktop and has the windows still showing repaint, either just the
 * uncovered area or whole.
 */
#include "WindowCloser.h"

namespace Solvane
{
void WindowCloser::close (juce::Component& window)
{
    // Read first, while the window still has its place on the desktop.
    const auto covered = window.getScreenBounds();
    window.setVisible (false);
    window.removeFromDesktop();

    // A progress bar animates for as long as it is visible itself, whether its window is shown or not.
    std::function<void (juce::Component&)> stopBars = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (dynamic_cast<juce::ProgressBar*> (child) != nullptr)
                child->setVisible (false);
            // Descends into each child, so bars nested at any level are hidden too.
            stopBars (*child);
        }
    };
    stopBars (window);

    repaintCovered (covered, &window);
}

// The area is in screen coordinates and is converted to each window's own before repainting. The
// closed window is only compared by address, and null excludes none.
void WindowCloser::repaintCovered (juce::Rectangle<int> screenArea, const juce::Component* closed)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* other = desktop.getComponent (i); other != nullptr && other != closed && other->isShowing())
            other->repaint (other->getLocalArea (nullptr, screenArea));
}

void WindowCloser::repaintAll()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing())
            window->repaint();
}
} // namespace Solvane
