/*
 * Passes combo box and slider changes on to the page, which decides what to do with them. The page
 * is used unchecked, so it must outlive this listener.
 */
#include "DunlinDeviceSettingsV010000Callbacks.h"
#include "DunlinDeviceSettingsV010000.h"

namespace Solvane
{
DunlinDeviceSettingsV010000Callbacks::DunlinDeviceSettingsV010000Callbacks (DunlinDeviceSettingsV010000* owner)
    : page (owner)
{
}

void DunlinDeviceSettingsV010000Callbacks::comboBoxChanged (juce::ComboBox* combo)
{
    page->comboChanged (combo);
}

void DunlinDeviceSettingsV010000Callbacks::sliderValueChanged (juce::Slider* slider)
{
    page->sliderChanged (slider);
}
} // namespace Solvane
