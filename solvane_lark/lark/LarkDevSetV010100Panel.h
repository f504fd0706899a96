#pragma once

#include "LarkDevSetV010100Types.h"
#include "compact/CompactSettingsPanel.h"

namespace Solvane
{
class LarkDeviceSettingsV010100;

namespace LarkDevSetV010100Types
{
/**
    The widgets of the Lark's settings page in five sections (controller, synchronisation,
    sequencer, CV signals, transport), each group a heading and a row of its elements that
    wraps as the width needs. The arpeggiator's random mode is kept and stored but not
    shown: the controller has no arpeggiator to set.
*/
class LarkDevSetV010100Panel : public CompactSettingsPanel
{
public:
    explicit LarkDevSetV010100Panel (LarkDeviceSettingsV010100& owner);

    static const std::vector<CompactPanelBand>& bands();

    LarkDeviceSettingsV010100& getPage() noexcept { return page; }

private:
    LarkDeviceSettingsV010100& page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LarkDevSetV010100Panel)
};
} // namespace LarkDevSetV010100Types
} // namespace Solvane
