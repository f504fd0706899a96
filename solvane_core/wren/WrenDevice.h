#pragma once

#include "WrenDeviceImp.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Wren as the hub sees it for the whole run. */
class WrenDevice : public ModelDevice<WrenDeviceImp>
{
public:
    explicit WrenDevice (WrenDeviceImp* implementationToOwn);
    ~WrenDevice() override;

protected:
    std::unique_ptr<WrenDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
