#pragma once

#include "PetrelClasses.h"
#include "common/ModelDevice.h"

namespace Solvane
{
/** The Petrel as the hub sees it for the whole run. */
class PetrelDevice : public ModelDevice<PetrelDeviceImp>
{
public:
    explicit PetrelDevice (PetrelDeviceImp* implementationToOwn);
    ~PetrelDevice() override;

protected:
    std::unique_ptr<PetrelDeviceImp> createImplementation (AppEnvironment* environment) override;
};
} // namespace Solvane
