/*
 * Fixes the shared device implementation to the Heron's interface and a protocol version written
 * one byte per part: 0x010000 is 1, 0, 0.
 */
#pragma once

#include "HeronDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Heron's implementation for firmware protocol 1.0.0. */
class HeronDeviceImpV010000 : public BasicDeviceImp<HeronDeviceImp, 0x010000>
{
public:
    explicit HeronDeviceImpV010000 (AppEnvironment* environment);
    ~HeronDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronDeviceImpV010000)
};
} // namespace Solvane
