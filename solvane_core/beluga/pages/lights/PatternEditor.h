#pragma once

#include "DeviceEditor.h"
#include "EditIconButton.h"
#include "PatternWindow.h"
#include "beluga/lights/Pattern.h"

namespace Solvane::Beluga
{
/** The card editor of a Pattern: one "edit" button that opens the pattern window, or fronts the one open. */
class PatternEditor : public DeviceEditor
{
public:
    explicit PatternEditor (Pattern* patternToEdit);

    int preferredWidth() const override { return 96; }
    int preferredHeight() const override { return 72; }

    void resized() override;
    void openWindow();

    Pattern* pattern;
    EditIconButton editButton;
    juce::Component::SafePointer<PatternWindow> window;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternEditor)
};
} // namespace Solvane::Beluga
