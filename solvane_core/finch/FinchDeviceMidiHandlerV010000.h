#pragma once

#include "compact/CompactMidiHandler.h"

namespace Knobwerk
{
/**
    Builds the messages sent to the Finch on the compact models' shared framing and
    7-in-8 packing, with the Finch's header. Settings values travel as one byte
    below 128 and in the three-byte form from 128 on, so that the arpeggiator tempo
    (up to 300) arrives whole. Each builder assembles its bytes in a buffer of its
    own, so builders may run on any thread.
*/
class FinchDeviceMidiHandlerV010000 : public CompactDeviceMidiHandler<FinchDeviceMidiHandlerV010000>
{
public:
    /** Maker's identifier and the two model bytes that open every Finch message body. */
    static constexpr unsigned char base_msg[5] = { 0x00, 0x6A, 0x3C, 0x7F, 0x46 };

    /** Bytes of firmware carried by one firmware message (8 groups of 7). */
    static constexpr int firmwareChunkSize = 56;

    /** Writes the body of a settings message into out (9 bytes of room); returns its length: 6 for a
        request, 7 for a value below 128, 9 otherwise. */
    static int msgBase (unsigned char* out, unsigned char command, unsigned short value, bool request)
    {
        return msgBaseWide (base_msg, out, command, value, request);
    }

    /** A settings message for an 8-bit value, in the Finch's value encoding. */
    static juce::MidiMessage CreateMessage (unsigned char command, unsigned char value, bool request)
    {
        return createWideMessage (base_msg, command, value, request);
    }

    //==============================================================================
    // One builder per setting, named after the widget that edits it.
   #define SOLVANE_FINCH_PARAMETER_BUILDER(name, command) \
    static juce::MidiMessage name (unsigned short value, bool request) { return createWideMessage (base_msg, command, value, request); }

    SOLVANE_FINCH_PARAMETER_BUILDER (generalSettings_noteplay_Transpose, 0x19)
    SOLVANE_FINCH_PARAMETER_BUILDER (generalSettings_noteplay_Octave, 0x1A)
    SOLVANE_FINCH_PARAMETER_BUILDER (generalSettings_midiconf_Keybed_midi_ch, 0x1B)
    SOLVANE_FINCH_PARAMETER_BUILDER (generalSettings_midiconf_Pad_midi_ch, 0x1C)
    SOLVANE_FINCH_PARAMETER_BUILDER (generalSettings_cvconf_cv_mode, 0x1D)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_tempo_on_off, 0x10)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_tempo_Sync_Mode, 0x14)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_tempo_BPM, 0x16)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_tempo_time_div, 0x11)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_play_mode, 0x15)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_play_octave, 0x12)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_play_Tempo_Taps, 0x13)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_play_latch, 0x17)
    SOLVANE_FINCH_PARAMETER_BUILDER (arpSettings_arp_play_swing, 0x18)
    SOLVANE_FINCH_PARAMETER_BUILDER (joystick_pb_range_PB_Range, 0x24)
    SOLVANE_FINCH_PARAMETER_BUILDER (joystick_joystick_x_js_x_mode, 0x1E)
    SOLVANE_FINCH_PARAMETER_BUILDER (joystick_joystick_x_js_x_cc1_num, 0x20)
    SOLVANE_FINCH_PARAMETER_BUILDER (joystick_joystick_x_js_x_cc2_num, 0x21)
    SOLVANE_FINCH_PARAMETER_BUILDER (joystick_joystick_y_js_y_mode, 0x1F)
    SOLVANE_FINCH_PARAMETER_BUILDER (joystick_joystick_y_js_y_cc1_num, 0x22)
    SOLVANE_FINCH_PARAMETER_BUILDER (joystick_joystick_y_js_y_cc2_num, 0x23)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob1_knob1_cc_num, 0x30)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob1_knob1_cc_low, 0x3C)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob1_knob1_cc_high, 0x48)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob2_knob2_cc_num, 0x31)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob2_knob2_cc_low, 0x3D)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob2_knob2_cc_high, 0x49)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob3_knob3_cc_num, 0x32)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob3_knob3_cc_low, 0x3E)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob3_knob3_cc_high, 0x4A)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob4_knob4_cc_num, 0x33)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob4_knob4_cc_low, 0x3F)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob4_knob4_cc_high, 0x4B)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob5_knob5_cc_num, 0x34)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob5_knob5_cc_low, 0x40)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob5_knob5_cc_high, 0x4C)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob6_knob6_cc_num, 0x35)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob6_knob6_cc_low, 0x41)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob6_knob6_cc_high, 0x4D)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob7_knob7_cc_num, 0x36)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob7_knob7_cc_low, 0x42)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob7_knob7_cc_high, 0x4E)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob8_knob8_cc_num, 0x37)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob8_knob8_cc_low, 0x43)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob8_knob8_cc_high, 0x4F)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob9_knob9_cc_num, 0x38)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob9_knob9_cc_low, 0x44)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob9_knob9_cc_high, 0x50)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob10_knob10_cc_num, 0x39)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob10_knob10_cc_low, 0x45)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob10_knob10_cc_high, 0x51)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob11_knob11_cc_num, 0x3A)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob11_knob11_cc_low, 0x46)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob11_knob11_cc_high, 0x52)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob12_knob12_cc_num, 0x3B)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob12_knob12_cc_low, 0x47)
    SOLVANE_FINCH_PARAMETER_BUILDER (knobs_knob12_knob12_cc_high, 0x53)

   #undef SOLVANE_FINCH_PARAMETER_BUILDER
};
} // namespace Knobwerk
