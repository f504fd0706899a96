#pragma once

#include "FinchDevSetV010000Types.h"
#include "compact/CompactSettingsPanel.h"

namespace Solvane
{
class FinchDeviceSettingsV010000;

namespace FinchDevSetV010000Types
{
/**
    The widgets of the Finch's "Global Settings" page: note play, MIDI channels, CV
    output, arpeggiator, joystick and the twelve knobs, in captioned sections that
    wrap with the panel's width.
*/
class FinchDevSetV010000Panel : public CompactSettingsPanel
{
public:
    explicit FinchDevSetV010000Panel (FinchDeviceSettingsV010000& owner);

    /** The panel's bands, top to bottom. */
    static const std::vector<CompactPanelBand>& bands();

    FinchDeviceSettingsV010000& getPage() noexcept { return page; }

private:
    FinchDeviceSettingsV010000& page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FinchDevSetV010000Panel)
};
} // namespace FinchDevSetV010000Types
} // namespace Solvane
