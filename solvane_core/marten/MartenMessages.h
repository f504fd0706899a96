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
#include "sequencer/SequencerSettingCommands.inc"
    };
} // namespace MartenProtocolV010400

/** The Marten's message builders, on its header 00 6A 3C 00 01 40 7F. */
namespace MARTEN
{
    /** The Marten's header and the sequencer builders on it. */
    const SequencerMessages& messages();

#include "sequencer/SequencerBuilderDeclarations.inc"

    /** There is no tempo command: the controller reports its tempo itself. An empty SysEx. */
    juce::MidiMessage Status_Status_BPM (unsigned char value, bool request);

    juce::MidiMessage Program_KnobCC (unsigned char value, unsigned char knob, unsigned char layer, bool request);
    juce::MidiMessage Program_KnobChannel (unsigned char value, unsigned char knob, unsigned char layer, bool request);
    juce::MidiMessage Program_KnobRangeLow (unsigned char value, unsigned char knob, unsigned char layer, bool request);
    juce::MidiMessage Program_KnobRangeHigh (unsigned char value, unsigned char knob, unsigned char layer, bool request);

    juce::MidiMessage SeqGetSetById (unsigned char sequence, unsigned char step, unsigned char ratchet, const unsigned char* noteBytes,
                                     int count, bool request);

    // The settings builders: each the request or set form of its command.
#define SOLVANE_MARTEN_SETTING(name) juce::MidiMessage name (unsigned char value, bool request);
#include "MartenSettingBuilders.inc"
#undef SOLVANE_MARTEN_SETTING
} // namespace MARTEN
} // namespace Solvane
