#pragma once

#include "BootloaderModeController.h"
#include "common/BootloaderModeImp.h"

namespace Solvane
{
/**
    A bootloader-mode implementation for any model: the model's interface on the outside,
    the controller of the row it is built with inside.
*/
template <typename Interface, int protocolVersion>
class TableBootloaderImp : public Interface
{
public:
    static_assert (std::is_base_of_v<BootloaderModeImp, Interface>);

    TableBootloaderImp (const BootloaderRow& row, AppEnvironment* environmentToUse)
        : environment (environmentToUse), controller (row, environmentToUse)
    {
    }

    void sendFirmwareInfoRequest() override { controller.sendProductRequest(); }
    void startFirmwareUpdate (Device* device) override { controller.startUpload (device); }
    void stopFirmwareUpdate() override { controller.stopUpload(); }
    void processIncomingMidi (juce::MidiMessage& message) override { controller.handle (message); }
    int getVersion() override { return protocolVersion; }
    void setDevice (Device* device) override { controller.setDevice (device); }
    AppEnvironment* getEnvironment() const override { return environment; }

    WorkerThread* getFirmwareThread() const noexcept { return controller.getUploadThread(); }
    const BootloaderModeController& getController() const noexcept { return controller; }

private:
    AppEnvironment* environment; // the hub; not owned
    BootloaderModeController controller;
};
} // namespace Solvane
