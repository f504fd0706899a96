#pragma once

#include "common/Device.h"

#include <functional>

namespace Solvane::TableDriven
{
/**
    How a table-driven model's settings transfer ends: the device is marked synced (reading) or
    updated (writing), complete or not, and an incomplete transfer says what it missed in the log
    and in a warning ("Sync Incomplete" or "Loading Incomplete"). Then the job starts again where
    the model asks it to, or leaves the device ready.
*/
class TransferEnd
{
public:
    /** shortfall: what was missed, empty for a complete transfer; logSource leads its log line.
        startAgain: whether the job goes on with another transfer. Returns what the job's tick returns. */
    static bool finish (Device* device, bool readDirection, const juce::String& logSource, const juce::String& shortfall,
                        const std::function<bool()>& startAgain = {});
};
} // namespace Solvane::TableDriven
