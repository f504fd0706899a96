/*
 * Lets a Key Filter's keys be switched one at a time on a grid or all at once; both ways write to
 * the filter's own array, so the operator must outlive the editor.
 */
#include "KeyFilterEditor.h"

namespace Solvane::Beluga
{
KeyFilterEditor::KeyFilterEditor (KeyFilter* operatorToEdit)
{
    keyGrid.keys = &operatorToEdit->filter;
    allButton.onClick = [this] { setAll (true); };
    noneButton.onClick = [this] { setAll (false); };
    addAndMakeVisible (allButton);
    addAndMakeVisible (noneButton);
    addAndMakeVisible (keyGrid);
}

void KeyFilterEditor::setAll (bool on)
{
    if (keyGrid.keys == nullptr)
        return;

    keyGrid.keys->fill (on); // also the positions without a key
    keyGrid.repaint();
}

void KeyFilterEditor::resized()
{
    const auto b = getLocalBounds();
    const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    const int r = juce::jmin (h, 22);
    const int n = juce::jmin (w, 46);
    // Placed from the right edge, each width limited to what is left so that it does not turn
    // negative: at 216 px wide, "None" starts at x 170 and "All" at 126.
    noneButton.setBounds (x + w - n, y + 1, n, juce::jmax (r - 2, 0));
    const int g = juce::jmin (w - n, 4);
    const int a = juce::jmin (w - n - g, 40);
    allButton.setBounds (x + w - n - g - a, y + 1, a, juce::jmax (r - 2, 0));
    const int gap = juce::jmin (h - r, 4);
    keyGrid.setBounds (x, y + r + gap, w, h - r - gap);
}
} // namespace Solvane::Beluga
