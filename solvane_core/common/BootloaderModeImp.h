#pragma once

#include "AppEnvironment.h"
#include "Device.h"

namespace Solvane
{
/**
    The implementation behind a bootloader-mode device: it answers the product
    request and uploads a firmware file. Each model names its own interface by
    extending this one.
*/
class BootloaderModeImp
{
public:
    virtual ~BootloaderModeImp() = default;

    virtual void sendFirmwareInfoRequest() = 0;
    /** Starts the upload for the given device (which sets the status first). */
    virtual void startFirmwareUpdate (Device* device) = 0;
    virtual void stopFirmwareUpdate() = 0;
    virtual void processIncomingMidi (juce::MidiMessage& message) = 0;
    virtual int getVersion() = 0;
    virtual void setDevice (Device* device) = 0;
    virtual AppEnvironment* getEnvironment() const = 0;
};
} // namespace Solvane
