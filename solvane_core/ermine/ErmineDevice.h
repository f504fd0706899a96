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

    void stopFirmwareUpdate() override;
};
} // namespace Solvane
