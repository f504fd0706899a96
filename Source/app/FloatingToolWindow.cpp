#include "FloatingToolWindow.h"
#include "MainWindowArea.h"

namespace Solvane
{
FloatingToolWindow::FloatingToolWindow (const juce::String& title, const juce::String& windowPosPropertyName,
                                        juce::Component* content, std::unique_ptr<juce::Component>& ownerPointer,
                                        bool shouldBeResizable, int defaultW, int defaultH,
                                        int minW, int minH, int maxW, int maxH)
    : juce::DialogWindow (title, juce::Colour (0xff333333), true, true, 1.0f),
      windowPosProperty (windowPosPropertyName),
      owner (ownerPointer)
{
    setUsingNativeTitleBar (true);
    setResizable (shouldBeResizable, shouldBeResizable);
    setResizeLimits (minW, minH, maxW, maxH);
    setContentOwned (content, false);

    centreAroundComponent (juce::Component::getCurrentlyFocusedComponent(), defaultW, defaultH);
    ferrocast::widgets::MainWindowArea::fitWindow (*this);
    setVisible (true);

    owner.reset (this);
}

void FloatingToolWindow::closeButtonPressed()
{
    if (owner.get() == this)
        owner.reset(); // deletes this
    else
        delete this;
}

bool FloatingToolWindow::escapeKeyPressed()
{
    closeButtonPressed();
    return true;
}

void FloatingToolWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff505050));
}
} // namespace Solvane
