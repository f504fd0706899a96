#pragma once

#include "compact/CompactMidiHandler.h"
#include "sequencer/SequencerDeviceMidiHandler.h"

namespace Knobwerk
{
/**
    Builds every message sent to the Wren: header 00 6A 3C 7F 40, the command, then the
    payload. The compact models' single-value, product, store, bootloader and firmware builders
    and the sequencer family's note, sequence and step builders serve it on that header; what is
    its own are the settings' names, the knob slots, the channel preset and the restore and erase
    commands. Every payload byte is masked to seven bits: a byte with bit 7 set would end the
    SysEx message on the wire.
*/
class WrenDeviceMidiHandlerV010000 : public CompactDeviceMidiHandler<WrenDeviceMidiHandlerV010000>,
                                     public Solvane::SequencerDeviceMidiHandler<WrenDeviceMidiHandlerV010000>
{
public:
    /** Maker's identifier, the fixed byte and the Wren's model byte. */
    static constexpr unsigned char base_msg[5] = { 0x00, 0x6A, 0x3C, 0x7F, 0x40 };

    /** The sequencer family's builders on the Wren's header; its erase carries a 00 after the sequence. */
    static const Solvane::SequencerMessages& messages();

    /** Bytes of firmware one firmware message carries (packed into 256). */
    static constexpr int firmwareChunkSize = 224;

    /** The Wren's own message: a channel's sound preset. The knob, sequence, erase and restore commands are
        the sequencer family's (SequencerMessages). */
    static constexpr unsigned char channelPresetCommand = 0x5E;

    //==============================================================================
    // One builder per single-value parameter, named after the widget that shows it.
   #define SOLVANE_WREN_PARAMETER_BUILDER(name, command) \
    static juce::MidiMessage name (unsigned char value, bool request) { return CreateMessage (command, value, request); }

    SOLVANE_WREN_PARAMETER_BUILDER (MIDIChannelSettings_Settings_InChannel, 0x07)
    SOLVANE_WREN_PARAMETER_BUILDER (MIDIChannelSettings_Settings_Thru, 0x08)
    SOLVANE_WREN_PARAMETER_BUILDER (SustainPedal_SustainPedal_Mode, 0x09)
    SOLVANE_WREN_PARAMETER_BUILDER (SustainPedal_SustainPedal_User, 0x0A)
    SOLVANE_WREN_PARAMETER_BUILDER (HoldSwitch_HoldSwitch_Mode, 0x0E)
    SOLVANE_WREN_PARAMETER_BUILDER (HoldSwitch_HoldSwitch_Function, 0x0F)
    SOLVANE_WREN_PARAMETER_BUILDER (SustainPedal_SustainPedal_Function, 0x10)
    SOLVANE_WREN_PARAMETER_BUILDER (Mod_SMod_MIDICh, 0x13)
    SOLVANE_WREN_PARAMETER_BUILDER (Mod_SMod_CCNum, 0x14)
    SOLVANE_WREN_PARAMETER_BUILDER (Pitch_Pitch_Pitch, 0x15)
    SOLVANE_WREN_PARAMETER_BUILDER (MIDIChannelSettings_Settings_OutChannel, 0x16)
    SOLVANE_WREN_PARAMETER_BUILDER (Velocity_Velocity_Curve, 0x19)
    SOLVANE_WREN_PARAMETER_BUILDER (AfterTouch_AfterTouch_Curve, 0x1A)
    SOLVANE_WREN_PARAMETER_BUILDER (Clock_Clock_Mode, 0x20)
    SOLVANE_WREN_PARAMETER_BUILDER (Transposition_Transposition_InputChannel, 0x21)
    SOLVANE_WREN_PARAMETER_BUILDER (TapTempo_TapTempo_Count, 0x22)
    SOLVANE_WREN_PARAMETER_BUILDER (Clock_Clock_Start, 0x23)
    SOLVANE_WREN_PARAMETER_BUILDER (Play_Transposition_NextSeq, 0x24)
    SOLVANE_WREN_PARAMETER_BUILDER (Status_Status_ArmtoStart, 0x25)
    SOLVANE_WREN_PARAMETER_BUILDER (Transposition_Transposition_Latch, 0x26)
    SOLVANE_WREN_PARAMETER_BUILDER (Transposition_Transposition_InputPort, 0x27)
    SOLVANE_WREN_PARAMETER_BUILDER (Velocity_Velocity_Value, 0x29)
    SOLVANE_WREN_PARAMETER_BUILDER (Velocity_Velocity_Fixedvalue, 0x2A)
    SOLVANE_WREN_PARAMETER_BUILDER (Transposition_Transposition_CenterPitch, 0x2B)
    SOLVANE_WREN_PARAMETER_BUILDER (Sequencer_Sequencer_RandomMode, 0x2C)
    SOLVANE_WREN_PARAMETER_BUILDER (Audio_Effect_Filter, 0x2E)
    SOLVANE_WREN_PARAMETER_BUILDER (Audio_Effect_Resonance, 0x2F)
    SOLVANE_WREN_PARAMETER_BUILDER (Audio_Effect_Reverb, 0x30)
    SOLVANE_WREN_PARAMETER_BUILDER (Audio_Effect_Chorus, 0x31)
    SOLVANE_WREN_PARAMETER_BUILDER (Audio_Effect_Attack, 0x32)
    SOLVANE_WREN_PARAMETER_BUILDER (Audio_Effect_Release, 0x33)
    SOLVANE_WREN_PARAMETER_BUILDER (Audio_Effect_EQLow, 0x34)
    SOLVANE_WREN_PARAMETER_BUILDER (Audio_Effect_EQHigh, 0x35)
    SOLVANE_WREN_PARAMETER_BUILDER (Gate_Pitch_Output, 0x46)
    SOLVANE_WREN_PARAMETER_BUILDER (Gate_Gate_Output, 0x47)
    SOLVANE_WREN_PARAMETER_BUILDER (Gate_Pitch_ZeroVMidiNote, 0x4C)
    SOLVANE_WREN_PARAMETER_BUILDER (Gate_Pitch_NotePriority, 0x4D)
    SOLVANE_WREN_PARAMETER_BUILDER (Gate_Mod_Source, 0x4E)
    SOLVANE_WREN_PARAMETER_BUILDER (Gate_Mod_MaxVoltage, 0x4F)
    SOLVANE_WREN_PARAMETER_BUILDER (Gate_Pitch_Range, 0x50)
    SOLVANE_WREN_PARAMETER_BUILDER (LEDs_Luminosity, 0x57)
    SOLVANE_WREN_PARAMETER_BUILDER (InternalSound, 0x5D)
    SOLVANE_WREN_PARAMETER_BUILDER (SoundVolume, 0x5F)
    SOLVANE_WREN_PARAMETER_BUILDER (Mode_TrasportMode_Mode, 0x60)
    SOLVANE_WREN_PARAMETER_BUILDER (Stop_TrasportStop_MIDICh, 0x61)
    SOLVANE_WREN_PARAMETER_BUILDER (Rec_TrasportRec_MIDICh, 0x62)
    SOLVANE_WREN_PARAMETER_BUILDER (Play_TrasportPlay_MIDICh, 0x63)
    SOLVANE_WREN_PARAMETER_BUILDER (Stop_TrasportStop_CCnum, 0x64)
    SOLVANE_WREN_PARAMETER_BUILDER (Rec_TrasportRec_CCnum, 0x65)
    SOLVANE_WREN_PARAMETER_BUILDER (Play_TrasportPlay_CCnum, 0x66)
    SOLVANE_WREN_PARAMETER_BUILDER (Mode_TrasportMode_PlayPause, 0x67)
    SOLVANE_WREN_PARAMETER_BUILDER (Status_Status_SynchMode, 0x78)
    SOLVANE_WREN_PARAMETER_BUILDER (Program_CCBank, 0x7A)
    SOLVANE_WREN_PARAMETER_BUILDER (Sequence_PresetSaving, 0x7B)
    SOLVANE_WREN_PARAMETER_BUILDER (Sequence_PresetSavingMode, 0x7C)
    SOLVANE_WREN_PARAMETER_BUILDER (Program_KnobRespMode, 0x7E)

   #undef SOLVANE_WREN_PARAMETER_BUILDER

    /** The tempo has no message of its own: an empty message whatever the arguments. */
    static juce::MidiMessage Status_Status_BPM (unsigned char, bool) { return {}; }

    //==============================================================================
    // Programmable knobs: slot = mode offset (0 Normal, 4 Shifted) + knob (0 to 3). Always the write form.
    static juce::MidiMessage Program_KnobCC (unsigned char value, unsigned char modeOffset, unsigned char knob, bool request);
    static juce::MidiMessage Program_KnobChannel (unsigned char value, unsigned char modeOffset, unsigned char knob, bool request);
    static juce::MidiMessage Program_KnobRangeLow (unsigned char value, unsigned char modeOffset, unsigned char knob, bool request);
    static juce::MidiMessage Program_KnobRangeHigh (unsigned char value, unsigned char modeOffset, unsigned char knob, bool request);

    /** A knob parameter of one slot: the request form (command, slot) or the write form (command, slot, value). */
    static juce::MidiMessage knobMessage (unsigned char command, unsigned char slot, unsigned char value, bool request);

    /** The program a channel plays, for every sequence (scope 0) or one (scope 1); on the wire
        scope, sequence, channel, program. Always the write form. */
    static juce::MidiMessage Channel_Preset (unsigned char program, unsigned char scope, unsigned char sequence,
                                             unsigned char channel, bool request);

    //==============================================================================
    /** The write form carries a 00 after the sequence; the request form is the command alone. */
    static juce::MidiMessage EraseSequence (unsigned char sequence, bool request);
    static juce::MidiMessage RestoreSettings (bool request);
    static juce::MidiMessage RestoreFactory (bool request);
};
} // namespace Knobwerk
