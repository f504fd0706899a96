/*
 * Holds the one table that ties each of the Gannet's 27 controls to its number, command code,
 * names, widget style and label. parameters() builds the rows and table() wraps them, both on
 * first use, so later calls return the same objects.
 */
#include "GannetParameterTableV010000.h"

namespace Solvane
{
namespace
{
    // The styles must be built before the rows, because each row stores the address of one. All of
    // them are function statics, so those addresses stay valid until the program ends.
    const std::vector<CompactParameter>& parameters()
    {
        // Every control's value is the control-change number it sends, typed in or turned.
        static const CompactWidgetStyle encoder = CompactWidgetStyle::slider (juce::Slider::Rotary, 0.0, 127.0, 1.0)
                                                      .withTextBox (juce::Slider::TextBoxBelow, false, 60, 24);

        // Shares the encoder's range, 0 to 127 in whole steps, which is the span of a 7-bit MIDI
        // value. The touch slider's row uses this style too.
        static const CompactWidgetStyle fader = CompactWidgetStyle::slider (juce::Slider::LinearVertical, 0.0, 127.0, 1.0)
                                                    .withTextBox (juce::Slider::TextBoxBelow, false, 60, 24);

        // Keys count in decimal from 10 while commands count in hexadecimal from 0x10.
        static const std::vector<CompactParameter> all {
            { 1, 0x10, "mp_encoders_top_row_TE_1", "top_rowTE_1", "gannet-0010", &encoder, "1", true },
            { 2, 0x11, "mp_encoders_top_row_TE_2", "top_rowTE_2", "gannet-0011", &encoder, "2", true },
            { 3, 0x12, "mp_encoders_top_row_TE_3", "top_rowTE_3", "gannet-0012", &encoder, "3", true },
            { 4, 0x13, "mp_encoders_top_row_TE_4", "top_rowTE_4", "gannet-0013", &encoder, "4", true },
            { 5, 0x14, "mp_encoders_top_row_TE_5", "top_rowTE_5", "gannet-0014", &encoder, "5", true },
            { 6, 0x15, "mp_encoders_top_row_TE_6", "top_rowTE_6", "gannet-0015", &encoder, "6", true },
            { 7, 0x16, "mp_encoders_top_row_TE_7", "top_rowTE_7", "gannet-0016", &encoder, "7", true },
            { 8, 0x17, "mp_encoders_top_row_TE_8", "top_rowTE_8", "gannet-0017", &encoder, "8", true },
            { 9, 0x18, "mp_encoders_left_row_LE_1", "left_rowLE_1", "gannet-0018", &encoder, "1", true },
            { 10, 0x19, "mp_encoders_left_row_LE_2", "left_rowLE_2", "gannet-0019", &encoder, "2", true },
            { 11, 0x1A, "mp_encoders_left_row_LE_3", "left_rowLE_3", "gannet-0020", &encoder, "3", true },
            { 12, 0x1B, "mp_encoders_left_row_LE_4", "left_rowLE_4", "gannet-0021", &encoder, "4", true },
            { 13, 0x1C, "mp_encoders_left_row_LE_5", "left_rowLE_5", "gannet-0022", &encoder, "5", true },
            { 14, 0x1D, "mp_encoders_right_row_RE_1", "right_rowRE_1", "gannet-0023", &encoder, "6", true },
            { 15, 0x1E, "mp_encoders_right_row_RE_2", "right_rowRE_2", "gannet-0024", &encoder, "7", true },
            { 16, 0x1F, "mp_encoders_right_row_RE_3", "right_rowRE_3", "gannet-0025", &encoder, "8", true },
            { 17, 0x20, "mp_encoders_right_row_RE_4", "right_rowRE_4", "gannet-0026", &encoder, "9", true },
            { 18, 0x21, "mp_encoders_right_row_RE_5", "right_rowRE_5", "gannet-0027", &encoder, "10", true },
            { 19, 0x22, "up_faders_upfaders_UP_1", "upfadersUP_1", "gannet-0028", &fader, "1", true },
            { 20, 0x23, "up_faders_upfaders_UP_2", "upfadersUP_2", "gannet-0029", &fader, "2", true },
            { 21, 0x24, "up_faders_upfaders_UP_3", "upfadersUP_3", "gannet-0030", &fader, "3", true },
            { 22, 0x25, "up_faders_upfaders_UP_4", "upfadersUP_4", "gannet-0031", &fader, "4", true },
            { 23, 0x26, "up_faders_upfaders_UP_5", "upfadersUP_5", "gannet-0032", &fader, "5", true },
            { 24, 0x27, "up_faders_upfaders_UP_6", "upfadersUP_6", "gannet-0033", &fader, "6", true },
            { 25, 0x28, "up_faders_upfaders_UP_7", "upfadersUP_7", "gannet-0034", &fader, "7", true },
            { 26, 0x29, "up_faders_upfaders_UP_8", "upfadersUP_8", "gannet-0035", &fader, "8", true },
            { 27, 0x2A, "touch_slider_touchSlider_UP_1", "touchSliderUP_1", "gannet-0036", &fader, "1", true },
        };

        // In the rows above, the number is the command minus 0x0F and the key's digits are the
        // command minus 6, in decimal: 0x1C is 28, giving number 13 and key 0022. The right
        // encoders' labels carry on from the left ones, so RE_1 shows 6.
        return all;
    }
} // namespace

const CompactParameterTable& GannetParameterTableV010000::table()
{
    // parameters() finishes its statics before t is complete, so at program exit t is destroyed
    // first and the rows outlast it.
    static const CompactParameterTable t = CompactParameterTable::over (parameters());

    return t;
}
} // namespace Solvane
