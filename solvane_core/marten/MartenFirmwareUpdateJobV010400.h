#pragma once

#include "sequencer/SequencerFirmwareUpdateJob.h"

namespace Solvane
{
/** The Marten's firmware upload: the sequencer upload on the Marten's header. */
class MartenFirmwareUpdateJobV010400 : public SequencerFirmwareUpdateJob
{
public:
    MartenFirmwareUpdateJobV010400 (AppEnvironment* environment, Device* device, const CompactModel& model, const juce::String& path);
    ~MartenFirmwareUpdateJobV010400() override;
};
} // namespace Solvane
