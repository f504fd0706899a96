#pragma once

#include "DunlinDeviceMidiHandlerV010000.h"
#include "compact/CompactFirmwareUpdateJob.h"

namespace Solvane
{
/** Uploads a firmware file to the Dunlin's bootloader in 112-byte chunks. */
class DunlinFirmwareUpdateJobV010000 : public CompactFirmwareUpdateJob
{
public:
    DunlinFirmwareUpdateJobV010000 (AppEnvironment* environment, Device* device, const juce::String& path);

    static constexpr int chunkSize = Knobwerk::DunlinDeviceMidiHandlerV010000::firmwareChunkSize;
};
} // namespace Solvane
