#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace Solvane
{
/**
    What a controller's bootloader expects from the editor, as one row of data per model: the
    model's header, the requests it answers there (the command alone: product information, status)
    and the commands an upload sends (firmware blocks, and what the upload needs around them).
    Whatever else a device would send then is refused at the port (BootloaderWriteGuard::passes).
*/
struct BootloaderTraffic
{
    enum class Kind
    {
        refused,  // not for the bootloader: a setting, a read of one, anything else
        request,  // product information or status, asked
        transfer  // firmware, or what an upload needs
    };

    std::vector<int> header;            // the body's leading bytes; -1 takes any value; empty: nothing is taken
    std::vector<juce::uint8> requests;  // taken as the command alone
    std::vector<juce::uint8> transfers; // taken with anything after the command
    bool takesAll = false;              // a bootloader-mode device speaks only its bootloader's protocol

    Kind classify (const juce::MidiMessage& message) const;
    bool takes (const juce::MidiMessage& message) const { return classify (message) != Kind::refused; }

    /** Whether the message is in the model's own words (its header) with something after the command: a value
        written, not a request. False for a model whose header is not known. */
    bool carriesAValue (const juce::MidiMessage& message) const;

    /** The models whose status check tells their bootloader: on their own header, product information
        (00) and status (74) asked; firmware start, continue and end (01, 02, 03) and the restart into the
        bootloader (77) sent; and any commands of the model's upload besides. */
    static BootloaderTraffic statusChecked (std::vector<int> header, std::vector<juce::uint8> moreTransfers = {});

    /** A bootloader-mode device: every message it sends is its bootloader's. */
    static BootloaderTraffic wholeProtocol();
};
} // namespace Solvane
