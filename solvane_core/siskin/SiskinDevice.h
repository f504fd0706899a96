#pragma once

#include "SiskinClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Siskin as the hub sees it for the whole run. */
class SiskinDevice : public ModelDevice<SiskinDeviceImp>
{
public:
    explicit SiskinDevice (SiskinDeviceImp* implementationToOwn);
    ~SiskinDevice() override;

    int getDefaultSlot() override { return 0; }

protected:
    std::unique_ptr<SiskinDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
