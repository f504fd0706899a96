/*
 * Looks for a host window in two directions: through the windows on the desktop, or upwards from a
 * component through its parents.
 */
#include "HostWindow.h"

namespace Solvane::Host
{
HostWindow* HostWindow::findOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();

    // The desktop keeps its frontmost component last, hence the backward count.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = dynamic_cast<HostWindow*> (desktop.getComponent (i)))
            return window;

    return nullptr;
}

HostWindow* HostWindow::findAbove (juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (auto* window = dynamic_cast<HostWindow*> (c))
            return window;

    return nullptr;
}
} // namespace Solvane::Host
