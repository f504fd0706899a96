#pragma once

#include "SequencerFirmwareUpdateJob.h"

namespace Solvane
{
/**
    The sequencer firmware upload on one model's worker table, header and log name: the
    models' uploads differ in these alone, so a model's upload is this, named in its folder.
    The worker table can also be handed in, as the model's bootloader row does.
*/
template <const CompactModel& (*modelOf)(), const SequencerMessages& (*messagesOf)(), const char* uploadLogName>
class SequencerModelUpload : public SequencerFirmwareUpdateJob
{
public:
    SequencerModelUpload (AppEnvironment* environment, Device* device, const juce::String& path)
        : SequencerFirmwareUpdateJob (environment, device, modelOf(), messagesOf(), uploadLogName, path)
    {
    }

    SequencerModelUpload (AppEnvironment* environment, Device* device, const CompactModel& modelToUse, const juce::String& path)
        : SequencerFirmwareUpdateJob (environment, device, modelToUse, messagesOf(), uploadLogName, path)
    {
    }
};
} // namespace Solvane
