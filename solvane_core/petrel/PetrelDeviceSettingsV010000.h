#pragma once

#include "PetrelDevSetV010000Panel.h"
#include "compact/CompactModelSettingsPage.h"

namespace Solvane
{
using PetrelDeviceSettingsV010000Callbacks = CompactSettingsPageCallbacks;

/**
    The Petrel's one editor page ("Device Status"), in use a monitor: it shows the
    sixteen step values the controller holds, the voltages of its four outputs and
    the notes it plays. Nothing on it can be edited; step values from a project file
    go to the controller, the output voltages never do.
*/
class PetrelDeviceSettingsV010000
    : public CompactModelSettingsPage<PetrelDeviceSettingsV010000,
                                      PetrelDevSetV010000Types::PetrelDevSetV010000MidiCmd,
                                      PetrelDevSetV010000Types::PetrelDevSetV010000ElemType,
                                      PetrelDevSetV010000Types::PetrelDevSetV010000Panel>
{
public:
    PetrelDeviceSettingsV010000 (AppEnvironment* appEnvironment, Device* device);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PetrelDeviceSettingsV010000)
};
} // namespace Solvane
