#include "PatternWindow.h"

#include "KeyFocusRule.h"
#include "MainWindowArea.h"
#include "PatternWindowContent.h"
#include "WindowCloser.h"

namespace Solvane::Beluga
{
PatternWindow::PatternWindow (Pattern* pattern, juce::Component* centreAround)
    : juce::DialogWindow ("Pattern", juce::Colour (0xFF2B2B2B), true, true)
{
    // A title bar of its own, with its close button: without a window manager nobody else draws one.
    setUsingNativeTitleBar (false);
    setContentOwned (new PatternWindowContent (pattern), true);
    setResizable (false, false);
    centreAroundComponent (centreAround, getWidth(), getHeight());
    // In the main window below its menu bar, whose menus would open behind it.
    ferrocast::widgets::MainWindowArea::centreWindow (*this);
    setVisible (true);
}

PatternWindow::~PatternWindow() = default;

void PatternWindow::closeButtonPressed()
{
    closeSoon();
}

bool PatternWindow::escapeKeyPressed()
{
    closeSoon();
    return true;
}

std::unique_ptr<juce::ComponentTraverser> PatternWindow::createKeyboardFocusTraverser()
{
    return ferrocast::widgets::KeyFocusRule::createTraverser();
}

void PatternWindow::closeSoon()
{
    if (closing)
        return;

    closing = true;
    // Off the screen at once, the windows below painting what it covered: the window system's news of it may wait
    // unread until the pointer moves. Its native window goes with it, later: this may be its own paint.
    const auto covered = getScreenBounds();
    setVisible (false);
    WindowCloser::repaintCovered (covered, this);
    juce::MessageManager::callAsync ([window = juce::Component::SafePointer<PatternWindow> (this)] { delete window.getComponent(); });
}

PatternWindowContent* PatternWindow::getPatternContent() const
{
    return dynamic_cast<PatternWindowContent*> (getContentComponent());
}
void PatternWindow::setPreviewsAllowed (bool allowed)
{
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* window = dynamic_cast<PatternWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (auto* content = window->getPatternContent())
                content->setPreviewAllowed (allowed);
}
} // namespace Solvane::Beluga
