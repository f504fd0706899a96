/*
 * Extends the shared pad settings view with a program spinner and a channel box; it handles the
 * box's events itself and leaves colour and removal to the base class.
 */
#pragma once

#include "BelugaPadSettingsView.h"

namespace Solvane
{
/** The settings of a program-change pad: program, channel and colour. */
class BelugaPCButtonSettingsViewV010000 : public BelugaPadSettingsView, private juce::ComboBox::Listener
{
public:
    // padData must not be null and has to outlive the view, which reads it here and writes to it
    // later.
    BelugaPCButtonSettingsViewV010000 (int padIndex, Beluga::PadData* padData);
    ~BelugaPCButtonSettingsViewV010000() override;

    int getContainerHeight() override { return 320; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::Label numberLabel, channelLabel;
    juce::ComboBox channelCombo;
    BelugaNumberSpinner numberSpinner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaPCButtonSettingsViewV010000)
};
} // namespace Solvane
