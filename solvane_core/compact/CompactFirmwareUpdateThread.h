#pragma once

#include "CompactFirmwareUpdateJob.h"
#include "CompactWorkerThread.h"

namespace Solvane
{
/** Runs a compact model's firmware upload behind its progress window. */
class CompactFirmwareUpdateThread : public CompactWorkerThread
{
public:
    /** Without a cancel button: an upload stopped half-way would leave the controller without firmware. */
    CompactFirmwareUpdateThread (AppEnvironment* environment, Device* device, const CompactModel& model,
                                 const juce::String& path, const juce::String& title);

    CompactFirmwareUpdateJob& getFirmwareJob() noexcept { return static_cast<CompactFirmwareUpdateJob&> (getJob()); }
};
} // namespace Solvane
