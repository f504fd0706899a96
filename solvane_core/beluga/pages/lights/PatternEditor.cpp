/*
 * Keeps one pattern window per editor: the SafePointer turns null once that window is deleted, so
 * the next click builds a new one instead of fronting it.
 */
#include "PatternEditor.h"

namespace Solvane::Beluga
{
PatternEditor::PatternEditor (Pattern* patternToEdit) : pattern (patternToEdit)
{
    editButton.onClick = [this] { openWindow(); };
    addAndMakeVisible (editButton);
}

void PatternEditor::resized()
{
    editButton.setBounds ((getWidth() - 44) / 2, (getHeight() - 44) / 2, 44, 44);
}

void PatternEditor::openWindow()
{
    if (window != nullptr)
    {
        window->toFront (true);
        return;
    }

    window = new PatternWindow (pattern, getTopLevelComponent());
}
} // namespace Solvane::Beluga
