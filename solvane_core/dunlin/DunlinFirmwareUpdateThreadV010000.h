#pragma once

#include "DunlinFirmwareUpdateJobV010000.h"
#include "DunlinWorkerThreadV010000.h"

namespace Solvane
{
/** Runs the firmware upload of the Dunlin behind its progress window. */
class DunlinFirmwareUpdateThreadV010000 : public DunlinWorkerThreadV010000
{
public:
    /** Without a cancel button: an upload stopped half-way would leave the controller without firmware. */
    DunlinFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path,
                                       const juce::String& title);

    DunlinFirmwareUpdateJobV010000& getFirmwareJob() noexcept { return static_cast<DunlinFirmwareUpdateJobV010000&> (getJob()); }
};
} // namespace Solvane
