/*
 * Builds the SysEx messages the editor sends to the Beluga and recognises the replies that come
 * back. The builders arrange their arguments and pass them to build, which puts header and command
 * in front and refuses what does not fit; firmware data goes through buildPacked first, because
 * its bytes may use all eight bits. A refusal comes back as an empty SysEx and not as an error, so
 * callers find out through isBuilt. No state is kept between calls.
 */
#include "BelugaMessages.h"
#include "common/SevenInEight.h"

#include <vector>

namespace Solvane::Beluga
{
namespace
{
    juce::MidiMessage refused()
    {
        // JUCE copies from the pointer even for no bytes.
        const uint8 none[1] {};
        return juce::MidiMessage::createSysExMessage (none, 0);
    }

    // Arguments are the bytes after the command; anything with a top bit would end the frame early.
    juce::MidiMessage build (uint8 command, const uint8* arguments, int length)
    {
        // A null pointer is accepted when there are no arguments, which is how plain requests are
        // built. At the limit, 1016 arguments plus 8 bytes of header and command make a body of
        // 1024 bytes.
        if (length < 0 || length > maximumArguments || (length > 0 && arguments == nullptr))
            return refused();

        std::vector<uint8> body (header.begin(), header.end());
        body.push_back (command);

        for (int i = 0; i < length; ++i)
        {
            // One byte out of range refuses the whole message; nothing is masked or cut to fit.
            if (arguments[i] > 0x7F)
                return refused();

            body.push_back (arguments[i]);
        }

        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    }

    juce::MidiMessage build (uint8 command, std::initializer_list<uint8> arguments)
    {
        return build (command, arguments.begin(), (int) arguments.size());
    }

    // Each group of up to seven bytes gains one byte for their top bits, so 889 bytes are 127
    // groups and become 1016, the most build accepts. A firmware chunk of 154 bytes is 22 groups
    // and becomes 176.
    juce::MidiMessage buildPacked (uint8 command, const uint8* data, int length)
    {
        if (length < 0 || length > maximumPackedInput || (length > 0 && data == nullptr))
            return refused();

        // The extra byte keeps the vector from being empty when length is 0, so data() points at
        // real storage.
        std::vector<uint8> packed ((size_t) SevenInEight::packedSize (length) + 1);
        const int written = SevenInEight::pack (data, length, packed.data(), SevenInEight::packedSize (length));
        return build (command, packed.data(), written);
    }

    // The colour cannot cause a refusal, since its components are already cut to 7 bits; a slot or
    // pad above 127 does.
    juce::MidiMessage colourMessage (uint8 command, uint8 slot, uint8 pad, uint32 argb)
    {
        const auto c = toSevenBitColour (argb);
        return build (command, { slot, pad, c[0], c[1], c[2] });
    }

    // The limit counts the data alone, so callers pass maximumArguments less the length of their
    // prefix: 1014 for a prefix of two bytes.
    juce::MidiMessage withPrefix (uint8 command, std::initializer_list<uint8> prefix, const uint8* data, int length,
                                  int limit)
    {
        if (length < 0 || length > limit || (length > 0 && data == nullptr))
            return refused();

        std::vector<uint8> arguments (prefix);
        arguments.insert (arguments.end(), data, data + length);
        return build (command, arguments.data(), (int) arguments.size());
    }
} // namespace

bool isBuilt (const juce::MidiMessage& message) noexcept
{
    return message.isSysEx() && message.getSysExDataSize() >= headerLength;
}

// A request carries no argument and ignores value; otherwise the value byte is sent even when it
// is 0.
juce::MidiMessage createMessage (uint8 command, uint8 value, bool request)
{
    return request ? build (command, nullptr, 0) : build (command, &value, 1);
}

// The data goes out unpacked, so any byte above 0x7F gets the message refused. createSysExMessage
// packs first and takes full 8-bit data.
juce::MidiMessage createMessage (uint8 command, const uint8* data, uint16 length)
{
    return build (command, data, length);
}

juce::MidiMessage createSysExMessage (uint8 command, const uint8* data, uint16 length)
{
    return buildPacked (command, data, length);
}

uint16 data_to_sysex (const uint8* in, uint8* out, uint16 length)
{
    return (uint16) SevenInEight::pack (in, length, out, SevenInEight::packedSize (length));
}

uint8 sysex_to_data (const uint8* in, uint8* out, uint8 length)
{
    return (uint8) SevenInEight::unpack (in, length, out, SevenInEight::unpackedSize (length));
}

std::array<uint8, 3> toSevenBitColour (uint32 argb) noexcept
{
    // Each shift is the channel's bit position plus one, which drops its lowest bit, and alpha is
    // left out: 0xFF50B0FF gives 0x28, 0x58, 0x7F.
    return { (uint8) ((argb >> 17) & 0x7F), (uint8) ((argb >> 9) & 0x7F), (uint8) ((argb >> 1) & 0x7F) };
}

juce::MidiMessage ProductRequest() { return createMessage (productCommand, 0, true); }

juce::MidiMessage FirmwareUpdateStart (const uint8* data, int length) { return buildPacked (firmwareStartCommand, data, length); }
juce::MidiMessage FirmwareUpdateContinue (const uint8* data, int length) { return buildPacked (firmwareContinueCommand, data, length); }
juce::MidiMessage FirmwareUpdateEnd (const uint8* data, int length) { return buildPacked (firmwareEndCommand, data, length); }

juce::MidiMessage sendPadData (uint8 a, uint8 b, const uint8* data, int length)
{
    return withPrefix (padDataCommand, { a, b }, data, length, maximumArguments - 2);
}

juce::MidiMessage setMidiNote (uint8 slot, uint8 pad, uint8 note, uint8 octave, uint8 colourIndex)
{
    return build (midiNoteCommand, { slot, pad, note, octave, colourIndex });
}

juce::MidiMessage setKeyColor (uint8 slot, uint8 pad, uint32 argb) { return colourMessage (keyColorCommand, slot, pad, argb); }

// Command 13 gets six arguments from every builder here: slot, pad, function byte and three values
// that depend on the function, with 0 in the places a function does not use.
juce::MidiMessage setKeyOff (uint8 slot, uint8 pad) { return build (padFunctionCommand, { slot, pad, padOffFunction, 0, 0, 0 }); }

juce::MidiMessage setVerticalFaderData (uint8 slot, uint8 pad, uint8 channel, uint8 number)
{
    return build (padFunctionCommand, { slot, pad, verticalFaderFunction, channel, number, 0 });
}

juce::MidiMessage setVerticalBipolarFaderData (uint8 slot, uint8 pad, uint8 channel, uint8 number)
{
    return build (padFunctionCommand, { slot, pad, verticalBipolarFaderFunction, channel, number, 0 });
}

juce::MidiMessage setHorizontalFaderData (uint8 slot, uint8 pad, uint8 channel, uint8 number)
{
    return build (padFunctionCommand, { slot, pad, horizontalFaderFunction, channel, number, 0 });
}

juce::MidiMessage setHorizontalBipolarFaderData (uint8 slot, uint8 pad, uint8 channel, uint8 number)
{
    return build (padFunctionCommand, { slot, pad, horizontalBipolarFaderFunction, channel, number, 0 });
}

// functionType goes out as the function byte without a check, so the caller must pass a
// control-change mode 0, 1 or 2; a 5 would make the pad a vertical fader.
juce::MidiMessage setControlChange (uint8 slot, uint8 pad, uint8 functionType, uint8 channel, uint8 number, uint8 onValue)
{
    return build (padFunctionCommand, { slot, pad, functionType, channel, number, onValue });
}

juce::MidiMessage setProgramChange (uint8 slot, uint8 pad, uint8 channel, uint8 program)
{
    return build (padFunctionCommand, { slot, pad, programChangeFunction, channel, program, 0 });
}

// The place that holds the channel in the other functions stays 0; the key takes the number's
// place and the modifiers come last.
juce::MidiMessage setKeyStroke (uint8 slot, uint8 pad, uint8 key, uint8 modifiers)
{
    return build (padFunctionCommand, { slot, pad, keyStrokeFunction, 0, key, modifiers });
}

juce::MidiMessage setKeyOnColor (uint8 slot, uint8 pad, uint32 argb) { return colourMessage (keyOnColorCommand, slot, pad, argb); }

juce::MidiMessage resetPadData (uint8 slot) { return createMessage (resetPadDataCommand, slot, false); }

juce::MidiMessage setModeFunction (uint8 slot, bool group1, bool group2)
{
    // Eleven arguments: the slot, the eight fixed bytes, the flags and a closing 0. The flags hold
    // group1 in bit 0 and group2 in bit 1, so both together give 3.
    std::vector<uint8> arguments { slot };
    arguments.insert (arguments.end(), modeFunctionField.begin(), modeFunctionField.end());
    arguments.push_back ((uint8) ((group1 ? 1 : 0) | (group2 ? 2 : 0)));
    arguments.push_back (0);
    return build (modeFunctionCommand, arguments.data(), (int) arguments.size());
}

juce::MidiMessage savePadData (uint8 slot) { return createMessage (savePadDataCommand, slot, false); }

juce::MidiMessage programMode (bool enter) { return createMessage (programModeCommand, enter ? 1 : 0, false); }

juce::MidiMessage setEachLedColor (const uint8* data, uint8 length) { return build (eachLedColorCommand, data, length); }

juce::MidiMessage setLedColor (uint8 led, uint8 colourIndex) { return build (ledColorCommand, { led, colourIndex }); }
juce::MidiMessage fillCol (uint8 column, uint8 colourIndex) { return build (fillColCommand, { column, colourIndex }); }
juce::MidiMessage fillRow (uint8 row, uint8 colourIndex) { return build (fillRowCommand, { row, colourIndex }); }
juce::MidiMessage fillAll (uint8 colourIndex) { return createMessage (fillAllCommand, colourIndex, false); }
juce::MidiMessage flashLed (uint8 led, uint8 colourIndex) { return build (flashLedCommand, { led, colourIndex }); }
juce::MidiMessage pluseLed (uint8 led, uint8 colourIndex) { return build (pulseLedCommand, { led, colourIndex }); }

// The text is sent as it is, so a single byte above 0x7F, as in any non-ASCII character in UTF-8,
// refuses the whole message.
juce::MidiMessage showASCII (uint8 colourIndex, const uint8* text, uint8 length, bool loop)
{
    return withPrefix (showAsciiCommand, { colourIndex, (uint8) (loop ? 1 : 0) }, text, length, maximumArguments - 2);
}

// Entries differ in length: five bytes for type 3, four for type 1, three for the rest, and
// components a type does not use are not sent. The total has to stay within 1016: 203 entries of
// type 3 take 1015 bytes and fit, 204 need 1020 and are refused.
juce::MidiMessage sendColourSpec (const ColourSpec* specs, uint8 count)
{
    if (count > 0 && specs == nullptr)
        return refused();

    std::vector<uint8> arguments;

    for (int i = 0; i < count; ++i)
    {
        const auto& s = specs[i];
        arguments.push_back (s.type);
        arguments.push_back (s.led);
        arguments.push_back (s.r);

        if (s.type == 3)
        {
            arguments.push_back (s.g);
            arguments.push_back (s.b);
        }
        else if (s.type == 1)
        {
            arguments.push_back (s.g);
        }
    }

    return build (colourSpecCommand, arguments.data(), (int) arguments.size());
}

juce::MidiMessage setLuminance (uint8 value) { return createMessage (luminanceCommand, value, false); }
juce::MidiMessage saveProgramMode (uint8 slot) { return createMessage (saveProgramModeCommand, slot, false); }
// A value byte of 0 follows the command here, while RequestBootLoaderMode sends the command alone.
juce::MidiMessage BootLoaderStatus() { return createMessage (bootloaderStatusCommand, 0, false); }
juce::MidiMessage RequestBootLoaderMode() { return createMessage (enterBootloaderCommand, 0, true); }

//==============================================================================
bool isReply (const uint8* body, int size) noexcept
{
    // The length check is what allows callers to read body[commandIndex] once this has answered
    // true.
    if (body == nullptr || size < headerLength)
        return false;

    for (int i = 0; i < 6; ++i)
        if (body[i] != header[(size_t) i])
            return false;

    return true;
}

bool isProductReply (const uint8* body, int size) noexcept
{
    // 14 is the 8 bytes of header and command plus two versions of three bytes each.
    return isReply (body, size) && size == 14 && body[commandIndex] == productCommand;
}

// There is no length to check against, so the caller must know that three bytes are there; 01 00
// 00 gives 0x010000.
int readVersion (const uint8* bytes) noexcept
{
    return (bytes[0] << 16) | (bytes[1] << 8) | bytes[2];
}
} // namespace Solvane::Beluga
