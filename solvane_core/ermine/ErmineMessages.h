#pragma once

#include "sequencer/SequencerMessages.h"

namespace Solvane
{
namespace ErmineProtocolV010800
{
    /** What the Ermine's settings page reads or writes: a settings command, a knob parameter
        (command << 8 | column), a knob column's layer (0x590A + column), the channel-preset
        controls or the tempo display. */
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
        Audio_Effect_Filter = 0x2E,
        Audio_Effect_Resonance = 0x2F,
        Audio_Effect_Reverb = 0x30,
        Audio_Effect_Chorus = 0x31,
        Audio_Effect_Attack = 0x32,
        Audio_Effect_Release = 0x33,
        Audio_Effect_EQLow = 0x34,
        Audio_Effect_EQHigh = 0x35,
        Gate_Pitch_Output = 0x46,
        Gate_Gate_Output = 0x47,
        Gate_Pitch_ZeroVMidiNote = 0x4A,
        Gate_Pitch_OneVMidiNote = 0x4C,
        Gate_Pitch_NotePriority = 0x4D,
        Gate_Mod_Source = 0x4E,
        Gate_Mod_MaxVoltage = 0x4F,
        Gate_Pitch_Range = 0x50,
        UsbDetection = 0x51,
        LEDs_Luminosity = 0x57,
        InternalSound = 0x5D,
        Channel_Preset = 0x5E,
        SoundVolume = 0x5F,
        Mode_TrasportMode_Mode = 0x60,
        Stop_TrasportStop_MIDICh = 0x61,
        Rec_TrasportRec_MIDICh = 0x62,
        Play_TrasportPlay_MIDICh = 0x63,
        Stop_TrasportStop_CCnum = 0x64,
        Rec_TrasportRec_CCnum = 0x65,
        Play_TrasportPlay_CCnum = 0x66,
        Mode_TrasportMode_PlayPause = 0x67,
        Status_Status_SynchMode = 0x78,
        Program_CCBank = 0x7A,
        Sequence_PresetSaving = 0x7B,
        Sequence_PresetSavingMode = 0x7C,
        Program_KnobRespMode = 0x7E,

        Program_KnobCC = 0x5900,
        Program_KnobChannel = 0x5A00,
        Program_KnobRangeLow = 0x5B00,
        Program_KnobRangeHigh = 0x5C00,
        Program_KnobMode = 0x590A,
        Channel_PresetSequence = 0x5E01,
        Channel_PresetChannel = 0x5E02,
        Status_Status_BPM = 0x7004
    };
} // namespace ErmineProtocolV010800

/** The 55 settings commands in the order a sync reads and an update writes them. */
const std::vector<int>& getErmineGuiV010800_codes();

/** The Ermine's message builders, on its header 00 6A 3C 00 01 41 7F. */
namespace Ermine
{
    /** The Ermine's header and the sequencer builders on it. */
    const SequencerMessages& messages();

    juce::MidiMessage createMessage (unsigned char command, unsigned char value, bool request);
    juce::MidiMessage createMessage (unsigned char command, const unsigned char* data, int length);
    juce::MidiMessage createSysExMessage (unsigned char command, const unsigned char* data, int length);

    /** The shared 7-in-8 packing (SevenInEight): target needs SevenInEight::packedSize (length)
        bytes (unpacking: unpackedSize), exactly the count returned is written. */
    int data_to_sysex (const unsigned char* source, unsigned char* target, unsigned short count);
    unsigned char sysex_to_data (const unsigned char* source, unsigned char* target, unsigned char count);

    juce::MidiMessage ProductRequest();
    juce::MidiMessage RequestBootLoaderMode();
    juce::MidiMessage BootLoaderStatus (bool request);
    juce::MidiMessage FirmwareUpdateStart (const unsigned char* data, int length);
    juce::MidiMessage FirmwareUpdateContinue (const unsigned char* data, int length);
    juce::MidiMessage FirmwareUpdateEnd (const unsigned char* data, int length);
    juce::MidiMessage RestoreSettings (bool request);
    juce::MidiMessage RestoreFactory (bool request);
    juce::MidiMessage Store (bool request);

    /** Always the set form with the trailing 1 the controller expects. */
    juce::MidiMessage UsbDetection (unsigned char value);

    /** There is no tempo command: the controller reports its tempo itself. An empty SysEx. */
    juce::MidiMessage Status_Status_BPM (unsigned char value, bool request);

    /** Knob parameters: [bank, knob + offset, value]; always the set form. */
    juce::MidiMessage Program_KnobCC (unsigned char value, unsigned char bank, unsigned char knob, unsigned char offset);
    juce::MidiMessage Program_KnobChannel (unsigned char value, unsigned char bank, unsigned char knob, unsigned char offset);
    juce::MidiMessage Program_KnobRangeLow (unsigned char value, unsigned char bank, unsigned char knob, unsigned char offset);
    juce::MidiMessage Program_KnobRangeHigh (unsigned char value, unsigned char bank, unsigned char knob, unsigned char offset);

    /** A channel's sound preset: [scope, sequence, channel, program]. */
    juce::MidiMessage Channel_Preset (unsigned char program, unsigned char scope, unsigned char sequence, unsigned char channel);

    juce::MidiMessage SeqAddNote (unsigned char note, unsigned char step, unsigned char sequence, bool request);
    juce::MidiMessage SeqAddVelocity (unsigned char note, unsigned char step, unsigned char velocity, unsigned char sequence, bool request);
    juce::MidiMessage SeqDeleteNote (unsigned char step, unsigned char sequence, unsigned char note, bool request);
    juce::MidiMessage SeqLength (unsigned char length, unsigned char sequence, bool request);
    juce::MidiMessage SeqSwing (unsigned char swing, unsigned char sequence, bool request);
    juce::MidiMessage SeqGateLen (unsigned char gate, unsigned char sequence, bool request);
    juce::MidiMessage SeqNoteProp (unsigned char sequence, unsigned char step, unsigned char note, unsigned char attribute, bool request);
    juce::MidiMessage SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet, bool request);
    juce::MidiMessage SeqInfo (unsigned char sequence, unsigned char length, unsigned char gate, unsigned char swing, bool request);
    juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet, const unsigned char* data,
                                     size_t length, bool request);
    juce::MidiMessage EraseSequence (unsigned char sequence, bool request);

    // The settings builders: each the request or set form of its command.
#define SOLVANE_ERMINE_SETTING(name) juce::MidiMessage name (unsigned char value, bool request);
#include "ErmineSettingBuilders.inc"
#undef SOLVANE_ERMINE_SETTING
} // namespace Ermine
} // namespace Solvane
