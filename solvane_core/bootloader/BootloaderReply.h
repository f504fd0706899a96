#pragma once

#include "BootloaderRow.h"

namespace Solvane
{
/** What one message of a controller in its bootloader says, read through its model's row. */
struct BootloaderReply
{
    enum class Kind
    {
        foreign,         // not this model's, or too short for its header
        other,           // the model's, with nothing to act on
        productInfo,
        bootloaderMode,
        applicationMode,
        sizeAccepted,    // the answer to the file-size message, where the model sends one
        blockAccepted,
        blockRefused,
        uploadFinished,
        uploadRefused,   // the end block not accepted, where the model answers it with a result
        forward          // handed to the upload job as it is
    };

    Kind kind = Kind::foreign;
    int bootloaderVersion = 0;
    int firmwareVersion = 0;

    bool isFromModel() const noexcept { return kind != Kind::foreign; }

    /** data and size are the bytes between F0 and F7. */
    static BootloaderReply read (const BootloaderRow& row, const juce::uint8* data, int size);

private:
    static void readCommand (const BootloaderRow& row, const juce::uint8* data, int size, BootloaderReply& reply);
};
} // namespace Solvane
