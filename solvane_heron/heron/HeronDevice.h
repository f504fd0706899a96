#pragma once

#include "HeronClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Heron as the hub sees it for the whole run. */
class HeronDevice : public ModelDevice<HeronDeviceImp>
{
public:
    explicit HeronDevice (HeronDeviceImp* implementationToOwn);
    ~HeronDevice() override;

protected:
    std::unique_ptr<HeronDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
