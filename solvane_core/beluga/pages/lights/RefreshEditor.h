#pragma once

#include "beluga/lights/Refresh.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Solvane::Beluga
{
/** The card editor of a Refresh: which of the four macros it copies in again. */
class RefreshEditor : public juce::Component
{
public:
    explicit RefreshEditor (Refresh* operatorToEdit);

    int preferredWidth() const { return 150; }
    int preferredHeight() const { return 88; }

    void resized() override;

    std::array<juce::ToggleButton, 4> macroToggles;

private:
    Refresh* refresh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RefreshEditor)
};
} // namespace Solvane::Beluga
