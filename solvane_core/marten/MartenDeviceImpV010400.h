#pragma once

#include "MartenDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Marten's implementation for firmware protocol 1.4.0. */
class MartenDeviceImpV010400 : public BasicDeviceImp<MartenDeviceImp, 0x010400>
{
public:
    explicit MartenDeviceImpV010400 (AppEnvironment* environment);
    ~MartenDeviceImpV010400() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenDeviceImpV010400)
};
} // namespace Solvane
