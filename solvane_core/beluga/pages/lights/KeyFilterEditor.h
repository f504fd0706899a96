#pragma once

#include "DeviceEditor.h"
#include "KeyGrid.h"
#include "beluga/lights/KeyFilter.h"

namespace Solvane::Beluga
{
/** The card editor of a Key Filter: its keys on a grid, a click toggling one, and "All" and "None". */
class KeyFilterEditor : public DeviceEditor
{
public:
    explicit KeyFilterEditor (KeyFilter* operatorToEdit);
    ~KeyFilterEditor() override = default;

    void resized() override;
    int preferredWidth() const override { return 216; }
    int preferredHeight() const override { return 132; }

    KeyGrid keyGrid;
    juce::TextButton allButton { "All" }, noneButton { "None" };

private:
    void setAll (bool on);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyFilterEditor)
};
} // namespace Solvane::Beluga
