#include "FloatingToolWindow.h"
#include "MainWindowArea.h"

namespace Solvane
{
FloatingToolWindow::FloatingToolWindow (const juce::String& title, const juce::String& windowPosPropertyName,
                                        juce::Component* content, std::unique_ptr<juce::Component>& ownerPointer,
                                        bool shouldBeResizable, int minW, int minH, int maxW, int maxH)
    : juce::DialogWindow (title, juce::Colour (0xff505050), true, true, 1.0f),
      windowPosProperty (windowPosPropertyName),
      owner (ownerPointer)
{
    // A title bar of its own, with its close button: without a window manager nobody else draws one.
    setUsingNativeTitleBar (false);
    setResizable (shouldBeResizable, shouldBeResizable);
    setContentOwned (content, true);
    if (shouldBeResizable)
    {
        const auto frame = getContentComponentBorder();
        setResizeLimits (minW + frame.getLeftAndRight(), minH + frame.getTopAndBottom(),
                         maxW + frame.getLeftAndRight(), maxH + frame.getTopAndBottom());
    }

    // Centred on the main window below its menu bar, as the boxes are, and no larger than that.
    ferrocast::widgets::MainWindowArea::centreWindow (*this);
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
} // namespace Solvane
