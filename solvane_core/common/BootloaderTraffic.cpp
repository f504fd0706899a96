#include "BootloaderTraffic.h"

#include <algorithm>

namespace Solvane
{
BootloaderTraffic::Kind BootloaderTraffic::classify (const juce::MidiMessage& message) const
{
    if (takesAll)
        return Kind::transfer;

    if (header.empty() || ! message.isSysEx())
        return Kind::refused;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();
    const int commandAt = (int) header.size();

    if (size <= commandAt)
        return Kind::refused;

    for (int i = 0; i < commandAt; ++i)
        if (header[(size_t) i] >= 0 && header[(size_t) i] != body[i])
            return Kind::refused;

    const auto command = body[commandAt];
    const auto listed = [command] (const std::vector<juce::uint8>& commands)
    { return std::find (commands.begin(), commands.end(), command) != commands.end(); };

    if (size == commandAt + 1 && listed (requests))
        return Kind::request;

    return listed (transfers) ? Kind::transfer : Kind::refused;
}

bool BootloaderTraffic::carriesAValue (const juce::MidiMessage& message) const
{
    if (header.empty() || ! message.isSysEx())
        return false;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();
    const int commandAt = (int) header.size();
    if (size <= commandAt + 1)
        return false;

    for (int i = 0; i < commandAt; ++i)
        if (header[(size_t) i] >= 0 && header[(size_t) i] != body[i])
            return false;

    return classify (message) == Kind::refused;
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
