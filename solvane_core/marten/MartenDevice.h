#pragma once

#include "MartenClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Marten as the hub sees it for the whole run. */
class MartenDevice : public ModelDevice<MartenDeviceImp>
{
public:
    explicit MartenDevice (MartenDeviceImp* implementationToOwn);
    ~MartenDevice() override;
};
} // namespace Solvane
