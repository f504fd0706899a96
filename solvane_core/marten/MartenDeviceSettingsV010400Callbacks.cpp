/*
 * Routes JUCE's combo box, slider and button events to the page: the first two share
 * controlChanged, clicks go to buttonClicked. The page must outlive this listener's events.
 */
#include "MartenDeviceSettingsV010400Callbacks.h"
#include "MartenDeviceSettingsV010400.h"

namespace Solvane
{
void MartenDeviceSettingsV010400Callbacks::comboBoxChanged (juce::ComboBox* combo)
{
    owner->controlChanged (combo);
}

void MartenDeviceSettingsV010400Callbacks::sliderValueChanged (juce::Slider* slider)
{
    owner->controlChanged (slider);
}

void MartenDeviceSettingsV010400Callbacks::buttonClicked (juce::Button* button)
{
    owner->buttonClicked (button);
}
} // namespace Solvane
