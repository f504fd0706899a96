/*
 * Sorts a message as refused, request or transfer. It matches the leading SysEx bytes to a model's
 * header, then looks up the next byte, the command, in two lists. The factories below fill the row
 * that classify reads; a default-built row has no header and refuses everything.
 */
#include "BootloaderTraffic.h"

#include <algorithm>

namespace Solvane
{
namespace
{
    /** Whether the message is SysEx in the words of the header (-1 takes any byte), with a command after it. */
    bool inItsWords (const std::vector<int>& header, const juce::MidiMessage& message)
    {
        // With 5 header bytes the body needs at least 6, so the command byte read at index 5
        // exists.
        if (header.empty() || ! message.isSysEx() || message.getSysExDataSize() <= (int) header.size())
            return false;

        const auto* body = message.getSysExData();
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] >= 0 && header[i] != body[i])
                return false;
        return true;
    }
} // namespace

BootloaderTraffic::Kind BootloaderTraffic::classify (const juce::MidiMessage& message) const
{
    // Tested first because a wholeProtocol row has an empty header, which the match below would
    // refuse.
    if (takesAll)
        return Kind::transfer;

    if (! inItsWords (header, message))
        return Kind::refused;

    const int size = message.getSysExDataSize();
    const int commandAt = (int) header.size();
    const auto command = message.getSysExData()[commandAt];
    const auto listed = [command] (const std::vector<juce::uint8>& commands)
    { return std::find (commands.begin(), commands.end(), command) != commands.end(); };

    // The exact size matters: header, 0x74 and one more byte is no request, and is refused unless
    // 0x74 is also a transfer.
    if (size == commandAt + 1 && listed (requests))
        return Kind::request;

    return listed (transfers) ? Kind::transfer : Kind::refused;
}

bool BootloaderTraffic::carriesAValue (const juce::MidiMessage& message) const
{
    // A transfer may carry bytes after its command too, so only what classify refuses counts as a
    // value.
    return inItsWords (header, message) && message.getSysExDataSize() > (int) header.size() + 1 && classify (message) == Kind::refused;
}

BootloaderTraffic BootloaderTraffic::statusChecked (std::vector<int> header, std::vector<juce::uint8> moreTransfers)
{
    BootloaderTraffic traffic;
    traffic.header = std::move (header);
    traffic.requests = { 0x00, 0x74 };
    traffic.transfers = { 0x01, 0x02, 0x03, 0x77 };
    traffic.transfers.insert (traffic.transfers.end(), moreTransfers.begin(), moreTransfers.end());
    return traffic;
}

BootloaderTraffic BootloaderTraffic::wholeProtocol()
{
    BootloaderTraffic traffic;
    traffic.takesAll = true;
    return traffic;
}
} // namespace Solvane
