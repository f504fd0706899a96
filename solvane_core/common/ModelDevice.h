/*
 * Puts one guarded forwarding layer between the callers of a device and its implementation, which
 * may be absent. Each override tests imp() first or on the way, and without an implementation does
 * nothing or gives a neutral answer. The status and the synced and updated flags are kept on the
 * device, not here, and are written before the implementation is called. Sync and update share the
 * status DEVICE_SYNCING, so neither starts while the other holds it.
 */
#pragma once

#include "ForwardingDevice.h"

namespace Solvane
{
/**
    The device class of a model in application mode: every firmware-dependent
    operation goes to the implementation. Jobs set the device status before they
    start, so the hub and the job's thread agree on it from the first tick.
*/
template <typename Imp>
class ModelDevice : public ForwardingDevice<Imp>
{
public:
    using ForwardingDevice<Imp>::ForwardingDevice;

    juce::Component* getPage (int index) override { return imp() != nullptr ? imp()->getPage (index) : nullptr; }
    // The page that will really be shown may differ from the one asked for; without an
    // implementation the index comes back unchanged.
    int pageAboutToBeShown (int index) override { return imp() != nullptr ? imp()->pageAboutToBeShown (index) : index; }
    int getNumberOfPages() override { return imp() != nullptr ? imp()->getNumberOfPages() : 0; }
    juce::String getPageName (int index) override { return imp() != nullptr ? imp()->getPageName (index) : juce::String(); }

    void getDeviceValues (juce::ValueTree& tree, bool defaults) override
    {
        if (imp() != nullptr)
            imp()->getDeviceValues (tree, defaults);
    }

    bool setDeviceValues (juce::ValueTree* tree) override { return imp() != nullptr && imp()->setDeviceValues (tree); }

    void setDefaultValues() override
    {
        if (imp() != nullptr)
            imp()->setDefaultValues();
    }

    juce::var getGuiElementVal (int pageIndex, int command, bool flag) override
    {
        return imp() != nullptr ? imp()->getGuiElementVal (pageIndex, command, flag) : juce::var();
    }

    void enablePages (bool enabled) override
    {
        if (imp() != nullptr)
            imp()->enablePages (enabled);
    }

    void initPage (int index) override
    {
        // Index -1 marks the device as initialising, even when there is no implementation, and is
        // still passed on to init like any other index.
        if (index == -1)
            this->setStatus (DEVICE_INIT);

        if (imp() != nullptr)
            imp()->init (index);
    }

    void sync() override
    {
        // A second request during a running sync or update is dropped, not queued. Without an
        // implementation the status must stay as it is, since no job would follow it.
        if (this->getStatus() == DEVICE_SYNCING || imp() == nullptr)
            return;

        this->setStatus (DEVICE_SYNCING);
        // The flag is cleared before the start, so a result the job reports early is not
        // overwritten here.
        this->setSynced (false);
        imp()->startSync();
    }

    // Only passes the request on: the status and the synced flag are not touched here.
    void stopSync() override
    {
        if (imp() != nullptr)
            imp()->stopSync();
    }

    void updateDevice() override
    {
        if (this->getStatus() == DEVICE_SYNCING || imp() == nullptr)
            return;

        this->setStatus (DEVICE_SYNCING);
        this->setUpdated (false);
        imp()->startUpdate();
    }

    void requestBootloaderMode() override
    {
        if (imp() != nullptr)
            imp()->requestBootloaderMode();
    }

    void stopBootloaderMode() override
    {
        if (imp() != nullptr)
            imp()->stopBootloaderMode();
    }

    void updateDeviceFirmwareFromFile (juce::String path) override
    {
        // Leaves before the status changes, so a device with nothing to run the upload never shows
        // one as under way.
        if (imp() == nullptr)
            return;

        // The restart it is about to be asked for is expected: its leaving is not an upload cut at block 0.
        this->setStatus (this->identity.restartsIntoBootloaderDevice ? FIRMWARE_BOOLOADER_REQUESTED : FIRMWARE_UPDATING);
        imp()->startFirmwareUpdate (path);
    }

    bool checkFirmwareFile (juce::String path) override { return imp() != nullptr && imp()->checkFirmwareFile (path); }
    // Supported means exactly the implementation's own version: one made for version 12 refuses 11
    // and 13.
    bool isFirmwareVersionSupported (int version) override { return imp() != nullptr && imp()->getVersion() == version; }
    int getFirmwareVersion() override { return imp() != nullptr ? imp()->getVersion() : -1; }

    void load (juce::String text) override
    {
        if (imp() != nullptr)
            imp()->loadDeviceDataFromJson (text, this->getName());
    }

    void save (juce::String& out, juce::ValueTree* values) override
    {
        // Without an implementation the caller's text is left as it was.
        if (imp() == nullptr)
            return;

        // The counted pointer owns the root object for the whole call; the implementation gets a
        // bare pointer to it, with the model's name already set.
        juce::DynamicObject::Ptr root (new juce::DynamicObject());
        root->setProperty ("model", this->getName());
        imp()->saveDeviceDataToJson (out, root.get(), values);
    }

    void parseSysExclData (int kind, const juce::uint8* data, int size, bool flag) override
    {
        if (imp() != nullptr)
            imp()->processSystemExclusive (kind, data, size, flag);
    }

    juce::MidiMessage getDeviceStorePrmCmd() override
    {
        return imp() != nullptr ? imp()->getDeviceStorePrmCmd() : juce::MidiMessage();
    }

private:
    // A borrowed pointer, null when there is no implementation. The explicit this-> is required
    // because the member belongs to a base that depends on the template parameter.
    Imp* imp() const noexcept { return this->implementation.get(); }
};
} // namespace Solvane
