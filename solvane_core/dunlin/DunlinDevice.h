#pragma once

#include "DunlinClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Dunlin as the hub sees it for the whole run. */
class DunlinDevice : public ModelDevice<DunlinDeviceImp>
{
public:
    explicit DunlinDevice (DunlinDeviceImp* implementationToOwn);
    ~DunlinDevice() override;

protected:
    std::unique_ptr<DunlinDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
