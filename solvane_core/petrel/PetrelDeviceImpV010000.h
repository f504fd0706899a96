#pragma once

#include "PetrelClasses.h"
#include "PetrelDeviceSettingsV010000.h"
#include "compact/CompactModelImp.h"

namespace Solvane
{
/**
    The Petrel's implementation for firmware protocol 1.0.0: the compact models'
    shared handling with the Petrel's page and threads. Besides the parameter
    values it shows the notes the controller's keybed plays and its output
    monitor, the voltages of its four outputs.
*/
class PetrelDeviceImpV010000 : public CompactModelImp<PetrelDeviceImp, PetrelDeviceSettingsV010000, PetrelSyncThreadV010000,
                                                      PetrelFirmwareUpdateThreadV010000, PetrelBootloaderThreadV010000>
{
public:
    explicit PetrelDeviceImpV010000 (AppEnvironment* environment);

    static constexpr int keybedReport = 0x20;
    static constexpr int monitorReport = 0x21;
    static constexpr int monitorDataBytes = 7;

protected:
    void handleReport (int command, const juce::uint8* body, int size) override;
    void showMonitor (PetrelDeviceSettingsV010000::Panel& panel, const unsigned char* data) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PetrelDeviceImpV010000)
};
} // namespace Solvane
