#include "BelugaFaderSettingsViewV010000.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
namespace
{
juce::String faderTitle (int type)
{
    switch (type)
    {
        case 1: return "Vertical Fader";
        case 2: return "Vertical Bipolar Fader";
        case 3: return "Horizontal Fader";
        case 4: return "Horizontal Bipolar Fader";
        default: break;
    }
    return "Fader";
}
} // namespace

BelugaFaderSettingsViewV010000::BelugaFaderSettingsViewV010000 (int pad, Beluga::PadData* record)
    : padIndex (pad), padData (record)
{
    addTitle ("FaderTitle", faderTitle (padData->type));
    setUpSpinner (numberSpinner, padData->param1, [this] (int v) { padData->param1 = (juce::uint8) v; });
    setUpChannelBox (channelCombo, "FaderChannelCombo", padData->channel);
    channelCombo.addListener (this);
    rows = { { &addLabel (numberLabel, "CCNumber", "CC Number"), &numberSpinner, 25 }, { &addLabel (channelLabel, "Channel", "Midi Channel"), &channelCombo, 25 } };
    addLabel (colourLabel, "Colour", "Colour");
    makeColourButtons (colourButtons, 808, padData->colour, this);
    setUpRemove (this);
}

BelugaFaderSettingsViewV010000::~BelugaFaderSettingsViewV010000() = default;

void BelugaFaderSettingsViewV010000::setUpSpinner (BelugaNumberSpinner& spinner, int field, std::function<void (int)> write)
{
    spinner.minimum = 0;
    spinner.maximum = 127;
    spinner.step = 1;
    spinner.value = juce::jmin (field, 127);
    spinner.showValue (spinner.value);
    spinner.onValueChange = [this, write] (int v)
    {
        write (v);
        firePadChanged (padIndex, padData);
    };
    addAndMakeVisible (spinner);
}

void BelugaFaderSettingsViewV010000::resized()
{
    layOut (rows, { { &colourLabel, &colourButtons } });
}

void BelugaFaderSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &channelCombo || box->getSelectedId() <= 0)
        return;
    padData->channel = (juce::uint8) (box->getSelectedId() - 1);
    firePadChanged (padIndex, padData);
}

void BelugaFaderSettingsViewV010000::buttonClicked (juce::Button* button)
{
    if (button == &removeButton)
    {
        removeFunction (padIndex, padData);
        return;
    }
    if (auto* swatch = dynamic_cast<BelugaColourButton*> (button); swatch != nullptr && swatch->getToggleState())
    {
        padData->colour = Beluga::PadColors[(size_t) (swatch->getComponentID().getIntValue() % 256 % 18)];
        firePadChanged (padIndex, padData);
    }
}
} // namespace Solvane
