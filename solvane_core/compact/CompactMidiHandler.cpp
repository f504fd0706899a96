/*
 * Builds SysEx message bodies from a command and its value or data, and reads such values back.
 * The msgBase functions fill a caller's buffer with header, command and payload and return the
 * length in use. The create functions wrap them with a local buffer of the largest form and pass
 * that length to JUCE, which adds the F0 and F7 framing itself. Payload bytes must stay below 128,
 * so larger values are masked, split into the wide form or packed.
 */
#include "CompactMidiHandler.h"
#include "common/SevenInEight.h"

#include <cstring>
#include <vector>

namespace Knobwerk
{
bool CompactMidiHandler::isReplyOf (const unsigned char* header, const unsigned char* body, int size) noexcept
{
    // The size test precedes the byte reads, so a short body is rejected unread and a caller may
    // read the command after true.
    return body != nullptr && size > commandOffset && body[0] == header[0] && body[1] == header[1] && body[2] == header[2]
           && body[4] == header[4];
}

int CompactMidiHandler::msgBase (const unsigned char* header, unsigned char* out, unsigned char command, unsigned char value,
                                 bool request)
{
    std::memcpy (out, header, headerSize);
    out[commandOffset] = command;
    // Written for a request too, so out needs 7 bytes even when 6 is returned. A value of 200
    // would go out as 72.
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
    // The first byte collects the two top bits that the next bytes cannot carry: bit 1 for the low
    // byte, bit 0 for the high one. 0x81C8 becomes 3, 0x01, 0x48.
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
    // Reverses the wide form only: 3, 0x01, 0x48 gives 0x81C8. A value below 128 travels as one
    // byte and must not come here.
    return (unsigned short) ((bytes[0] & 1) << 15 | (bytes[1] & 0x7F) << 8 | ((bytes[0] >> 1) & 1) << 7 | (bytes[2] & 0x7F));
}

int CompactMidiHandler::msgBaseOnCommand (const unsigned char* header, unsigned char command, unsigned char* out,
                                          unsigned char identifier, unsigned char value, bool request)
{
    std::memcpy (out, header, headerSize);
    out[commandOffset] = command;
    // Identifiers must stay below 128: 130 would address 2.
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

    // A negative length has become 0 above, so it also gives the request form.
    if (count == 0 || data == nullptr)
        return createMessage (header, command, 0, true);

    std::vector<unsigned char> body ((size_t) (payloadOffset + Solvane::SevenInEight::packedSize (count)), 0);
    // Must precede the packing: it clears the byte at offset 6, where the first packed byte goes.
    msgBase (header, body.data(), command, 0, true);
    const int packed = Solvane::SevenInEight::pack (data, count, body.data() + payloadOffset, (int) body.size() - payloadOffset);
    return juce::MidiMessage::createSysExMessage (body.data(), payloadOffset + packed);
}

int CompactMidiHandler::data_to_sysex (const unsigned char* in, unsigned char* out, unsigned short length)
{
    return Solvane::SevenInEight::pack (in, length, out, Solvane::SevenInEight::packedSize (length));
}

// The length is a single byte, so one call takes at most 255 packed bytes.
unsigned char CompactMidiHandler::sysex_to_data (const unsigned char* in, unsigned char* out, unsigned char length)
{
    return (unsigned char) Solvane::SevenInEight::unpack (in, length, out, Solvane::SevenInEight::unpackedSize (length));
}
} // namespace Knobwerk
