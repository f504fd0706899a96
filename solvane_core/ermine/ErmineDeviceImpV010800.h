#pragma once

#include "ErmineDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Ermine's implementation for firmware protocol 1.8.0. */
class ErmineDeviceImpV010800 : public BasicDeviceImp<ErmineDeviceImp, 0x010800>
{
public:
    explicit ErmineDeviceImpV010800 (AppEnvironment* environment);
    ~ErmineDeviceImpV010800() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErmineDeviceImpV010800)
};
} // namespace Solvane
