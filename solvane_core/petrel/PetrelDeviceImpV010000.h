#pragma once

#include "PetrelDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Petrel's implementation for firmware protocol 1.0.0. */
class PetrelDeviceImpV010000 : public BasicDeviceImp<PetrelDeviceImp, 0x010000>
{
public:
    explicit PetrelDeviceImpV010000 (AppEnvironment* environment);
    ~PetrelDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PetrelDeviceImpV010000)
};
} // namespace Solvane
