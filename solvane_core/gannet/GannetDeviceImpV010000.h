#pragma once

#include "GannetDeviceImp.h"
#include "common/BasicDeviceImp.h"

namespace Solvane
{
/** The Gannet's implementation for firmware protocol 1.0.0. */
class GannetDeviceImpV010000 : public BasicDeviceImp<GannetDeviceImp, 0x010000>
{
public:
    explicit GannetDeviceImpV010000 (AppEnvironment* environment);
    ~GannetDeviceImpV010000() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GannetDeviceImpV010000)
};
} // namespace Solvane
