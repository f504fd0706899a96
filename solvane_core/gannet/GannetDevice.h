#pragma once

#include "GannetClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Gannet as the hub sees it for the whole run. */
class GannetDevice : public ModelDevice<GannetDeviceImp>
{
public:
    explicit GannetDevice (GannetDeviceImp* implementationToOwn);
    ~GannetDevice() override;

protected:
    std::unique_ptr<GannetDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
