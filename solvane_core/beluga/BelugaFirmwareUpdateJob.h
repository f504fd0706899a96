#pragma once

#include "bootloader/ChunkedFirmwareUpdateJob.h"

namespace Solvane
{
/** Sends a firmware file to the Beluga's bootloader in chunks of 154 bytes, packed 7-in-8 (commands 01, 02, 03). */
class BelugaFirmwareUpdateJob : public ChunkedFirmwareUpdateJob
{
public:
    BelugaFirmwareUpdateJob (AppEnvironment* environment, Device* device, const juce::String& path);
    ~BelugaFirmwareUpdateJob() override;

    static constexpr int chunkSize = 154;
};
} // namespace Solvane
