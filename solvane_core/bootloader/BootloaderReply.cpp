/*
 * Sorts one incoming message by the offsets and values of a model's row. read() checks the leading
 * bytes, then readCommand() tries the product reply, the status reply and the upload answers in
 * that order, and the first that fits settles the kind. Nothing is kept between calls.
 */
#include "BootloaderReply.h"

namespace Solvane
{
namespace
{
    // The first byte is the highest: 1, 2, 3 give 0x010203. There is no bounds check, so the row's
    // reply length has to cover at + 2.
    int packedAt (const juce::uint8* data, int at)
    {
        return (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
    }

    constexpr int statusCommand = 0x74;
} // namespace

bool BootloaderRow::matchesHeader (const juce::uint8* data, int size) const noexcept
{
    if (data == nullptr || size < (int) header.size())
        return false;

    // A negative entry skips its position, but the message still has to be long enough to hold it.
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] >= 0 && data[i] != header[i])
            return false;
    return true;
}

// Reads the command byte unchecked: read() calls this only when size is above commandIndex.
void BootloaderReply::readCommand (const BootloaderRow& row, const juce::uint8* data, int size, BootloaderReply& reply)
{
    const int command = data[row.commandIndex];

    if (size == row.productReplyLength && command == row.productReplyCommand)
    {
        reply.kind = Kind::productInfo;
        reply.bootloaderVersion = packedAt (data, row.bootloaderVersionAt);
        reply.firmwareVersion = packedAt (data, row.firmwareVersionAt);
        return;
    }

    // A status value other than 0 or 1, or a message too short to hold it, stays Kind::other. With
    // a negative statusIndex the command goes on to the switch.
    if (command == statusCommand && row.statusIndex >= 0)
    {
        if (size > row.statusIndex)
        {
            const auto status = data[row.statusIndex];
            if (status == 1)
                reply.kind = Kind::bootloaderMode;
            else if (status == 0)
                reply.kind = Kind::applicationMode;
        }
        return;
    }

    // The result byte follows the command: with the command at 7 it is byte 8.
    const int resultAt = row.commandIndex + 1;
    switch (row.answers)
    {
        case BootloaderAnswers::readAnswerResults:
            if (command == 0x05 && size == 7)
                reply.kind = Kind::sizeAccepted;
            else if ((command == 0x01 || command == 0x02) && size > resultAt)
                reply.kind = data[resultAt] == 1 ? Kind::blockAccepted : Kind::blockRefused;
            else if (command == 0x03 && size > resultAt)
                reply.kind = data[resultAt] == 1 ? Kind::uploadFinished : Kind::uploadRefused;
            break;

        case BootloaderAnswers::forwardBlockAnswers:
            if (command == 0x01 || command == 0x02 || command == 0x03)
                reply.kind = Kind::forward;
            break;

        case BootloaderAnswers::statusOnModelMessage:
        case BootloaderAnswers::forwardAll:
            break;
    }
}

BootloaderReply BootloaderReply::read (const BootloaderRow& row, const juce::uint8* data, int size)
{
    BootloaderReply reply;
    if (! row.matchesHeader (data, size))
        return reply;

    reply.kind = Kind::other;
    if (size >= row.minimumCommandLength && size > row.commandIndex)
        readCommand (row, data, size, reply);

    // An upload job that takes every message reads each answer of its model itself.
    if (row.answers == BootloaderAnswers::forwardAll && reply.kind == Kind::other)
        reply.kind = Kind::forward;

    return reply;
}
} // namespace Solvane
