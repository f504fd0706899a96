#pragma once

#include "PloverDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Plover's implementation for firmware protocol 1.0.0. */
class PloverDeviceImpV010000 : public BasicDeviceImp<PloverDeviceImp, 0x010000>
{
public:
    explicit PloverDeviceImpV010000 (AppEnvironment* environment);
    ~PloverDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverDeviceImpV010000)
};
} // namespace Solvane
