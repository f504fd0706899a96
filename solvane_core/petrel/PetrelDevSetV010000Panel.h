#pragma once

#include "PetrelDevSetV010000Types.h"
#include "compact/CompactSettingsPanel.h"

namespace Solvane
{
class PetrelDeviceSettingsV010000;

namespace PetrelDevSetV010000Types
{
/**
    The widgets of the Petrel's settings page: the sixteen step values, then the
    output monitor with the four output voltages and the keyboard that shows the
    notes the controller plays.
*/
class PetrelDevSetV010000Panel : public CompactSettingsPanel
{
public:
    explicit PetrelDevSetV010000Panel (PetrelDeviceSettingsV010000& owner);

    /** The panel's bands, top to bottom. */
    static const std::vector<CompactPanelBand>& bands();

    PetrelDeviceSettingsV010000& getPage() noexcept { return page; }

private:
    PetrelDeviceSettingsV010000& page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PetrelDevSetV010000Panel)
};
} // namespace PetrelDevSetV010000Types
} // namespace Solvane
