#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Knobwerk
{
/**
    Builds the messages sent to the Dunlin. Each builder assembles its bytes in a
    local buffer, so builders may run on any thread.
*/
class DunlinDeviceMidiHandlerV010000
{
public:
    /** Maker's identifier and the two model bytes that open every Dunlin message body. */
    static constexpr unsigned char base_msg[5] = { 0x00, 0x6A, 0x3C, 0x7F, 0x48 };

    static constexpr unsigned char productInformationCommand = 0x00;

    /** A single-value message: the request form (command only) or the write form (command and value). */
    static juce::MidiMessage CreateMessage (unsigned char command, unsigned char value, bool request);

    /** Asks for the bootloader and firmware versions. */
    static juce::MidiMessage ProductRequest();
};
} // namespace Knobwerk
