#pragma once

#include "FinchClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Finch as the hub sees it for the whole run. */
class FinchDevice : public ModelDevice<FinchDeviceImp>
{
public:
    explicit FinchDevice (FinchDeviceImp* implementationToOwn);
    ~FinchDevice() override;

protected:
    std::unique_ptr<FinchDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
