#pragma once

#include "DeviceImp.h"

namespace Solvane
{
/**
    Does nothing in every operation of a model's implementation interface, keeps the
    hub interface and the owning device, and reports the protocol version it was
    declared with. A firmware-version implementation derives from it and overrides
    what its controller supports.
*/
template <typename Interface, int protocolVersion>
class BasicDeviceImp : public Interface
{
public:
    static_assert (std::is_base_of_v<DeviceImp, Interface>);

    explicit BasicDeviceImp (AppEnvironment* environmentToUse) : environment (environmentToUse) {}

    juce::String getPageName (int) override { return {}; }
    juce::Component* getPage (int) override { return nullptr; }
    int getNumberOfPages() override { return 0; }
    bool setDeviceValues (juce::ValueTree*) override { return false; }
    void getDeviceValues (juce::ValueTree&, bool) override {}
    void init (int) override {}
    void enablePages (bool) override {}
    juce::var getGuiElementVal (int, int, bool) override { return {}; }
    void requestBootloaderMode() override {}
    void stopBootloaderMode() override {}
    void sendFirmwareInfoRequest() override {}
    void startFirmwareUpdate (const juce::String&) override {}
    void stopFirmwareUpdate() override {}
    void processIncomingMidi (juce::MidiMessage&) override {}
    void saveDeviceDataToJson (juce::String&, juce::DynamicObject*, juce::ValueTree*) override {}
    void loadDeviceDataFromJson (const juce::String&, const juce::String&) override {}
    // Nothing is read or written yet: a transfer ends as soon as it starts.
    void startSync() override { finishTransfer(); }
    void stopSync() override {}
    void startUpdate() override { finishTransfer(); }
    void setDefaultValues() override {}
    int getVersion() override { return protocolVersion; }
    void processSystemExclusive (int, const unsigned char*, int, bool) override {}
    bool checkFirmwareFile (const juce::String&) override { return false; }
    void setDevice (Device* deviceToUse) override { device = deviceToUse; }

    void finishTransfer()
    {
        if (device != nullptr)
            device->setStatus (DEVICE_READY);
    }
    juce::MidiMessage getDeviceStorePrmCmd() override { return {}; }
    AppEnvironment* getEnvironment() const override { return environment; }

protected:
    AppEnvironment* environment = nullptr; // the hub; not owned
    Device* device = nullptr;              // the device that owns this; not owned
};
} // namespace Solvane
