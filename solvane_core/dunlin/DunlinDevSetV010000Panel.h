#pragma once

#include "DunlinDevSetV010000Types.h"
#include "compact/CompactSettingsPanel.h"

namespace Solvane
{
class DunlinDeviceSettingsV010000;

namespace DunlinDevSetV010000Types
{
/**
    The widgets of the Dunlin's settings page in five sections, each one band with
    its heading and its rows: the sequencer's step knobs, the output monitor, the
    Row C configuration, the MIDI settings and the other settings. Over the knobs
    it marks the step the controller last reported running.
*/
class DunlinDevSetV010000Panel : public CompactSettingsPanel
{
public:
    explicit DunlinDevSetV010000Panel (DunlinDeviceSettingsV010000& owner);

    /** The section headings and groups, top to bottom; each heading holds the groups after it. */
    static const std::vector<CompactPanelBand>& bands();

    void paint (juce::Graphics&) override;

    DunlinDeviceSettingsV010000& getPage() noexcept { return page; }

    /** The step the controller last reported running, from 0; negative marks none. */
    int currentStep = -1;

private:
    DunlinDeviceSettingsV010000& page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDevSetV010000Panel)
};
} // namespace DunlinDevSetV010000Types
} // namespace Solvane
