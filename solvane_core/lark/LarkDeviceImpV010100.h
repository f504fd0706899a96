/*
 * Fixes the shared device implementation to the Lark's interface and a protocol version written
 * one byte per part: 0x010100 is 1, 1, 0.
 */
#pragma once

#include "LarkDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Lark's implementation for firmware protocol 1.1.0. */
class LarkDeviceImpV010100 : public BasicDeviceImp<LarkDeviceImp, 0x010100>
{
public:
    explicit LarkDeviceImpV010100 (AppEnvironment* environment);
    ~LarkDeviceImpV010100() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LarkDeviceImpV010100)
};
} // namespace Solvane
