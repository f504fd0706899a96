// Splits arbitrary bytes as a ".syx" firmware file: every message found runs from F0 to F7, and a
// file the upload accepts holds only data bytes inside its messages.
#include "heron/HeronFirmwareUpdateJob.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto messages = Solvane::HeronFirmwareUpdateJob::parseSysExMessages (data, size);
    const bool accepted = Solvane::HeronFirmwareUpdateJob::findFault (messages).isEmpty();

    for (const auto& m : messages)
    {
        const auto* raw = m.getRawData();
        const auto length = m.getRawDataSize();

        if (length < 2 || raw[0] != 0xF0 || raw[length - 1] != 0xF7)
            std::abort();

        for (int i = 1; accepted && i < length - 1; ++i)
            if (raw[i] > 0x7F)
                std::abort();
    }

    return 0;
}
