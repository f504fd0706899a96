#pragma once

#include "compact/CompactMidiHandler.h"

namespace Knobwerk
{
/**
    Builds the messages sent to the Dunlin; the framing and the 7-in-8 packing are
    the compact models' shared ones (CompactDeviceMidiHandler), on the Dunlin's
    header. Each builder assembles its bytes in a buffer of its own, so builders may
    run on any thread.
*/
class DunlinDeviceMidiHandlerV010000 : public CompactDeviceMidiHandler<DunlinDeviceMidiHandlerV010000>
{
public:
    /** Maker's identifier and the two model bytes that open every Dunlin message body. */
    static constexpr unsigned char base_msg[5] = { 0x00, 0x6A, 0x3C, 0x7F, 0x48 };

    /** Bytes of firmware carried by one firmware message (16 groups of 7). */
    static constexpr int firmwareChunkSize = 112;

    //==============================================================================
    // One builder per settings parameter, named after the panel element that shows it.
   #define SOLVANE_DUNLIN_PARAMETER_BUILDER(name, command) \
    static juce::MidiMessage name (unsigned char value, bool request) { return CreateMessage (command, value, request); }

    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_1, 0x10)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_2, 0x11)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_3, 0x12)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_4, 0x13)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_5, 0x14)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_6, 0x15)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_7, 0x16)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_8, 0x17)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_1, 0x20)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_2, 0x21)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_3, 0x22)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_4, 0x23)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_5, 0x24)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_6, 0x25)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_7, 0x26)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_8, 0x27)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_1, 0x30)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_2, 0x31)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_3, 0x32)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_4, 0x33)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_5, 0x34)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_6, 0x35)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_7, 0x36)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_8, 0x37)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (keyBoard_panel_CHA_out_A_out, 0x41)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (keyBoard_panel_CHB_out_B_out, 0x42)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (keyBoard_panel_CHC_out_C_out, 0x43)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (keyBoard_panel_keybed_kv, 0x44)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (rowCSettings_rowc_settings_mode_RowCMode, 0x45)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (rowCSettings_rowc_settings_cc_num_CCNum, 0x46)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (midiSettings_midiSettings_ch_A_midi_channel, 0x47)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (midiSettings_midiSettings_ch_C_midi_channel, 0x48)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (midiSettings_midiSettings_ch_A_midi_channel_source, 0x49)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (otherSettings_otherSettings_TrigLevelMode, 0x50)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (otherSettings_otherSettings_Scale, 0x51)

   #undef SOLVANE_DUNLIN_PARAMETER_BUILDER
};
} // namespace Knobwerk
