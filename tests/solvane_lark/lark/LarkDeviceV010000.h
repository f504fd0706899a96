#pragma once

#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010000.h"

namespace Solvane
{
/** The Lark as tests build it with its first-protocol implementation: the application never does. */
class LarkDeviceV010000 : public LarkDevice
{
public:
    explicit LarkDeviceV010000 (AppEnvironment* environment) : LarkDevice (new LarkDeviceImpV010000 (environment)) {}

protected:
    std::unique_ptr<LarkDeviceImp> createImplementation (AppEnvironment* environment) override
    {
        return std::make_unique<LarkDeviceImpV010000> (environment);
    }
};
} // namespace Solvane
