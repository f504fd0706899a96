/*
 * Describes the global settings page as data: 57 rows, each tying an element number and a command
 * to a widget style, a label and, for combo boxes, a list of items with the values they stand for.
 * The way in is table(): its first call has parameters() make the widget styles and then the rows,
 * builds the shared table type over them and keeps the result, which later calls return. Styles,
 * rows and table are all static, since the rows are given the styles' addresses and the table is
 * built from the rows.
 */
#include "FinchParameterTableV010000.h"

namespace Solvane
{
namespace
{
    // Items and values pair up by position, so a row's two lists need equal lengths, and the value
    // sent is often not the number shown. Transpose runs from "-12" to "12" against 0 to 24: its
    // default "0" is the thirteenth item and stands for 12. Octave "0" stands for 3 and MIDI
    // channel "1" for 0. The joystick modes count from 1 instead, so "PITCHBEND" is 1, and Tempo
    // Taps uses 3 and 4 as they are. The last text in a combo box row is its default, given as
    // item text and not as a value.
    const std::vector<CompactParameter>& parameters()
    {
        // One style serves all the combo boxes, because the items, values and default come from
        // the row and not from the style. It is static because the rows are given its address.
        static const CompactWidgetStyle combo = CompactWidgetStyle::comboBox();

        // Covers what one MIDI data byte can hold, in whole steps. Controller numbers and the
        // knobs' lower bounds use this style as it is; the upper bounds differ only in their
        // starting value. The tempo does not fit the range and has a style of its own.
        static const CompactWidgetStyle number = CompactWidgetStyle::slider (juce::Slider::Rotary, 0.0, 127.0, 1.0)
                                                     .withTextBox (juce::Slider::TextBoxBelow, false, 40, 24);

        // A knob's upper bound starts at the top of its range.
        static const CompactWidgetStyle upperBound = number.withValue (127);

        // The one setting above 127: it travels in the three-byte form.
        static const CompactWidgetStyle tempo = CompactWidgetStyle::slider (juce::Slider::Rotary, 20.0, 300.0, 1.0)
                                                    .withTextBox (juce::Slider::TextBoxBelow, false, 40, 24)
                                                    .withValue (120);

        // Element order is the sync order. Choice lists keep the blank after each comma: the combo
        // boxes show the items as they stand, and the values are matched to the exact item text.
        static const std::vector<CompactParameter> all {
            { 1, 0x19, "generalSettings_noteplay_Transpose", "noteplayTranspose", "FINCH-0019", &combo, "Transpose", true,
              "-12,-11,-10,-9,-8,-7,-6,-5,-4,-3,-2,-1,0,1,2,3,4,5,6,7,8,9,10,11,12", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24", "0" },
            { 2, 0x1A, "generalSettings_noteplay_Octave", "noteplayOctave", "FINCH-001A", &combo, "Octave", true,
              "-3,-2,-1,0,1,2,3", "0,1,2,3,4,5,6", "0" },
            { 3, 0x1B, "generalSettings_midiconf_Keybed_midi_ch", "midiconfKeybed_midi_ch", "FINCH-001B", &combo, "Keybed/Controls", true,
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1" },
            { 4, 0x1C, "generalSettings_midiconf_Pad_midi_ch", "midiconfPad_midi_ch", "FINCH-001C", &combo, "PADs", true,
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1" },
            { 5, 0x1D, "generalSettings_cvconf_cv_mode", "cvconfcv_mode", "FINCH-001D", &combo, "CV mode", true,
              "V/Oct, Hz/V", "0,1", "V/Oct" },
            { 6, 0x10, "arpSettings_arp_tempo_on_off", "arp_tempoon_off", "FINCH-0010", &combo, "Status", true,
              "OFF, ON", "0,1", "OFF" },
            { 7, 0x14, "arpSettings_arp_tempo_Sync_Mode", "arp_tempoSync_Mode", "FINCH-0014", &combo, "Sync Mode", true,
              "Internal, MIDI, USB", "0,1,2", "Internal" },
            { 8, 0x16, "arpSettings_arp_tempo_BPM", "arp_tempoBPM", "FINCH-0016", &tempo, "BPM", true },
            { 9, 0x11, "arpSettings_arp_tempo_time_div", "arp_tempotime_div", "FINCH-0011", &combo, "Time Division", true,
              "1/4, 1/4T, 1/8, 1/8T, 1/16, 1/16T, 1/32, 1/32T", "0,1,2,3,4,5,6,7", "1/4" },
            { 10, 0x15, "arpSettings_arp_play_mode", "arp_playmode", "FINCH-0015", &combo, "Mode", true,
              "UP, DOWN, EXCL, INCL, ORDER, RAND", "0,1,2,3,4,5", "UP" },
            { 11, 0x12, "arpSettings_arp_play_octave", "arp_playoctave", "FINCH-0012", &combo, "Octave", true,
              "Oct 1, Oct 2, Oct 3, Oct 4", "0,1,2,3", "Oct 1" },
            { 12, 0x13, "arpSettings_arp_play_Tempo_Taps", "arp_playTempo_Taps", "FINCH-0013", &combo, "Tempo Taps", true,
              "3,4", "3,4", "3" },
            { 13, 0x17, "arpSettings_arp_play_latch", "arp_playlatch", "FINCH-0017", &combo, "Latch", true,
              "OFF, ON", "0,1", "OFF" },
            { 14, 0x18, "arpSettings_arp_play_swing", "arp_playswing", "FINCH-0018", &combo, "Swing", true,
              "OFF, 53%, 55%, 57%, 59%, 61%, 64%, 67%, 70%, 73%, 75%", "0,1,2,3,4,5,6,7,8,9,10", "OFF" },
            { 15, 0x24, "joystick_pb_range_PB_Range", "pb_rangePB_Range", "FINCH-0024", &combo, "Semitones", true,
              "1, 2, 3, 4, 5, 6", "1,2,3,4,5,6", "2" },
            { 16, 0x1E, "joystick_joystick_x_js_x_mode", "joystick_xjs_x_mode", "FINCH-001E", &combo, "X Mode", true,
              "PITCHBEND, CC1, CC2", "1,2,3", "PITCHBEND" },
            { 17, 0x20, "joystick_joystick_x_js_x_cc1_num", "joystick_xjs_x_cc1_num", "FINCH-0020", &number, "X CC1 num", true },
            { 18, 0x21, "joystick_joystick_x_js_x_cc2_num", "joystick_xjs_x_cc2_num", "FINCH-0021", &number, "X CC2 num", true },
            { 19, 0x1F, "joystick_joystick_y_js_y_mode", "joystick_yjs_y_mode", "FINCH-001F", &combo, "Y Mode", true,
              "PITCHBEND, CC1, CC2", "1,2,3", "PITCHBEND" },
            { 20, 0x22, "joystick_joystick_y_js_y_cc1_num", "joystick_yjs_y_cc1_num", "FINCH-0022", &number, "Y CC1 num", true },
            { 21, 0x23, "joystick_joystick_y_js_y_cc2_num", "joystick_yjs_y_cc2_num", "FINCH-0023", &number, "Y CC2 num", true },
            { 22, 0x30, "knobs_knob1_knob1_cc_num", "knob1knob1_cc_num", "FINCH-0030", &number, "CC num", true },
            { 23, 0x3C, "knobs_knob1_knob1_cc_low", "knob1knob1_cc_low", "FINCH-003C", &number, "Min", true },
            { 24, 0x48, "knobs_knob1_knob1_cc_high", "knob1knob1_cc_high", "FINCH-0048", &upperBound, "Max", true },
            { 25, 0x31, "knobs_knob2_knob2_cc_num", "knob2knob2_cc_num", "FINCH-0031", &number, "CC num", true },
            { 26, 0x3D, "knobs_knob2_knob2_cc_low", "knob2knob2_cc_low", "FINCH-003D", &number, "Min", true },
            { 27, 0x49, "knobs_knob2_knob2_cc_high", "knob2knob2_cc_high", "FINCH-0049", &upperBound, "Max", true },
            { 28, 0x32, "knobs_knob3_knob3_cc_num", "knob3knob3_cc_num", "FINCH-0032", &number, "CC num", true },
            { 29, 0x3E, "knobs_knob3_knob3_cc_low", "knob3knob3_cc_low", "FINCH-003E", &number, "Min", true },
            { 30, 0x4A, "knobs_knob3_knob3_cc_high", "knob3knob3_cc_high", "FINCH-004A", &upperBound, "Max", true },
            { 31, 0x33, "knobs_knob4_knob4_cc_num", "knob4knob4_cc_num", "FINCH-0033", &number, "CC num", true },
            { 32, 0x3F, "knobs_knob4_knob4_cc_low", "knob4knob4_cc_low", "FINCH-003F", &number, "Min", true },
            { 33, 0x4B, "knobs_knob4_knob4_cc_high", "knob4knob4_cc_high", "FINCH-004B", &upperBound, "Max", true },
            { 34, 0x34, "knobs_knob5_knob5_cc_num", "knob5knob5_cc_num", "FINCH-0034", &number, "CC num", true },
            { 35, 0x40, "knobs_knob5_knob5_cc_low", "knob5knob5_cc_low", "FINCH-0040", &number, "Min", true },
            { 36, 0x4C, "knobs_knob5_knob5_cc_high", "knob5knob5_cc_high", "FINCH-004C", &upperBound, "Max", true },
            { 37, 0x35, "knobs_knob6_knob6_cc_num", "knob6knob6_cc_num", "FINCH-0035", &number, "CC num", true },
            { 38, 0x41, "knobs_knob6_knob6_cc_low", "knob6knob6_cc_low", "FINCH-0041", &number, "Min", true },
            { 39, 0x4D, "knobs_knob6_knob6_cc_high", "knob6knob6_cc_high", "FINCH-004D", &upperBound, "Max", true },
            { 40, 0x36, "knobs_knob7_knob7_cc_num", "knob7knob7_cc_num", "FINCH-0036", &number, "CC num", true },
            { 41, 0x42, "knobs_knob7_knob7_cc_low", "knob7knob7_cc_low", "FINCH-0042", &number, "Min", true },
            { 42, 0x4E, "knobs_knob7_knob7_cc_high", "knob7knob7_cc_high", "FINCH-004E", &upperBound, "Max", true },
            { 43, 0x37, "knobs_knob8_knob8_cc_num", "knob8knob8_cc_num", "FINCH-0037", &number, "CC num", true },
            { 44, 0x43, "knobs_knob8_knob8_cc_low", "knob8knob8_cc_low", "FINCH-0043", &number, "Min", true },
            { 45, 0x4F, "knobs_knob8_knob8_cc_high", "knob8knob8_cc_high", "FINCH-004F", &upperBound, "Max", true },
            { 46, 0x38, "knobs_knob9_knob9_cc_num", "knob9knob9_cc_num", "FINCH-0038", &number, "CC num", true },
            { 47, 0x44, "knobs_knob9_knob9_cc_low", "knob9knob9_cc_low", "FINCH-0044", &number, "Min", true },
            { 48, 0x50, "knobs_knob9_knob9_cc_high", "knob9knob9_cc_high", "FINCH-0050", &upperBound, "Max", true },
            { 49, 0x39, "knobs_knob10_knob10_cc_num", "knob10knob10_cc_num", "FINCH-0039", &number, "CC num", true },
            { 50, 0x45, "knobs_knob10_knob10_cc_low", "knob10knob10_cc_low", "FINCH-0045", &number, "Min", true },
            { 51, 0x51, "knobs_knob10_knob10_cc_high", "knob10knob10_cc_high", "FINCH-0051", &upperBound, "Max", true },
            { 52, 0x3A, "knobs_knob11_knob11_cc_num", "knob11knob11_cc_num", "FINCH-003A", &number, "CC num", true },
            { 53, 0x46, "knobs_knob11_knob11_cc_low", "knob11knob11_cc_low", "FINCH-0046", &number, "Min", true },
            { 54, 0x52, "knobs_knob11_knob11_cc_high", "knob11knob11_cc_high", "FINCH-0052", &upperBound, "Max", true },
            { 55, 0x3B, "knobs_knob12_knob12_cc_num", "knob12knob12_cc_num", "FINCH-003B", &number, "CC num", true },
            { 56, 0x47, "knobs_knob12_knob12_cc_low", "knob12knob12_cc_low", "FINCH-0047", &number, "Min", true },
            { 57, 0x53, "knobs_knob12_knob12_cc_high", "knob12knob12_cc_high", "FINCH-0053", &upperBound, "Max", true },
        };

        // The twelve knobs fill elements 22 to 57 with three rows each, while their commands lie
        // in three blocks: controller number from 0x30, lower bound from 0x3C, upper bound from
        // 0x48. Knob n starts at element 22 + 3 * (n - 1) and adds n - 1 to the first command of
        // each block, so knob 5 has elements 34 to 36 and commands 0x34, 0x40 and 0x4C. The
        // earlier rows do not follow command order either: element 8 is 0x16 and element 9 is
        // 0x11. Sorting the rows by command would therefore change the sync order.
        return all;
    }
} // namespace

// Commands are unique only within this table. For example, 0x19 is Transpose here but a pad's
// control-change number in the favourites table, so a command has to be kept together with the
// page it belongs to.
const CompactParameterTable& FinchParameterTableV010000::table()
{
    // The rows are complete before t is, because parameters() is evaluated for its initialiser,
    // and t is destroyed before them at exit. Simultaneous first calls from several threads still
    // build it only once.
    static const CompactParameterTable t = CompactParameterTable::over (parameters());

    return t;
}
} // namespace Solvane
