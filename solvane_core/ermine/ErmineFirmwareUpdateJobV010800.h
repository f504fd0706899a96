#pragma once

#include "sequencer/SequencerFirmwareUpdateJob.h"

namespace Solvane
{
/**
    The Ermine's firmware upload: the sequencer upload on the Ermine's header, run
    by its bootloader-mode device on the file the editor handed over or the one
    the person picks. It is done only once the Ermine has answered the end message.
*/
class ErmineFirmwareUpdateJobV010800 : public SequencerFirmwareUpdateJob
{
public:
    ErmineFirmwareUpdateJobV010800 (AppEnvironment* environment, Device* device, const juce::String& path);
    ~ErmineFirmwareUpdateJobV010800() override;
};
} // namespace Solvane
