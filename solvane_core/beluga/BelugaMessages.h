#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

namespace Solvane::Beluga
{
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;

/** The seven bytes that start every body the editor sends. */
constexpr std::array<uint8, 7> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F };

constexpr int commandIndex = 7;
constexpr int headerLength = 8; // header and command
constexpr int maximumArguments = 1016;
constexpr int maximumPackedInput = 889; // its packed form fills the 1016 argument bytes

constexpr uint8 productCommand = 0x00;
constexpr uint8 firmwareStartCommand = 0x01;
constexpr uint8 firmwareContinueCommand = 0x02;
constexpr uint8 firmwareEndCommand = 0x03;
constexpr uint8 padDataCommand = 0x10;
constexpr uint8 midiNoteCommand = 0x11;
constexpr uint8 keyColorCommand = 0x12;
constexpr uint8 padFunctionCommand = 0x13;
constexpr uint8 keyOnColorCommand = 0x16;
constexpr uint8 resetPadDataCommand = 0x17;
constexpr uint8 modeFunctionCommand = 0x1A;
constexpr uint8 savePadDataCommand = 0x1D;
constexpr uint8 lastPadAcknowledgement = 0x20;
constexpr uint8 programModeCommand = 0x66;
constexpr uint8 eachLedColorCommand = 0x67;
constexpr uint8 ledColorCommand = 0x68;
constexpr uint8 fillColCommand = 0x6A;
constexpr uint8 fillRowCommand = 0x6B;
constexpr uint8 fillAllCommand = 0x6C;
constexpr uint8 flashLedCommand = 0x6D;
constexpr uint8 pulseLedCommand = 0x6E;
constexpr uint8 showAsciiCommand = 0x6F;
constexpr uint8 colourSpecCommand = 0x70;
constexpr uint8 luminanceCommand = 0x72;
constexpr uint8 saveProgramModeCommand = 0x73;
constexpr uint8 bootloaderStatusCommand = 0x74;
constexpr uint8 enterBootloaderCommand = 0x77;

/** Function bytes of command 13 (the control-change modes 0, 1, 2 are the pad's own mode). */
constexpr uint8 programChangeFunction = 0x03;
constexpr uint8 verticalFaderFunction = 0x05;
constexpr uint8 padOffFunction = 0x0D;
constexpr uint8 verticalBipolarFaderFunction = 0x0E;
constexpr uint8 horizontalFaderFunction = 0x0F;
constexpr uint8 horizontalBipolarFaderFunction = 0x10;
constexpr uint8 keyStrokeFunction = 0x11;

/** The eight bytes command 1A carries between the slot and the flags. The controller's firmware
    fixes them and checks nothing in them we know of; this is what the editor always sends. */
constexpr std::array<uint8, 8> modeFunctionField { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 };

/** One LED of command 70: type 3 is a colour of three 7-bit components, type 1 a flashing
    palette colour (r, then g), any other type a pulsing palette colour (r only). */
struct ColourSpec
{
    uint8 type;
    uint8 led;
    uint8 r;
    uint8 g;
    uint8 b;
};

/** Every builder answers a finished message. A build whose data would pass the limits of one
    message, or whose arguments are no 7-bit data bytes, is refused: it answers a SysEx with no
    body (see isBuilt), which no controller takes for a command. */
bool isBuilt (const juce::MidiMessage& message) noexcept;

juce::MidiMessage createMessage (uint8 command, uint8 value, bool request);
juce::MidiMessage createMessage (uint8 command, const uint8* data, uint16 length);
juce::MidiMessage createSysExMessage (uint8 command, const uint8* data, uint16 length);
/** The 7-in-8 packing: out needs room for SevenInEight::packedSize (length) bytes
    (sysex_to_data: unpackedSize); exactly the count returned is written. */
uint16 data_to_sysex (const uint8* in, uint8* out, uint16 length);
uint8 sysex_to_data (const uint8* in, uint8* out, uint8 length);

/** An ARGB colour as three 7-bit components: each 8-bit channel shifted right by one. */
std::array<uint8, 3> toSevenBitColour (uint32 argb) noexcept;

juce::MidiMessage ProductRequest();
juce::MidiMessage FirmwareUpdateStart (const uint8* data, int length);
juce::MidiMessage FirmwareUpdateContinue (const uint8* data, int length);
juce::MidiMessage FirmwareUpdateEnd (const uint8* data, int length);
juce::MidiMessage sendPadData (uint8 a, uint8 b, const uint8* data, int length);
juce::MidiMessage setMidiNote (uint8 slot, uint8 pad, uint8 note, uint8 octave, uint8 colourIndex);
juce::MidiMessage setKeyColor (uint8 slot, uint8 pad, uint32 argb);
juce::MidiMessage setKeyOff (uint8 slot, uint8 pad);
juce::MidiMessage setVerticalFaderData (uint8 slot, uint8 pad, uint8 channel, uint8 number);
juce::MidiMessage setVerticalBipolarFaderData (uint8 slot, uint8 pad, uint8 channel, uint8 number);
juce::MidiMessage setHorizontalFaderData (uint8 slot, uint8 pad, uint8 channel, uint8 number);
juce::MidiMessage setHorizontalBipolarFaderData (uint8 slot, uint8 pad, uint8 channel, uint8 number);
juce::MidiMessage setControlChange (uint8 slot, uint8 pad, uint8 functionType, uint8 channel, uint8 number, uint8 onValue);
juce::MidiMessage setProgramChange (uint8 slot, uint8 pad, uint8 channel, uint8 program);
juce::MidiMessage setKeyStroke (uint8 slot, uint8 pad, uint8 key, uint8 modifiers);
juce::MidiMessage setKeyOnColor (uint8 slot, uint8 pad, uint32 argb);
juce::MidiMessage resetPadData (uint8 slot);
juce::MidiMessage setModeFunction (uint8 slot, bool group1, bool group2);
juce::MidiMessage savePadData (uint8 slot);
juce::MidiMessage programMode (bool enter);
juce::MidiMessage setEachLedColor (const uint8* data, uint8 length);
juce::MidiMessage setLedColor (uint8 led, uint8 colourIndex);
juce::MidiMessage fillCol (uint8 column, uint8 colourIndex);
juce::MidiMessage fillRow (uint8 row, uint8 colourIndex);
juce::MidiMessage fillAll (uint8 colourIndex);
juce::MidiMessage flashLed (uint8 led, uint8 colourIndex);
juce::MidiMessage pluseLed (uint8 led, uint8 colourIndex);
juce::MidiMessage showASCII (uint8 colourIndex, const uint8* text, uint8 length, bool loop);
juce::MidiMessage sendColourSpec (const ColourSpec* specs, uint8 count);
juce::MidiMessage setLuminance (uint8 value);
juce::MidiMessage saveProgramMode (uint8 slot);
juce::MidiMessage BootLoaderStatus();
juce::MidiMessage RequestBootLoaderMode();

//==============================================================================
/** A body (between F0 and F7) from the Beluga: at least header and command, with the
    manufacturer and model bytes (byte 6 varies and is not looked at). */
bool isReply (const uint8* body, int size) noexcept;

/** The product information reply: exactly 14 bytes with command 00. */
bool isProductReply (const uint8* body, int size) noexcept;

/** Three bytes, most significant first. */
int readVersion (const uint8* bytes) noexcept;
} // namespace Solvane::Beluga
