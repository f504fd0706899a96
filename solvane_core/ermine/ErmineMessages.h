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
#include "sequencer/SequencerSettingCommands.inc"

        Audio_Effect_Filter = 0x2E,
        Audio_Effect_Resonance = 0x2F,
        Audio_Effect_Reverb = 0x30,
        Audio_Effect_Chorus = 0x31,
        Audio_Effect_Attack = 0x32,
        Audio_Effect_Release = 0x33,
        Audio_Effect_EQLow = 0x34,
        Audio_Effect_EQHigh = 0x35,
        UsbDetection = 0x51,
        InternalSound = 0x5D,
        Channel_Preset = 0x5E,
        SoundVolume = 0x5F,
        Program_CCBank = 0x7A,
        Sequence_PresetSaving = 0x7B,
        Sequence_PresetSavingMode = 0x7C,
        Program_KnobRespMode = 0x7E,
        Channel_PresetSequence = 0x5E01,
        Channel_PresetChannel = 0x5E02,
    };
} // namespace ErmineProtocolV010800

/** The 55 settings commands in the order a sync reads and an update writes them. */
const std::vector<int>& getErmineGuiV010800_codes();

/** The Ermine's message builders, on its header 00 6A 3C 00 01 41 7F. */
namespace Ermine
{
    /** The Ermine's header and the sequencer builders on it. */
    const SequencerMessages& messages();

#include "sequencer/SequencerBuilderDeclarations.inc"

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

    juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet, const unsigned char* data,
                                     size_t length, bool request);

    // The settings builders: each the request or set form of its command.
#define SOLVANE_ERMINE_SETTING(name) juce::MidiMessage name (unsigned char value, bool request);
#include "ErmineSettingBuilders.inc"
#undef SOLVANE_ERMINE_SETTING
} // namespace Ermine
} // namespace Solvane
