#pragma once

#include "MartenBootloaderIDeviceImp.h"
#include "common/BasicBootloaderImp.h"
#include "compact/CompactWorkerThread.h"

namespace Solvane
{
/**
    The Marten's bootloader-mode implementation: asks for the product information,
    takes any answer of the controller during an upload as its acknowledgement, and
    runs the firmware upload on the file the application-mode Marten left behind
    (or one the person picks).
*/
class MartenBootloaderDeviceImpV010400 : public BasicBootloaderImp<MartenBootloaderIDeviceImp, 0x010400>
{
public:
    explicit MartenBootloaderDeviceImpV010400 (AppEnvironment* environment);
    ~MartenBootloaderDeviceImpV010400() override;

    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (Device* device) override;
    void stopFirmwareUpdate() override;
    void processIncomingMidi (juce::MidiMessage& message) override;

    CompactWorkerThread* getFirmwareThread() const noexcept { return firmwareThread.get(); }

private:
    std::unique_ptr<CompactWorkerThread> firmwareThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenBootloaderDeviceImpV010400)
};
} // namespace Solvane
