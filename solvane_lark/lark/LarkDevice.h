#pragma once

#include "LarkClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Lark as the hub sees it for the whole run. */
class LarkDevice : public ModelDevice<LarkDeviceImp>
{
public:
    explicit LarkDevice (LarkDeviceImp* implementationToOwn);
    ~LarkDevice() override;

protected:
    std::unique_ptr<LarkDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
