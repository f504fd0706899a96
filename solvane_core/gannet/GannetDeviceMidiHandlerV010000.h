#pragma once

#include "compact/CompactMidiHandler.h"

namespace Knobwerk
{
/**
    Builds the messages sent to the Gannet on the compact models' shared framing and
    7-in-8 packing (CompactDeviceMidiHandler), with the Gannet's header. Each builder
    assembles its bytes in a buffer of its own, so builders may run on any thread.
*/
class GannetDeviceMidiHandlerV010000 : public CompactDeviceMidiHandler<GannetDeviceMidiHandlerV010000>
{
public:
    /** Maker's identifier and the two model bytes that open every Gannet message body. */
    static constexpr unsigned char base_msg[5] = { 0x00, 0x6A, 0x3C, 0x01, 0x4F };

    /** Bytes of firmware carried by one firmware message (8 groups of 7). */
    static constexpr int firmwareChunkSize = 56;

    //==============================================================================
    // One builder per control, named after the panel element that shows it; the value is the
    // control-change number the control sends.
   #define SOLVANE_GANNET_PARAMETER_BUILDER(name, command) \
    static juce::MidiMessage name (unsigned char value, bool request) { return CreateMessage (command, value, request); }

    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_top_row_TE_1, 0x10)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_top_row_TE_2, 0x11)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_top_row_TE_3, 0x12)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_top_row_TE_4, 0x13)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_top_row_TE_5, 0x14)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_top_row_TE_6, 0x15)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_top_row_TE_7, 0x16)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_top_row_TE_8, 0x17)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_left_row_LE_1, 0x18)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_left_row_LE_2, 0x19)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_left_row_LE_3, 0x1A)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_left_row_LE_4, 0x1B)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_left_row_LE_5, 0x1C)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_right_row_RE_1, 0x1D)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_right_row_RE_2, 0x1E)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_right_row_RE_3, 0x1F)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_right_row_RE_4, 0x20)
    SOLVANE_GANNET_PARAMETER_BUILDER (mp_encoders_right_row_RE_5, 0x21)
    SOLVANE_GANNET_PARAMETER_BUILDER (up_faders_upfaders_UP_1, 0x22)
    SOLVANE_GANNET_PARAMETER_BUILDER (up_faders_upfaders_UP_2, 0x23)
    SOLVANE_GANNET_PARAMETER_BUILDER (up_faders_upfaders_UP_3, 0x24)
    SOLVANE_GANNET_PARAMETER_BUILDER (up_faders_upfaders_UP_4, 0x25)
    SOLVANE_GANNET_PARAMETER_BUILDER (up_faders_upfaders_UP_5, 0x26)
    SOLVANE_GANNET_PARAMETER_BUILDER (up_faders_upfaders_UP_6, 0x27)
    SOLVANE_GANNET_PARAMETER_BUILDER (up_faders_upfaders_UP_7, 0x28)
    SOLVANE_GANNET_PARAMETER_BUILDER (up_faders_upfaders_UP_8, 0x29)
    SOLVANE_GANNET_PARAMETER_BUILDER (touch_slider_touchSlider_UP_1, 0x2A)

   #undef SOLVANE_GANNET_PARAMETER_BUILDER
};
} // namespace Knobwerk
