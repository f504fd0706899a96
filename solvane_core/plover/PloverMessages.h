#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Solvane::Plover
{
/** The five bytes that start every Plover message body. */
inline constexpr juce::uint8 header[] = { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
inline constexpr int headerSize = 5;
inline constexpr int commandIndex = 5;

/** The bytes that guard the factory-reset command, so that no stray message resets the controller. */
inline constexpr juce::uint8 factoryResetGuard[3] = { 0x52, 0x53, 0x54 };

// Command bytes.
enum Command : juce::uint8
{
    productInfo = 0x00,
    firmwareStart = 0x01,
    firmwareContinue = 0x02,
    firmwareEnd = 0x03,
    presetData = 0x04,
    firmwareSize = 0x05,
    exportGlobalData = 0x06,
    exportCurrentPreset = 0x07,
    exportCurrentPage = 0x08,
    exportAllPreset = 0x09,
    trackloomPageMode = 0x0B,
    controllerPageMode = 0x0C,
    restartOnUpdate = 0x0D,
    eraseGlobalData = 0x10,
    eraseAllPages = 0x12,
    eraseAllPreset = 0x15,
    trackloomPlayState = 0x16,
    startOn = 0x17,
    outputClockRate = 0x18,
    inputClockRate = 0x19,
    footSwitch1 = 0x1B,
    footSwitch2 = 0x1C,
    thruDestination = 0x1D,
    thruSource = 0x1E,
    operatingMode = 0x1F,
    synchronizationMode = 0x20,
    clockOutPort = 0x21,
    scaleMessage = 0x23,
    scaleBase = 0x24,
    transposeEnable = 0x25,
    triggerEnable = 0x26,
    quantizationMode = 0x27,
    quantizationMixer = 0x28,
    trackMode = 0x29,
    trackPort = 0x2A,
    trackChannel = 0x2B,
    controlAlpha = 0x2C,
    controlBeta = 0x2D,
    midiOutputPort = 0x30,
    controllerType = 0x31,
    controllerChannel = 0x32,
    controllerParameter = 0x33,
    controllerValueMin = 0x34,
    controllerValueMax = 0x35,
    controllerMode = 0x36,
    controllerOption = 0x37,
    controllerDisplay = 0x38,
    ledsLuminosity = 0x40,
    store = 0x72,
    bootloaderStatus = 0x74,
    requestBootloader = 0x77,
    factoryReset = 0x7A
};

//==============================================================================
/** request: [header, command]; otherwise [header, command, value]. */
juce::MidiMessage CreateMessage (juce::uint8 command, juce::uint8 value, bool request);
/** [header, command, data..., 0]; length from 0 to 1017. */
juce::MidiMessage CreateMessage (juce::uint8 command, const juce::uint8* data, int length);
/** [header, command, data packed 7 in 8]; the low 16 bits of the length count. */
juce::MidiMessage CreateSysExMessage (juce::uint8 command, const juce::uint8* data, int length);

/** The shared 7-in-8 packing (SevenInEight): out needs SevenInEight::packedSize (length) bytes,
    exactly that many are written and returned. */
int data_to_sysex (const juce::uint8* in, juce::uint8* out, juce::uint16 length);
/** Unpacks up to 255 packed bytes into SevenInEight::unpackedSize (length) bytes; returns their number. */
juce::uint8 sysex_to_data (const juce::uint8* in, juce::uint8* out, juce::uint8 length);

/** The flags, hi7 and lo7 bytes of a signed 16-bit value, and back. */
void encode16 (juce::int16 value, juce::uint8* out3);
juce::int16 decode16 (juce::uint8 flags, juce::uint8 hi7, juce::uint8 lo7);

//==============================================================================
// Settings with one value.
juce::MidiMessage Start_On (juce::uint8 value, bool request);
juce::MidiMessage OutputClock_Rate (juce::uint8 value, bool request);
juce::MidiMessage InputClock_Rate (juce::uint8 value, bool request);
juce::MidiMessage Foot_Switch1 (juce::uint8 value, bool request);
juce::MidiMessage Foot_Switch2 (juce::uint8 value, bool request);
juce::MidiMessage MIDI_Thru_Destination (juce::uint8 value, bool request);
juce::MidiMessage MIDI_Thru_Source (juce::uint8 value, bool request);
juce::MidiMessage DeviceOperating_Mode (juce::uint8 value, bool request);
juce::MidiMessage Synchronization_Mode (juce::uint8 value, bool request);
juce::MidiMessage ClockOut_port (juce::uint8 value, bool request);
juce::MidiMessage Scale_Message (juce::uint8 value, bool request);
juce::MidiMessage Scale_Base (juce::uint8 value, bool request);
juce::MidiMessage Transpose_Enable (juce::uint8 value, bool request);
juce::MidiMessage Trigger_Enable (juce::uint8 value, bool request);
juce::MidiMessage Quantization_Mode (juce::uint8 value, bool request);
juce::MidiMessage Quantization_Mixer (juce::uint8 value, bool request);
juce::MidiMessage MIDI_OutputPort (juce::uint8 value, bool request);
juce::MidiMessage Leds_Luminosity (juce::uint8 value, bool request);
juce::MidiMessage Store (bool request);

// Track settings: request [command, track, 0]; set [command, track, value, 0].
juce::MidiMessage Track_Mode (juce::uint8 track, juce::uint8 value, bool request);
juce::MidiMessage Track_Port (juce::uint8 track, juce::uint8 value, bool request);
juce::MidiMessage Track_Channel (juce::uint8 track, juce::uint8 value, bool request);

// Request [command, track, 0]; set [command, track, flag, value, 0].
juce::MidiMessage MIDI_ControlAlpha (juce::uint8 track, juce::uint8 flag, juce::uint8 value, bool request);
juce::MidiMessage MIDI_ControlBeta (juce::uint8 track, juce::uint8 flag, juce::uint8 value, bool request);

// Per-control settings: request [command, control, 0]; set [command, control, value, 0].
juce::MidiMessage Controller_Type (juce::uint8 control, juce::int8 value, bool request);
juce::MidiMessage Controller_Channel (juce::uint8 control, juce::int8 value, bool request);
juce::MidiMessage Controller_Mode (juce::uint8 control, juce::int8 value, bool request);
juce::MidiMessage Controller_Display (juce::uint8 control, juce::int8 value, bool request);

// Per-control 16-bit settings: set [command, control, flags, hi7, lo7, 0].
juce::MidiMessage Controller_Parameter (juce::uint8 control, juce::int16 value, bool request);
juce::MidiMessage Controller_Value_Min (juce::uint8 control, juce::int16 value, bool request);
juce::MidiMessage Controller_Value_Max (juce::uint8 control, juce::int16 value, bool request);
juce::MidiMessage Controller_Option (juce::uint8 control, juce::int16 value, bool request);

/** The short request of an addressed command: [command, control], no trailing zero. */
juce::MidiMessage Controller_request (juce::uint8 command, juce::uint8 control);

//==============================================================================
juce::MidiMessage ProductRequest();
juce::MidiMessage BootLoaderStatus();
juce::MidiMessage RequestBootLoaderMode();
juce::MidiMessage RestartDeviceOnUpdate();
juce::MidiMessage SendFirmwareFileSize (juce::uint32 size);
juce::MidiMessage FirmwareUpdateStart (const juce::uint8* data, int length);
juce::MidiMessage FirmwareUpdateContinue (const juce::uint8* data, int length);
juce::MidiMessage FirmwareUpdateEnd (const juce::uint8* data, int length);
juce::MidiMessage Trackloom_PlayState();
juce::MidiMessage SendTrackloomPageMode();
juce::MidiMessage SendControllerPageMode();
juce::MidiMessage ExportCurrentPreset (juce::uint8 unused = 0);
juce::MidiMessage ExportCurrentPage (juce::uint8 unused = 0);
juce::MidiMessage ExportAllPreset (juce::uint8 unused = 0);
juce::MidiMessage ExportGlobalData (juce::uint8 unused = 0);
juce::MidiMessage EarseAllPages();
juce::MidiMessage EarseGlobalData();
juce::MidiMessage EarseAllPreset();
juce::MidiMessage SendFactoryReset_Request();

//==============================================================================
/** True for a message whose body starts 00 6A 3C ?? 64 and carries a command byte. */
bool isPloverMessage (const juce::uint8* body, int size) noexcept;
} // namespace Solvane::Plover
