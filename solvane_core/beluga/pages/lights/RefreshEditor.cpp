/*
 * Binds four toggles straight to the macro flags of the Refresh, which is not owned and has to
 * outlive the editor's callbacks.
 */
#include "RefreshEditor.h"

#include "EditorControls.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

RefreshEditor::RefreshEditor (Refresh* operatorToEdit) : refresh (operatorToEdit)
{
    for (size_t i = 0; i < macroToggles.size(); ++i)
        initToggle (*this, macroToggles[i], "Macro " + juce::String ((int) i + 1), refresh->macros[i],
                    [this, i] (bool on) { refresh->macros[i] = on; });
}

void RefreshEditor::resized()
{
    auto area = getLocalBounds();
    // At the preferred height of 88 each row gets 22 pixels, and its toggle 20 after the margins.
    const int rowHeight = juce::jmax (1, getHeight() / 4);

    for (auto& toggle : macroToggles)
    {
        auto row = area.removeFromTop (rowHeight);
        toggle.setBounds (row.getX() + 2, row.getY() + 1, juce::jmax (0, row.getWidth() - 4), juce::jmax (0, row.getHeight() - 2));
    }
}
} // namespace Solvane::Beluga
