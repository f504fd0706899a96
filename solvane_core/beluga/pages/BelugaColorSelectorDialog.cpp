#include "BelugaColorSelectorDialog.h"
#include "BelugaColorOptions.h"
#include "MainWindowArea.h"

namespace Solvane::Beluga
{
BelugaColorSelectorDialog::BelugaColorSelectorDialog (std::function<void (int)> onColourSelected, int initialIndex)
    : juce::DialogWindow ("Select Color", juce::Colours::lightgrey, true, true)
{
    // A title bar of its own, with its close button: without a window manager nobody else draws one.
    setUsingNativeTitleBar (false);
    setResizable (false, false);
    setAlwaysOnTop (true);
    setContentOwned (new BelugaColorOptions (this, std::move (onColourSelected), initialIndex), true);
    centreWithSize (getWidth(), getHeight());
    ferrocast::widgets::MainWindowArea::fitWindow (*this);
    setVisible (true);
}

void BelugaColorSelectorDialog::closeButtonPressed()
{
    exitModalState (0);
    setVisible (false);
}
} // namespace Solvane::Beluga
