#pragma once

#include "CompactModel.h"
#include "common/WorkerJob.h"

namespace Solvane
{
/**
    One of a compact model's worker jobs: a worker job on the model's tables. Every
    compact job passes at the rate CompactWorkerThread sets for them all.
*/
class CompactWorkerJob : public WorkerJob
{
public:
    CompactWorkerJob (AppEnvironment* environment, Device* device, const CompactModel& model);

    int getTickIntervalMs() const override;

    const CompactModel& getModel() const noexcept { return model; }

    /** The job's own time between passes; 0 for the shared tick. */
    int periodMs = 0;

    /** Written by the reply handler with the value of a bootloader-status reply; 0xFF: none yet. */
    unsigned char bootloaderReply = 0xFF;

protected:
    /** A single-value message on the model's header. */
    juce::MidiMessage message (unsigned char command, unsigned char value, bool request) const;

    const CompactModel& model;
};
} // namespace Solvane
