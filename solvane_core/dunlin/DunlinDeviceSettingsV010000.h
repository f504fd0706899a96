#pragma once

#include "DunlinDevSetV010000Panel.h"
#include "DunlinClasses.h"
#include "compact/CompactModelSettingsPage.h"

namespace Solvane
{
/**
    The Dunlin's one editor page ("Device Status"): a scrolling panel of knobs, bars
    and combo boxes. Every change a person makes is sent at once as one parameter
    message; values from the controller or from a project file are applied with
    notifications, so that changed sliders send their value back and combo boxes do
    so unless a transfer runs. Defaults are put in place without sending anything,
    and display-only widgets never send.
*/
class DunlinDeviceSettingsV010000
    : public CompactModelSettingsPage<DunlinDeviceSettingsV010000,
                                      DunlinDevSetV010000Types::DunlinDevSetV010000MidiCmd,
                                      DunlinDevSetV010000Types::DunlinDevSetV010000ElemType,
                                      DunlinDevSetV010000Types::DunlinDevSetV010000Panel>
{
public:
    DunlinDeviceSettingsV010000 (AppEnvironment* appEnvironment, Device* device);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDeviceSettingsV010000)
};
} // namespace Solvane
