#pragma once

#include "DeviceEditor.h"
#include "beluga/lights/Refresh.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Solvane::Beluga
{
/** The card editor of a Refresh: which of the four macros it copies in again. */
class RefreshEditor : public DeviceEditor
{
public:
    explicit RefreshEditor (Refresh* operatorToEdit);

    int preferredWidth() const override { return 150; }
    int preferredHeight() const override { return 88; }

    void resized() override;

    std::array<juce::ToggleButton, 4> macroToggles;

private:
    Refresh* refresh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RefreshEditor)
};
} // namespace Solvane::Beluga
