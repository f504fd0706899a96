#pragma once

#include "BelugaDeviceImp.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Beluga as the hub sees it for the whole run. */
class BelugaDevice : public ModelDevice<BelugaDeviceImp>
{
public:
    explicit BelugaDevice (BelugaDeviceImp* implementationToOwn);
    ~BelugaDevice() override;

protected:
    std::unique_ptr<BelugaDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
