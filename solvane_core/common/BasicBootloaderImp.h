#pragma once

#include "BootloaderModeImp.h"

namespace Solvane
{
/** The bootloader-mode counterpart of BasicDeviceImp: does nothing until a model overrides it. */
template <typename Interface, int protocolVersion>
class BasicBootloaderImp : public Interface
{
public:
    static_assert (std::is_base_of_v<BootloaderModeImp, Interface>);

    explicit BasicBootloaderImp (AppEnvironment* environmentToUse) : environment (environmentToUse) {}

    void sendFirmwareInfoRequest() override {}
    void startFirmwareUpdate (Device*) override {}
    void stopFirmwareUpdate() override {}
    void processIncomingMidi (juce::MidiMessage&) override {}
    int getVersion() override { return protocolVersion; }
    void setDevice (Device* deviceToUse) override { device = deviceToUse; }
    AppEnvironment* getEnvironment() const override { return environment; }

protected:
    AppEnvironment* environment = nullptr; // the hub; not owned
    Device* device = nullptr;              // the device that owns this; not owned
};
} // namespace Solvane
