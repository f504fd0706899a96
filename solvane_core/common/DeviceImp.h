#pragma once

#include "AppEnvironment.h"
#include "Device.h"

namespace Solvane
{
/**
    The firmware-dependent half of a model: one class per firmware protocol version
    implements it, and the model's device forwards to it. Each model names its own
    interface by extending this one, so that later work can give a model more.
*/
class DeviceImp
{
public:
    virtual ~DeviceImp() = default;

    virtual juce::String getPageName (int index) = 0;
    virtual juce::Component* getPage (int index) = 0;
    /** See Device::pageAboutToBeShown. */
    virtual int pageAboutToBeShown (int index) { return index; }
    virtual int getNumberOfPages() = 0;
    virtual bool setDeviceValues (juce::ValueTree* tree) = 0;
    virtual void getDeviceValues (juce::ValueTree& tree, bool defaults) = 0;
    virtual void init (int pageIndex) = 0;
    virtual void enablePages (bool enabled) = 0;
    virtual juce::var getGuiElementVal (int pageIndex, int command, bool flag) = 0;
    virtual void requestBootloaderMode() = 0;
    virtual void stopBootloaderMode() = 0;
    virtual void sendFirmwareInfoRequest() = 0;
    virtual void startFirmwareUpdate (const juce::String& path) = 0;
    virtual void stopFirmwareUpdate() = 0;
    virtual void processIncomingMidi (juce::MidiMessage& message) = 0;
    virtual void saveDeviceDataToJson (juce::String& out, juce::DynamicObject* root, juce::ValueTree* values) = 0;
    virtual void loadDeviceDataFromJson (const juce::String& json, const juce::String& modelName) = 0;
    virtual void startSync() = 0;
    virtual void stopSync() = 0;
    virtual void startUpdate() = 0;
    virtual void setDefaultValues() = 0;
    /** The packed protocol version this class serves (major << 16 | minor << 8 | patch). */
    virtual int getVersion() = 0;
    virtual void processSystemExclusive (int kind, const unsigned char* data, int length, bool flag) = 0;
    virtual bool checkFirmwareFile (const juce::String& path) = 0;
    virtual void setDevice (Device* device) = 0;
    virtual juce::MidiMessage getDeviceStorePrmCmd() = 0;

    /** The hub interface it was built with; a replacement is built with the same. */
    virtual AppEnvironment* getEnvironment() const = 0;
};
} // namespace Solvane
