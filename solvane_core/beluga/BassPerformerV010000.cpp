/*
 * Fills the pad table with a fixed layout: a row of scale keyboard pads, two rows of faders and
 * several control change buttons. Pads are numbered row by row, eight to a row, and the loops and
 * helpers write only the pads they name.
 */
#include "BassPerformerV010000.h"
#include "BelugaPadColors.h"

namespace Solvane
{
using namespace Beluga;

void BassPerformerV010000::restoreData()
{
    // Semitones 5..17 above octave 3; those past 11 are kept as the same note an octave up,
    // since a pad's semitone lies in 0..11.
    const int semitones[] { 5, 7, 8, 10, 12, 14, 15, 17 };

    for (int c = 0; c < 8; ++c)
    {
        auto& d = pads[(size_t) c];
        d.enabled = true;
        d.type = ScaleKeyboard;
        d.mode = 2;
        // Semitone 14, for example, gives note 2 in octave 4, while 5 stays note 5 in octave 3.
        d.note = (std::uint8_t) (semitones[c] % 12);
        d.octaves = (std::uint8_t) (3 + semitones[c] / 12);
        d.param1 = 0; // the row's anchor
        // Semitones 5 and 17 are the same note an octave apart, so both ends of the row share a
        // colour.
        d.colour = PadColors[(c == 0 || c == 7) ? 6 : 10];
    }

    auto button = [this] (int p, int mode, int controller, int onValue, int colourIndex)
    {
        auto& d = pads[(size_t) p];
        d.enabled = true;
        d.type = ControlChangeButton;
        d.mode = (std::uint8_t) mode;
        d.param1 = (std::uint8_t) controller;
        d.param2 = (std::uint8_t) onValue;
        d.colour = PadColors[(size_t) colourIndex];
    };

    auto fader = [this] (int p, int type, int controller, int colourIndex)
    {
        auto& d = pads[(size_t) p];
        d.enabled = true;
        d.type = type;
        d.param1 = (std::uint8_t) controller;
        d.colour = PadColors[(size_t) colourIndex];
    };

    button (15, 0, 67, 127, 5);
    button (24, 1, 7, 64, 12);
    button (32, 2, 55, 127, 9);

    for (int c = 0; c < 8; ++c)
    {
        fader (16 + c, HorizontalBipolarFader, 7, 12);
        fader (40 + c, HorizontalFader, 8, 8);
        button (56 + c, 1, 35 + c, 127, 15);
    }

    setTopButtons (1, 1, 1, 1);
}
} // namespace Solvane
