#pragma once

#include "GannetDevSetV010000Types.h"
#include "compact/CompactSettingsPanel.h"

namespace Solvane
{
class GannetDeviceSettingsV010000;

namespace GannetDevSetV010000Types
{
/**
    The widgets of the Gannet's settings page: the control-change numbers of its
    multi-purpose encoders (top, left and right rows), its faders and its touch
    slider.
*/
class GannetDevSetV010000Panel : public CompactSettingsPanel
{
public:
    explicit GannetDevSetV010000Panel (GannetDeviceSettingsV010000& owner);

    /** The panel's bands, top to bottom. */
    static const std::vector<CompactPanelBand>& bands();

    GannetDeviceSettingsV010000& getPage() noexcept { return page; }

private:
    GannetDeviceSettingsV010000& page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GannetDevSetV010000Panel)
};
} // namespace GannetDevSetV010000Types
} // namespace Solvane
