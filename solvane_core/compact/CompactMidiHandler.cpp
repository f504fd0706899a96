#include "CompactMidiHandler.h"

#include <cstring>
#include <vector>

namespace Knobwerk
{
int CompactMidiHandler::msgBase (const unsigned char* header, unsigned char* out, unsigned char command, unsigned char value,
                                 bool request)
{
    std::memcpy (out, header, headerSize);
    out[commandOffset] = command;
    out[payloadOffset] = request ? 0 : (unsigned char) (value & 0x7F); // a data byte never carries bit 7
    return request ? payloadOffset : payloadOffset + 1;
}

juce::MidiMessage CompactMidiHandler::createMessage (const unsigned char* header, unsigned char command, unsigned char value,
                                                     bool request)
{
    unsigned char body[payloadOffset + 1];
    const int length = msgBase (header, body, command, value, request);
    return juce::MidiMessage::createSysExMessage (body, length);
}

int CompactMidiHandler::msgBaseWide (const unsigned char* header, unsigned char* out, unsigned char command,
                                     unsigned short value, bool request)
{
    if (request || value < 128)
        return msgBase (header, out, command, (unsigned char) value, request);

    std::memcpy (out, header, headerSize);
    out[commandOffset] = command;
    out[payloadOffset] = (unsigned char) (((value >> 7) & 1) << 1 | ((value >> 15) & 1));
    out[payloadOffset + 1] = (unsigned char) ((value >> 8) & 0x7F);
    out[payloadOffset + 2] = (unsigned char) (value & 0x7F);
    return payloadOffset + 3;
}

juce::MidiMessage CompactMidiHandler::createWideMessage (const unsigned char* header, unsigned char command,
                                                         unsigned short value, bool request)
{
    unsigned char body[payloadOffset + 3];
    const int length = msgBaseWide (header, body, command, value, request);
    return juce::MidiMessage::createSysExMessage (body, length);
}

unsigned short CompactMidiHandler::decodeWideValue (const unsigned char* bytes) noexcept
{
    return (unsigned short) ((bytes[0] & 1) << 15 | (bytes[1] & 0x7F) << 8 | ((bytes[0] >> 1) & 1) << 7 | (bytes[2] & 0x7F));
}

int CompactMidiHandler::msgBaseOnCommand (const unsigned char* header, unsigned char command, unsigned char* out,
                                          unsigned char identifier, unsigned char value, bool request)
{
    std::memcpy (out, header, headerSize);
    out[commandOffset] = command;
    out[payloadOffset] = (unsigned char) (identifier & 0x7F);
    out[payloadOffset + 1] = request ? 0 : (unsigned char) (value & 0x7F); // a data byte never carries bit 7
    return request ? payloadOffset + 1 : payloadOffset + 2;
}

juce::MidiMessage CompactMidiHandler::createMessageOnCommand (const unsigned char* header, unsigned char command,
                                                              unsigned char identifier, unsigned char value, bool request)
{
    unsigned char body[payloadOffset + 2];
    const int length = msgBaseOnCommand (header, command, body, identifier, value, request);
    return juce::MidiMessage::createSysExMessage (body, length);
}

juce::MidiMessage CompactMidiHandler::firmwareMessage (const unsigned char* header, unsigned char command,
                                                       const unsigned char* data, int length)
{
    // The whole count is taken: cutting it to fewer bits would drop firmware bytes without a word.
    const auto count = (unsigned short) juce::jlimit (0, 0xFFFF, length);

    if (count == 0 || data == nullptr)
        return createMessage (header, command, 0, true);

    // One spare byte: packing clears the header of a group that may never come.
    std::vector<unsigned char> body ((size_t) (payloadOffset + packedSize (count) + 1), 0);
    msgBase (header, body.data(), command, 0, true);
    const int packed = data_to_sysex (data, body.data() + payloadOffset, count);
    return juce::MidiMessage::createSysExMessage (body.data(), payloadOffset + packed);
}

//==============================================================================
int CompactMidiHandler::packedSize (int dataLength) noexcept
{
    if (dataLength <= 0)
        return 0;

    const int remainder = dataLength % 7;
    return 8 * (dataLength / 7) + (remainder != 0 ? remainder + 1 : 0);
}

int CompactMidiHandler::unpackedSize (int packedLength) noexcept
{
    if (packedLength <= 0)
        return 0;

    const int remainder = packedLength % 8;
    return 7 * (packedLength / 8) + (remainder > 1 ? remainder - 1 : 0);
}

int CompactMidiHandler::data_to_sysex (const unsigned char* in, unsigned char* out, unsigned short length)
{
    out[0] = 0;

    if (length == 0)
        return 0;

    for (int i = 0; i < (int) length; ++i)
    {
        const int group = i / 7;
        const int bit = i % 7;
        auto& header = out[8 * group];

        if ((in[i] & 0x80) != 0)
            header = (unsigned char) (header | (1 << bit));

        out[8 * group + 1 + bit] = (unsigned char) (in[i] & 0x7F);

        if (bit == 6)
            out[8 * group + 8] = 0; // the next group's header, even when no byte follows
    }

    return packedSize (length);
}

unsigned char CompactMidiHandler::sysex_to_data (const unsigned char* in, unsigned char* out, unsigned char length)
{
    int count = 0;

    for (int start = 0; start < (int) length; start += 8)
    {
        const unsigned char header = in[start];

        for (int j = 0; j < 7 && start + 1 + j < (int) length; ++j)
            out[count++] = (unsigned char) (in[start + 1 + j] | (((header >> j) & 1) << 7));
    }

    return (unsigned char) count;
}
} // namespace Knobwerk
