#pragma once

#include "BelugaDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Beluga's implementation for firmware protocol 1.0.0. */
class BelugaDeviceImpV010000 : public BasicDeviceImp<BelugaDeviceImp, 0x010000>
{
public:
    explicit BelugaDeviceImpV010000 (AppEnvironment* environment);
    ~BelugaDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaDeviceImpV010000)
};
} // namespace Solvane
