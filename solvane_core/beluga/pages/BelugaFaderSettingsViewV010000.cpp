/*
 * Builds the editor for a fader pad: a title picked from the record's type, a spinner bound to
 * param1 and a channel box bound to channel. Edits go straight into the record, so it must be
 * non-null and outlive the view.
 */
#include "BelugaFaderSettingsViewV010000.h"

namespace Solvane
{
namespace
{
juce::String faderTitle (int type)
{
    switch (type)
    {
        case Beluga::VerticalFader: return "Vertical Fader";
        case Beluga::VerticalBipolarFader: return "Vertical Bipolar Fader";
        case Beluga::HorizontalFader: return "Horizontal Fader";
        case Beluga::HorizontalBipolarFader: return "Horizontal Bipolar Fader";
        default: break;
    }
    return "Fader";
}
} // namespace

BelugaFaderSettingsViewV010000::BelugaFaderSettingsViewV010000 (int pad, Beluga::PadData* record)
    : BelugaPadSettingsView (pad, record)
{
    addTitle ("FaderTitle", faderTitle (padData->type));
    setUpSpinner (numberSpinner, padData->param1, [this] (int v) { padData->param1 = (juce::uint8) v; });
    setUpChannelBox (channelCombo, "FaderChannelCombo", padData->channel);
    channelCombo.addListener (this);
    rows = { { &addLabel (numberLabel, "CCNumber", "CC Number"), &numberSpinner, 25 }, { &addLabel (channelLabel, "Channel", "Midi Channel"), &channelCombo, 25 } };
    addColourAndRemove();
}

BelugaFaderSettingsViewV010000::~BelugaFaderSettingsViewV010000() = default;

void BelugaFaderSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    // Id 0 means nothing is selected; one less would be stored as 255 in the byte below.
    if (box != &channelCombo || box->getSelectedId() <= 0)
        return;
    // Undoes the shift made by setUpChannelBox: id 1 is stored as 0, and Global, id 17, as 16.
    padData->channel = (juce::uint8) (box->getSelectedId() - 1);
    firePadChanged (padIndex, padData);
}
} // namespace Solvane
