#pragma once

#include "SiskinBootloaderDeviceImp.h"
#include "SiskinFirmwareUpdateThreadV010000.h"
#include "common/BasicBootloaderImp.h"

namespace Solvane
{
/**
    The Siskin's bootloader-mode implementation: it answers the product request,
    starts the upload on the firmware file the application-mode implementation
    left behind (or one the person picks), and hands the upload thread the
    bootloader's answers to the firmware messages.
*/
class SiskinBootloaderDeviceImpV010000 : public BasicBootloaderImp<SiskinBootloaderDeviceImp, 0x010000>
{
public:
    explicit SiskinBootloaderDeviceImpV010000 (AppEnvironment* environment);
    ~SiskinBootloaderDeviceImpV010000() override;

    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (Device* device) override;
    void stopFirmwareUpdate() override;
    void processIncomingMidi (juce::MidiMessage& message) override;

    SiskinFirmwareUpdateThreadV010000* getUploadThread() const noexcept { return uploadThread.get(); }

    static constexpr int stopUploadTimeoutMs = 1000;

private:
    std::unique_ptr<SiskinFirmwareUpdateThreadV010000> uploadThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinBootloaderDeviceImpV010000)
};
} // namespace Solvane
