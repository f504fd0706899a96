#pragma once

#include "ErmineClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Ermine as the hub sees it for the whole run. */
class ErmineDevice : public ModelDevice<ErmineDeviceImp>
{
public:
    explicit ErmineDevice (ErmineDeviceImp* implementationToOwn);
    ~ErmineDevice() override;

    /** Starts asking the controller into its bootloader; the status stays as it is until it leaves. */
    void updateDeviceFirmwareFromFile (juce::String path) override;
    void stopFirmwareUpdate() override;
};
} // namespace Solvane
