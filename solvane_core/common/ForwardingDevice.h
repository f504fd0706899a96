#pragma once

#include "Device.h"
#include "ModelIdentity.h"

#include <memory>
#include <utility>
#include <vector>

namespace Solvane
{
/**
    A device that owns one implementation and hands it the controller's messages.
    It answers the identity questions (names, ports, pictures, slot names) from its
    model's identity row, forwards the product request, and replaces the
    implementation on a firmware report when the model says so.

    The firmware report arrives inside the implementation's own reply handler (the
    handler tells the hub, the hub tells this device), so an implementation replaced
    then stays alive until the device's processIncomingMidi returns.
*/
template <typename Imp>
class ForwardingDevice : public Device
{
public:
    ForwardingDevice (const ModelIdentity& identityToUse, Imp* implementationToOwn)
        : identity (identityToUse), implementation (implementationToOwn)
    {
        setSlot (0);

        if (implementation != nullptr)
            implementation->setDevice (this);
    }

    ~ForwardingDevice() override
    {
        // The implementation's threads may still ask this device for its status.
        implementation.reset();
        retired.clear();
    }

    juce::String getName() override { return identity.name; }
    juce::String getFamilyName() override { return identity.familyName; }
    juce::String getFileExt() override { return identity.fileExtension; }
    juce::StringArray getFWExts() override { return identity.firmwareExtensions; }
    juce::String getMidiInPortPrefix() override { return identity.midiInPortPrefix; }
    juce::String getMidiOutPortPrefix() override { return identity.midiOutPortPrefix; }
    juce::String getMidiInPID() override { return identity.midiInPID; }
    juce::String getMidiOutPID() override { return identity.midiOutPID; }
    int getfmUpdateResponseWaitTimeMS() override { return identity.responseWaitMs; }
    int getfmUpdateFirstResponseWaitTimeMS() override { return identity.firstResponseWaitMs; }
    int getResourceNum() override { return identity.pictures.count; }
    const BootloaderTraffic& getBootloaderTraffic() override { return identity.bootloaderTraffic; }

    const unsigned char* getResource (DeviceResources which, int& size) override
    {
        const auto& pictures = identity.pictures;
        const char* data = which == DEVICE_RESOURCE_LOGO ? pictures.logo : which == DEVICE_RESOURCE_IMAGE ? pictures.image : nullptr;
        size = data == nullptr ? 0 : which == DEVICE_RESOURCE_LOGO ? pictures.logoSize : pictures.imageSize;
        return reinterpret_cast<const unsigned char*> (data);
    }

    void getDeviceSlotNames (juce::ValueTree& tree) override
    {
        if (! identity.workingProjectSlot)
            return;

        tree.setProperty ("slot-0", "Working Project", nullptr);
        tree.setProperty ("slots", 1, nullptr);
    }

    void requestFirmwareInfo() override
    {
        if (implementation != nullptr)
            implementation->sendFirmwareInfoRequest();
    }

    void stopFirmwareUpdate() override
    {
        if (implementation != nullptr)
            implementation->stopFirmwareUpdate();
    }

    void supportFirmwareVersion (int version) override
    {
        switch (identity.renewal)
        {
            case ImplementationRenewal::never:
                return;
            case ImplementationRenewal::whenVersionDiffers:
                if (implementation != nullptr && implementation->getVersion() == version)
                    return;
                break;
            case ImplementationRenewal::always:
                break;
        }

        renewImplementation();
    }

    void processIncomingMidi() override
    {
        const juce::ScopedLock sl (queueLock);
        const HandlerScope scope (*this);

        // By index and by copy: a handler may run a nested update that swaps the batch.
        for (int i = 0; i < processingBatch.size(); ++i)
        {
            auto message = processingBatch.getReference (i);

            if (implementation != nullptr)
                implementation->processIncomingMidi (message);
        }
    }

    Imp* getImplementation() const noexcept { return implementation.get(); }
    const ModelIdentity& getIdentity() const noexcept { return identity; }

protected:
    /** A fresh implementation of the model's current firmware class; none means keep the old one. */
    virtual std::unique_ptr<Imp> createImplementation (AppEnvironment*) { return nullptr; }

    void renewImplementation()
    {
        auto* environment = implementation != nullptr ? implementation->getEnvironment() : nullptr;
        auto fresh = createImplementation (environment);

        if (fresh == nullptr)
            return;

        fresh->setDevice (this);
        auto old = std::exchange (implementation, std::move (fresh));

        if (handlerDepth > 0)
            retired.push_back (std::move (old)); // its reply handler is still on the stack
    }

    const ModelIdentity& identity;
    std::unique_ptr<Imp> implementation;

private:
    struct HandlerScope
    {
        explicit HandlerScope (ForwardingDevice& d) : device (d) { ++device.handlerDepth; }

        ~HandlerScope()
        {
            if (--device.handlerDepth == 0)
                device.retired.clear();
        }

        ForwardingDevice& device;
    };

    int handlerDepth = 0;
    std::vector<std::unique_ptr<Imp>> retired;
};
} // namespace Solvane
