/*
 * Passes each combo box or slider change straight on to the page given at construction, which
 * decides whether anything is sent.
 */
#include "CompactSettingsPageCallbacks.h"
#include "CompactSettingsPage.h"

namespace Solvane
{
CompactSettingsPageCallbacks::CompactSettingsPageCallbacks (CompactSettingsPage* owner)
    : page (owner)
{
}

void CompactSettingsPageCallbacks::comboBoxChanged (juce::ComboBox* combo)
{
    page->comboChanged (combo);
}

void CompactSettingsPageCallbacks::sliderValueChanged (juce::Slider* slider)
{
    page->sliderChanged (slider);
}
} // namespace Solvane
