/*
 * Edits the program number and MIDI channel of one pad record in place. The spinner's changes are
 * written by the lambda and reported by setUpSpinner; the channel box's are written and reported
 * in comboBoxChanged.
 */
#include "BelugaPCButtonSettingsViewV010000.h"

namespace Solvane
{
BelugaPCButtonSettingsViewV010000::BelugaPCButtonSettingsViewV010000 (int pad, Beluga::PadData* record)
    : BelugaPadSettingsView (pad, record)
{
    addTitle ("PCChange", "Program Change");
    setUpSpinner (numberSpinner, padData->param1, [this] (int v) { padData->param1 = (juce::uint8) v; });
    setUpChannelBox (channelCombo, "ChannelCombo", padData->channel);
    channelCombo.addListener (this);
    rows = { { &addLabel (numberLabel, "PCNumber", "PC Number"), &numberSpinner, 25 }, { &addLabel (channelLabel, "Channel", "Midi Channel"), &channelCombo, 25 } };
    addColourAndRemove();
}

BelugaPCButtonSettingsViewV010000::~BelugaPCButtonSettingsViewV010000() = default;

void BelugaPCButtonSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &channelCombo || box->getSelectedId() <= 0)
        return;
    // Selected ID 0 means no selection, so the items count from 1: ID 1 stores channel 0 and ID 16
    // stores 15.
    padData->channel = (juce::uint8) (box->getSelectedId() - 1);
    firePadChanged (padIndex, padData);
}
} // namespace Solvane
