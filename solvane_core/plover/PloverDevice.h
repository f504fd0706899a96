#pragma once

#include "PloverDeviceImp.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Plover as the hub sees it for the whole run. */
class PloverDevice : public ModelDevice<PloverDeviceImp>
{
public:
    explicit PloverDevice (PloverDeviceImp* implementationToOwn);
    ~PloverDevice() override;

protected:
    std::unique_ptr<PloverDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
