#pragma once

#include "compact/CompactWorkerThread.h"

namespace Solvane
{
/**
    Uploads a firmware file to the Wren's bootloader in blocks of 224 bytes, each after the last
    was acknowledged, behind its progress window. The bootloader mode forwards the controller's
    block answers (01, 02, 03) here; nothing else acknowledges a block.
*/
class WrenFirmwareUpdateThreadV010000 : public CompactWorkerThread
{
public:
    WrenFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path);

    /** A block answer from the controller (its SysEx data): the upload may send its next block. */
    void acknowledge (const juce::uint8* data, int size);

    /** The file the person chose; the bootloader mode uploads it. Message thread only. */
    static juce::String FileLocation;

    /** The chip the firmware page chose last: 1 the microcontroller, 2 the signal processor. */
    static int s_FWUpdateChipType;
};
} // namespace Solvane
