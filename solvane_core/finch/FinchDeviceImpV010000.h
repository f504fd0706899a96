#pragma once

#include "FinchDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Finch's implementation for firmware protocol 1.0.0. */
class FinchDeviceImpV010000 : public BasicDeviceImp<FinchDeviceImp, 0x010000>
{
public:
    explicit FinchDeviceImpV010000 (AppEnvironment* environment);
    ~FinchDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FinchDeviceImpV010000)
};
} // namespace Solvane
