#include "BelugaPCButtonSettingsViewV010000.h"
#include "beluga/BelugaPadColors.h"

namespace Solvane
{
BelugaPCButtonSettingsViewV010000::BelugaPCButtonSettingsViewV010000 (int pad, Beluga::PadData* record)
    : padIndex (pad), padData (record)
{
    addTitle ("PCChange", "Program Change");
    setUpSpinner (numberSpinner, padData->param1, [this] (int v) { padData->param1 = (juce::uint8) v; });
    setUpChannelBox (channelCombo, "ChannelCombo", padData->channel);
    channelCombo.addListener (this);
    rows = { { &addLabel (numberLabel, "PCNumber", "PC Number"), &numberSpinner, 25 }, { &addLabel (channelLabel, "Channel", "Midi Channel"), &channelCombo, 25 } };
    addLabel (colourLabel, "Colour", "Colour");
    makeColourButtons (colourButtons, 808, padData->colour, this);
    setUpRemove (this);
}

BelugaPCButtonSettingsViewV010000::~BelugaPCButtonSettingsViewV010000() = default;

void BelugaPCButtonSettingsViewV010000::setUpSpinner (BelugaNumberSpinner& spinner, int field, std::function<void (int)> write)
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

void BelugaPCButtonSettingsViewV010000::resized()
{
    layOut (rows, { { &colourLabel, &colourButtons } });
}

void BelugaPCButtonSettingsViewV010000::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &channelCombo || box->getSelectedId() <= 0)
        return;
    padData->channel = (juce::uint8) (box->getSelectedId() - 1);
    firePadChanged (padIndex, padData);
}

void BelugaPCButtonSettingsViewV010000::buttonClicked (juce::Button* button)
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
