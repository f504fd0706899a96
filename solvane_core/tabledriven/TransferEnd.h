#pragma once

#include "common/Device.h"
#include "common/SyncEnding.h"

#include <functional>

namespace Solvane::TableDriven
{
/**
    How a table-driven model's settings transfer ends: the device is marked synced (reading) or
    updated (writing), complete or not. An incomplete read says what went unread as every model's
    sync does (SyncEnding); an incomplete write says what it missed in the log and in a "Loading
    Incomplete" warning. Then the job starts again where the model asks it to, or leaves the
    device ready.
*/
class TransferEnd
{
public:
    /** shortfall: what may not have reached the controller, empty for a complete write; logSource
        leads its log line. startAgain: whether the job goes on with another transfer. Returns what
        the job's tick returns. */
    static bool finishWrite (Device* device, const juce::String& logSource, const juce::String& shortfall,
                             const std::function<bool()>& startAgain = {});

    /** A read's end, with what it left unread, counted by the device's record of its values (SyncEnding::countByRecord). */
    static bool finishRead (Device* device, const juce::String& logSource, const SyncEnding::Shortfall& shortfall,
                            const std::function<bool()>& startAgain = {});

private:
    static bool startAgainOrEnd (Device& device, const std::function<bool()>& startAgain);
};
} // namespace Solvane::TableDriven
