#pragma once

#include "SiskinDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Siskin's implementation for firmware protocol 1.0.0. */
class SiskinDeviceImpV010000 : public BasicDeviceImp<SiskinDeviceImp, 0x010000>
{
public:
    explicit SiskinDeviceImpV010000 (AppEnvironment* environment);
    ~SiskinDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinDeviceImpV010000)
};
} // namespace Solvane
