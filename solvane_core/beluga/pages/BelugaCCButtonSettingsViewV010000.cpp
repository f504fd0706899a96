/*
 * Edits a control-change pad's record in place. The constructor fills the controls from padData;
 * the spinner callbacks and comboBoxChanged() write choices back, so the record must outlive the
 * view. Combo changes are also announced through firePadChanged().
 */
#include "BelugaCCButtonSettingsViewV010000.h"

namespace Solvane
{
BelugaCCButtonSettingsViewV010000::BelugaCCButtonSettingsViewV010000 (int pad, Beluga::PadData* record)
    : BelugaPadSettingsView (pad, record)
{
    addTitle ("CCChange", "Control Change");
    modeCombo.setName ("ModeCombo");
    setComboChoices (&modeCombo, "Gate,Hold,Toggle", {});
    // A stored mode of 3 or more shows no selection and stays in the record until the user picks
    // one.
    modeCombo.setSelectedItemIndex (padData->mode < 3 ? padData->mode : -1, juce::dontSendNotification);
    addAndMakeVisible (modeCombo);
    setUpSpinner (numberSpinner, padData->param1, [this] (int v) { padData->param1 = (juce::uint8) v; });
    setUpSpinner (onValueSpinner, padData->param2, [this] (int v) { padData->param2 = (juce::uint8) v; });
    setUpChannelBox (channelCombo, "CCChannelCombo", padData->channel);
    // Listening starts after both boxes are filled, so showing the stored values doesn't write
    // them back.
    modeCombo.addListener (this);
    channelCombo.addListener (this);
    rows = { { &addLabel (modeLabel, "Mode", "Mode"), &modeCombo, 25 }, { &addLabel (numberLabel, "CCNumber", "CC Number"), &numberSpinner, 25 }, { &addLabel (onValueLabel, "OnValue", "On Value"), &onValueSpinner, 25 }, { &addLabel (channelLabel, "Channel", "Midi Channel"), &channelCombo, 25 } };
    addColourAndRemove();
}

BelugaCCButtonSettingsViewV010000::~BelugaCCButtonSettingsViewV010000() = default;

void BelugaCCButtonSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    // An empty selection has index -1 or id 0 and must not reach the record. Channel ids start at
    // 1 while the record counts from 0, so id 1 is stored as 0.
    if (box == &modeCombo && box->getSelectedItemIndex() >= 0)
        padData->mode = (juce::uint8) box->getSelectedItemIndex();
    else if (box == &channelCombo && box->getSelectedId() > 0)
        padData->channel = (juce::uint8) (box->getSelectedId() - 1);
    else
        return;
    firePadChanged (padIndex, padData);
}
} // namespace Solvane
