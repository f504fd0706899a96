#pragma once

#include "GannetDevSetV010000Panel.h"
#include "compact/CompactModelSettingsPage.h"

namespace Solvane
{
using GannetDeviceSettingsV010000Callbacks = CompactSettingsPageCallbacks;

/**
    The Gannet's one editor page ("Device Settings"): the control-change number of
    each of its 27 controls. Every change a person makes is written to the
    controller at once; values the controller reports are shown without being
    written back, and defaults are put in place without writing anything.
*/
class GannetDeviceSettingsV010000
    : public CompactModelSettingsPage<GannetDeviceSettingsV010000,
                                      GannetDevSetV010000Types::GannetDevSetV010000MidiCmd,
                                      GannetDevSetV010000Types::GannetDevSetV010000ElemType,
                                      GannetDevSetV010000Types::GannetDevSetV010000Panel>
{
public:
    GannetDeviceSettingsV010000 (AppEnvironment* appEnvironment, Device* device);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GannetDeviceSettingsV010000)
};
} // namespace Solvane
