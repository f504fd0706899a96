#pragma once

#include "DunlinClasses.h"
#include "DunlinDeviceSettingsV010000.h"
#include "compact/CompactModelImp.h"

namespace Solvane
{
/**
    The Dunlin's implementation for firmware protocol 1.0.0: the compact models'
    shared handling with the Dunlin's page and threads. Besides the parameter
    values it shows the notes the controller's keybed plays and its output monitor,
    the voltages of its three outputs and the running step.
*/
class DunlinDeviceImpV010000 : public CompactModelImp<DunlinDeviceImp, DunlinDeviceSettingsV010000, DunlinSyncThreadV010000,
                                                      DunlinFirmwareUpdateThreadV010000, DunlinBootloaderThreadV010000>
{
public:
    explicit DunlinDeviceImpV010000 (AppEnvironment* environment);

    static constexpr int monitorReport = 0x41;
    static constexpr int keybedReport = 0x44;
    static constexpr int monitorDataBytes = 10;

    /** Output monitor reports are unpacked into a buffer of this many bytes; longer ones are ignored. */
    static constexpr int monitorBufferSize = reportBufferSize;

protected:
    void handleReport (int command, const juce::uint8* body, int size) override;
    void showMonitor (DunlinDeviceSettingsV010000::Panel& panel, const unsigned char* data) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDeviceImpV010000)
};
} // namespace Solvane
