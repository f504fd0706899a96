#pragma once

#include "sequencer/SequencerMessages.h"

namespace Solvane
{
namespace MartenProtocolV010400
{
    /** What the Marten's settings page reads or writes: a settings command, a knob parameter
        (command << 8 | row), a knob row's mode (0x590A + row) or the tempo display. */
    enum DeviceSettingsMidiCmd : int
    {
        MIDIChannelSettings_Settings_InChannel = 0x07,
        MIDIChannelSettings_Settings_Thru = 0x08,
        SustainPedal_SustainPedal_Mode = 0x09,
        SustainPedal_SustainPedal_User = 0x0A,
        HoldSwitch_HoldSwitch_Mode = 0x0E,
        HoldSwitch_HoldSwitch_Function = 0x0F,
        SustainPedal_SustainPedal_Function = 0x10,
        Mod_SMod_MIDICh = 0x13,
        Mod_SMod_CCNum = 0x14,
        Pitch_Pitch_Pitch = 0x15,
        MIDIChannelSettings_Settings_OutChannel = 0x16,
        Velocity_Velocity_Curve = 0x19,
        AfterTouch_AfterTouch_Curve = 0x1A,
        Clock_Clock_Mode = 0x20,
        Transposition_Transposition_InputChannel = 0x21,
        TapTempo_TapTempo_Count = 0x22,
        Clock_Clock_Start = 0x23,
        Play_Transposition_NextSeq = 0x24,
        Status_Status_ArmtoStart = 0x25,
        Transposition_Transposition_Latch = 0x26,
        Transposition_Transposition_InputPort = 0x27,
        Velocity_Velocity_Value = 0x29,
        Velocity_Velocity_Fixedvalue = 0x2A,
        Transposition_Transposition_CenterPitch = 0x2B,
        Sequencer_Sequencer_RandomMode = 0x2C,
        Gate_Pitch_Output = 0x46,
        Gate_Gate_Output = 0x47,
        Gate_Pitch_ZeroVMidiNote = 0x4A,
        Gate_Pitch_OneVMidiNote = 0x4C,
        Gate_Pitch_NotePriority = 0x4D,
        Gate_Mod_Source = 0x4E,
        Gate_Mod_MaxVoltage = 0x4F,
        Gate_Pitch_Range = 0x50,
        LEDs_Luminosity = 0x57,
        Mode_TrasportMode_Mode = 0x60,
        Stop_TrasportStop_MIDICh = 0x61,
        Rec_TrasportRec_MIDICh = 0x62,
        Play_TrasportPlay_MIDICh = 0x63,
        Stop_TrasportStop_CCnum = 0x64,
        Rec_TrasportRec_CCnum = 0x65,
        Play_TrasportPlay_CCnum = 0x66,
        Mode_TrasportMode_PlayPause = 0x67,
        Status_Status_SynchMode = 0x78,

        Program_KnobCC = 0x5900,
        Program_KnobChannel = 0x5A00,
        Program_KnobRangeLow = 0x5B00,
        Program_KnobRangeHigh = 0x5C00,
        Program_KnobMode = 0x590A,
        Status_Status_BPM = 0x7004
    };
} // namespace MartenProtocolV010400

/** The Marten's message builders, on its header 00 6A 3C 00 01 40 7F. */
namespace MARTEN
{
    /** The Marten's header and the sequencer builders on it. */
    const SequencerMessages& messages();

    juce::MidiMessage createMessage (unsigned char command, unsigned char value, bool request);
    juce::MidiMessage createMessage (unsigned char command, const unsigned char* data, int length);
    juce::MidiMessage createSysExMessage (unsigned char command, const unsigned char* data, int length);

    /** The shared 7-in-8 packing (SevenInEight): target needs SevenInEight::packedSize (length)
        bytes (unpacking: unpackedSize), exactly the count returned is written. */
    int data_to_sysex (const unsigned char* source, unsigned char* target, unsigned short length);
    unsigned char sysex_to_data (const unsigned char* source, unsigned char* target, unsigned char length);

    juce::MidiMessage ProductRequest();
    juce::MidiMessage RequestBootLoaderMode();
    juce::MidiMessage BootLoaderStatus (bool request);
    juce::MidiMessage FirmwareUpdateStart (const unsigned char* data, int length);
    juce::MidiMessage FirmwareUpdateContinue (const unsigned char* data, int length);
    juce::MidiMessage FirmwareUpdateEnd (const unsigned char* data, int length);
    juce::MidiMessage RestoreSettings (bool request);
    juce::MidiMessage RestoreFactory (bool request);
    juce::MidiMessage Store (bool request);

    /** There is no tempo command: the controller reports its tempo itself. An empty SysEx. */
    juce::MidiMessage Status_Status_BPM (unsigned char value, bool request);

    juce::MidiMessage Program_KnobCC (unsigned char value, unsigned char knob, unsigned char layer, bool request);
    juce::MidiMessage Program_KnobChannel (unsigned char value, unsigned char knob, unsigned char layer, bool request);
    juce::MidiMessage Program_KnobRangeLow (unsigned char value, unsigned char knob, unsigned char layer, bool request);
    juce::MidiMessage Program_KnobRangeHigh (unsigned char value, unsigned char knob, unsigned char layer, bool request);

    juce::MidiMessage SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request);
    juce::MidiMessage SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity, unsigned char sequence, bool request);
    juce::MidiMessage SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request);
    juce::MidiMessage SeqLength (unsigned char value, unsigned char sequence, bool request);
    juce::MidiMessage SeqSwing (unsigned char value, unsigned char sequence, bool request);
    juce::MidiMessage SeqGateLen (unsigned char value, unsigned char sequence, bool request);
    juce::MidiMessage SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note, unsigned char attribute, bool request);
    juce::MidiMessage SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet, bool request);
    juce::MidiMessage SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate, unsigned char swing, bool request);
    juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet, const unsigned char* noteBytes,
                                     int count, bool request);
    juce::MidiMessage EraseSequence (unsigned char sequence, bool request);

    // The settings builders: each the request or set form of its command.
#define SOLVANE_MARTEN_SETTING(name) juce::MidiMessage name (unsigned char value, bool request);
#include "MartenSettingBuilders.inc"
#undef SOLVANE_MARTEN_SETTING
} // namespace MARTEN
} // namespace Solvane
