#pragma once

#include "compact/CompactMidiHandler.h"

namespace Knobwerk
{
/**
    Builds the messages sent to the Petrel on the compact models' shared framing and
    7-in-8 packing (CompactDeviceMidiHandler), with the Petrel's header. Each builder
    assembles its bytes in a buffer of its own, so builders may run on any thread.
*/
class PetrelDeviceMidiHandlerV010000 : public CompactDeviceMidiHandler<PetrelDeviceMidiHandlerV010000>
{
public:
    /** Maker's identifier and the two model bytes that open every Petrel message body. */
    static constexpr unsigned char base_msg[5] = { 0x00, 0x6A, 0x3C, 0x7F, 0x47 };

    /** Bytes of firmware carried by one firmware message (8 groups of 7). */
    static constexpr int firmwareChunkSize = 56;

    //==============================================================================
    // One builder per parameter, named after the panel element that shows it.
   #define SOLVANE_PETREL_PARAMETER_BUILDER(name, command) \
    static juce::MidiMessage name (unsigned char value, bool request) { return CreateMessage (command, value, request); }

    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_1, 0x10)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_2, 0x11)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_3, 0x12)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_4, 0x13)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_5, 0x14)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_6, 0x15)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_7, 0x16)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_8, 0x17)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_9, 0x18)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_10, 0x19)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_11, 0x1A)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_12, 0x1B)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_13, 0x1C)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_14, 0x1D)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_15, 0x1E)
    SOLVANE_PETREL_PARAMETER_BUILDER (seqSteps_steps_row_ST_16, 0x1F)
    SOLVANE_PETREL_PARAMETER_BUILDER (keyBoard_panel_keybed_KBD, 0x20)
    SOLVANE_PETREL_PARAMETER_BUILDER (keyBoard_panel_vout_qa_QA_out, 0x21)
    SOLVANE_PETREL_PARAMETER_BUILDER (keyBoard_panel_vout_uqa_UQA_out, 0x22)
    SOLVANE_PETREL_PARAMETER_BUILDER (keyBoard_panel_vout_qb_QB_out, 0x23)
    SOLVANE_PETREL_PARAMETER_BUILDER (keyBoard_panel_vout_uqb_UQB_out, 0x24)

   #undef SOLVANE_PETREL_PARAMETER_BUILDER
};
} // namespace Knobwerk
