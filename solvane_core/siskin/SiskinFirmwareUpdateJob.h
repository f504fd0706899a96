#pragma once

#include "bootloader/ChunkedFirmwareUpdateJob.h"

namespace Solvane
{
/** Sends a firmware file to the Siskin's bootloader in chunks of 128 bytes, packed 7-in-8 (commands 01, 02, 03). */
class SiskinFirmwareUpdateJob : public ChunkedFirmwareUpdateJob
{
public:
    SiskinFirmwareUpdateJob (AppEnvironment* environment, Device* device, const juce::String& path);
    ~SiskinFirmwareUpdateJob() override;

    static constexpr int chunkSize = 128;
};
} // namespace Solvane
