/*
 * Builds the SysEx messages for the controller and recognises a Plover message by its header. Each
 * builder starts from a Body that already holds header and command, fills it from index 6 on, and
 * take turns the wanted length into a MidiMessage, to which JUCE adds F0 and F7. SysEx data bytes
 * must stay below 0x80, so wider values are split: encode16 for 16-bit settings, five bytes for
 * the firmware size, SevenInEight for blocks of data. The builders share no changing state and
 * send nothing themselves.
 */
#include "PloverMessages.h"
#include "common/SevenInEight.h"

#include <array>

namespace Solvane::Plover
{
namespace
{
    constexpr int bodyCapacity = 1024;

    /** A zero-filled body with the header and the command in place. */
    struct Body
    {
        explicit Body (juce::uint8 command)
        {
            // Several builders count a closing zero in their length without writing it, so they
            // rely on this fill.
            bytes.fill (0);
            std::copy (std::begin (header), std::end (header), bytes.begin());
            bytes[commandIndex] = command;
        }

        // The length counts from the first header byte. It is held between 6 and 1024, so the
        // command is always included and the copy stays inside the array.
        juce::MidiMessage take (int length) const
        {
            return juce::MidiMessage::createSysExMessage (bytes.data(), juce::jlimit (commandIndex + 1, bodyCapacity, length));
        }

        std::array<juce::uint8, bodyCapacity> bytes;
    };

    // A set is 9 bytes: five of header, command, address, value and a closing zero. A request
    // drops the value but keeps the zero, which makes 8.
    juce::MidiMessage addressed (juce::uint8 command, juce::uint8 address, juce::uint8 value, bool request)
    {
        Body b (command);
        b.bytes[6] = address;
        if (request)
            return b.take (8);
        b.bytes[7] = value;
        return b.take (9);
    }

    // The request has the same layout as in addressed; the set carries one byte more, hence 10.
    juce::MidiMessage twoValues (juce::uint8 command, juce::uint8 track, juce::uint8 flag, juce::uint8 value, bool request)
    {
        Body b (command);
        b.bytes[6] = track;
        if (request)
            return b.take (8);
        b.bytes[7] = flag;
        b.bytes[8] = value;
        return b.take (10);
    }

    // The encoded value takes indexes 7 to 9 and index 10 stays zero as the closing byte, so a set
    // is 11 long.
    juce::MidiMessage wide (juce::uint8 command, juce::uint8 control, juce::int16 value, bool request)
    {
        Body b (command);
        b.bytes[6] = control;
        if (request)
            return b.take (8);
        encode16 (value, b.bytes.data() + 7);
        return b.take (11);
    }

    // Header and command only, with no closing zero.
    juce::MidiMessage bare (juce::uint8 command) { return Body (command).take (6); }
} // namespace

//==============================================================================
int data_to_sysex (const juce::uint8* in, juce::uint8* out, juce::uint16 length)
{
    // The capacity passed on is computed from the input length, not measured from out, so the
    // caller must really provide that room.
    return SevenInEight::pack (in, length, out, SevenInEight::packedSize (length));
}

juce::uint8 sysex_to_data (const juce::uint8* in, juce::uint8* out, juce::uint8 length)
{
    // The count fits the return type: 255 packed bytes are 31 groups of 8 and one of 7, which give
    // 217 + 6 = 223.
    return (juce::uint8) SevenInEight::unpack (in, length, out, SevenInEight::unpackedSize (length));
}

// Bits 15 and 7 move into the flags because they would be the top bits of the two data bytes. 200
// is 0x00C8 and gives 02 00 48; -200 is 0xFF38 and gives 01 7F 38.
void encode16 (juce::int16 value, juce::uint8* out3)
{
    const auto v = (juce::uint16) value;
    out3[0] = (juce::uint8) (((v >> 15) & 1) | (((v >> 7) & 1) << 1));
    out3[1] = (juce::uint8) ((v >> 8) & 0x7F);
    out3[2] = (juce::uint8) (v & 0x7F);
}

// Undoes encode16: 01 7F 38 gives 0x8000 + 0x7F00 + 0x38 = 0xFF38, which is -200 once read as
// signed. The masks ignore bits that encode16 does not set.
juce::int16 decode16 (juce::uint8 flags, juce::uint8 hi7, juce::uint8 lo7)
{
    const auto v = (juce::uint16) (((flags & 1) << 15) | ((hi7 & 0x7F) << 8) | (((flags >> 1) & 1) << 7) | (lo7 & 0x7F));
    return (juce::int16) v;
}

//==============================================================================
juce::MidiMessage CreateMessage (juce::uint8 command, juce::uint8 value, bool request)
{
    Body b (command);
    if (request)
        return b.take (6);
    b.bytes[6] = value;
    return b.take (7);
}

// The data is copied unpacked, so bytes of 0x80 and above belong in CreateSysExMessage instead.
// With null data the length still counts and zeros go out.
juce::MidiMessage CreateMessage (juce::uint8 command, const juce::uint8* data, int length)
{
    Body b (command);
    // Leaves room for the 6 bytes in front and the closing zero: 1024 - 7 = 1017.
    length = juce::jlimit (0, bodyCapacity - 7, length);
    if (data != nullptr)
        std::copy (data, data + length, b.bytes.begin() + 6);
    return b.take (7 + length);
}

// A full firmware chunk of 128 bytes is 18 groups of 7 and 2 more, so it packs to 144 + 3 = 147
// bytes and the body is 153 long. At the limit, 890 bytes pack to 1016 + 2 = 1018, which fills the
// body exactly.
juce::MidiMessage CreateSysExMessage (juce::uint8 command, const juce::uint8* data, int length)
{
    Body b (command);
    // Beyond this the packed data would not fit the body.
    const auto count = (juce::uint16) juce::jmin (length & 0xFFFF, 890);
    // Without data the command goes out alone; this is how an empty firmware end is sent.
    if (data == nullptr || count == 0)
        return b.take (6);
    const int packed = SevenInEight::pack (data, count, b.bytes.data() + 6, bodyCapacity - 6);
    return b.take (6 + packed);
}

// When r is true, the value of these settings is ignored and the message stops after the command.
juce::MidiMessage Start_On (juce::uint8 v, bool r) { return CreateMessage (startOn, v, r); }
juce::MidiMessage OutputClock_Rate (juce::uint8 v, bool r) { return CreateMessage (outputClockRate, v, r); }
juce::MidiMessage InputClock_Rate (juce::uint8 v, bool r) { return CreateMessage (inputClockRate, v, r); }
juce::MidiMessage Foot_Switch1 (juce::uint8 v, bool r) { return CreateMessage (footSwitch1, v, r); }
juce::MidiMessage Foot_Switch2 (juce::uint8 v, bool r) { return CreateMessage (footSwitch2, v, r); }
juce::MidiMessage MIDI_Thru_Destination (juce::uint8 v, bool r) { return CreateMessage (thruDestination, v, r); }
juce::MidiMessage MIDI_Thru_Source (juce::uint8 v, bool r) { return CreateMessage (thruSource, v, r); }
juce::MidiMessage DeviceOperating_Mode (juce::uint8 v, bool r) { return CreateMessage (operatingMode, v, r); }
juce::MidiMessage Synchronization_Mode (juce::uint8 v, bool r) { return CreateMessage (synchronizationMode, v, r); }
juce::MidiMessage ClockOut_port (juce::uint8 v, bool r) { return CreateMessage (clockOutPort, v, r); }
juce::MidiMessage Scale_Message (juce::uint8 v, bool r) { return CreateMessage (scaleMessage, v, r); }
juce::MidiMessage Scale_Base (juce::uint8 v, bool r) { return CreateMessage (scaleBase, v, r); }
juce::MidiMessage Transpose_Enable (juce::uint8 v, bool r) { return CreateMessage (transposeEnable, v, r); }
juce::MidiMessage Trigger_Enable (juce::uint8 v, bool r) { return CreateMessage (triggerEnable, v, r); }
juce::MidiMessage Quantization_Mode (juce::uint8 v, bool r) { return CreateMessage (quantizationMode, v, r); }
juce::MidiMessage Quantization_Mixer (juce::uint8 v, bool r) { return CreateMessage (quantizationMixer, v, r); }
juce::MidiMessage MIDI_OutputPort (juce::uint8 v, bool r) { return CreateMessage (midiOutputPort, v, r); }
juce::MidiMessage Leds_Luminosity (juce::uint8 v, bool r) { return CreateMessage (ledsLuminosity, v, r); }
// The set form still carries a value byte, which is zero.
juce::MidiMessage Store (bool r) { return CreateMessage (store, 0, r); }

juce::MidiMessage Track_Mode (juce::uint8 t, juce::uint8 v, bool r) { return addressed (trackMode, t, v, r); }
juce::MidiMessage Track_Port (juce::uint8 t, juce::uint8 v, bool r) { return addressed (trackPort, t, v, r); }
juce::MidiMessage Track_Channel (juce::uint8 t, juce::uint8 v, bool r) { return addressed (trackChannel, t, v, r); }

juce::MidiMessage MIDI_ControlAlpha (juce::uint8 t, juce::uint8 f, juce::uint8 v, bool r) { return twoValues (controlAlpha, t, f, v, r); }
juce::MidiMessage MIDI_ControlBeta (juce::uint8 t, juce::uint8 f, juce::uint8 v, bool r) { return twoValues (controlBeta, t, f, v, r); }

juce::MidiMessage Controller_Type (juce::uint8 c, juce::int8 v, bool r) { return addressed (controllerType, c, (juce::uint8) v, r); }
juce::MidiMessage Controller_Channel (juce::uint8 c, juce::int8 v, bool r) { return addressed (controllerChannel, c, (juce::uint8) v, r); }
juce::MidiMessage Controller_Mode (juce::uint8 c, juce::int8 v, bool r) { return addressed (controllerMode, c, (juce::uint8) v, r); }
juce::MidiMessage Controller_Display (juce::uint8 c, juce::int8 v, bool r) { return addressed (controllerDisplay, c, (juce::uint8) v, r); }

juce::MidiMessage Controller_Parameter (juce::uint8 c, juce::int16 v, bool r) { return wide (controllerParameter, c, v, r); }
juce::MidiMessage Controller_Value_Min (juce::uint8 c, juce::int16 v, bool r) { return wide (controllerValueMin, c, v, r); }
juce::MidiMessage Controller_Value_Max (juce::uint8 c, juce::int16 v, bool r) { return wide (controllerValueMax, c, v, r); }
juce::MidiMessage Controller_Option (juce::uint8 c, juce::int16 v, bool r) { return wide (controllerOption, c, v, r); }

// One byte shorter than the request that addressed builds: 7 instead of 8.
juce::MidiMessage Controller_request (juce::uint8 command, juce::uint8 control)
{
    Body b (command);
    b.bytes[6] = control;
    return b.take (7);
}

//==============================================================================
juce::MidiMessage ProductRequest() { return bare (productInfo); }
juce::MidiMessage BootLoaderStatus() { return bare (bootloaderStatus); }
juce::MidiMessage RequestBootLoaderMode() { return bare (requestBootloader); }
juce::MidiMessage RestartDeviceOnUpdate() { return bare (restartOnUpdate); }

// The top bit of each of the four size bytes is gathered in index 6, the most significant byte's
// in bit 0. 100000 is 0x000186A0: the top bits of 86 and A0 give 0C, followed by 00 01 06 20.
juce::MidiMessage SendFirmwareFileSize (juce::uint32 s)
{
    Body b (firmwareSize);
    b.bytes[6] = (juce::uint8) (((s >> 31) & 1) | (((s >> 23) & 1) << 1) | (((s >> 15) & 1) << 2) | (((s >> 7) & 1) << 3));
    b.bytes[7] = (juce::uint8) ((s >> 24) & 0x7F);
    b.bytes[8] = (juce::uint8) ((s >> 16) & 0x7F);
    b.bytes[9] = (juce::uint8) ((s >> 8) & 0x7F);
    b.bytes[10] = (juce::uint8) (s & 0x7F);
    return b.take (11);
}

// These three differ only in the command byte, which tells the first, middle and last chunk apart;
// the data is packed alike.
juce::MidiMessage FirmwareUpdateStart (const juce::uint8* d, int n) { return CreateSysExMessage (firmwareStart, d, n); }
juce::MidiMessage FirmwareUpdateContinue (const juce::uint8* d, int n) { return CreateSysExMessage (firmwareContinue, d, n); }
juce::MidiMessage FirmwareUpdateEnd (const juce::uint8* d, int n) { return CreateSysExMessage (firmwareEnd, d, n); }

juce::MidiMessage Trackloom_PlayState() { return bare (trackloomPlayState); }
juce::MidiMessage SendTrackloomPageMode() { return bare (trackloomPageMode); }
juce::MidiMessage SendControllerPageMode() { return bare (controllerPageMode); }
juce::MidiMessage ExportCurrentPreset (juce::uint8) { return bare (exportCurrentPreset); }
juce::MidiMessage ExportCurrentPage (juce::uint8) { return bare (exportCurrentPage); }
juce::MidiMessage ExportAllPreset (juce::uint8) { return bare (exportAllPreset); }
juce::MidiMessage ExportGlobalData (juce::uint8) { return bare (exportGlobalData); }
// Unlike the factory reset, the erase commands carry no guard bytes: the command byte alone asks
// for the erase.
juce::MidiMessage EarseAllPages() { return bare (eraseAllPages); }
juce::MidiMessage EarseGlobalData() { return bare (eraseGlobalData); }
juce::MidiMessage EarseAllPreset() { return bare (eraseAllPreset); }

// The guard fills indexes 6 to 8 and index 9 stays zero, hence the length of 10.
juce::MidiMessage SendFactoryReset_Request()
{
    Body b (factoryReset);
    std::copy (std::begin (factoryResetGuard), std::end (factoryResetGuard), b.bytes.begin() + 6);
    return b.take (10);
}

// Expects the body without the leading F0. The size is tested before any byte is read, and a match
// means that index 5 holds a command. Index 3 is not compared, so a message may differ from the
// header there.
bool isPloverMessage (const juce::uint8* body, int size) noexcept
{
    return body != nullptr && size > commandIndex && body[0] == header[0] && body[1] == header[1] && body[2] == header[2]
           && body[4] == header[4];
}
} // namespace Solvane::Plover
