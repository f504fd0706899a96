#pragma once

#include <cstdint>

namespace Solvane::Beluga
{
/** The function a custom-mode pad carries; values are those of the preset files. */
enum PadFunctionType : int
{
    Empty = 0,
    VerticalFader = 1,
    VerticalBipolarFader = 2,
    HorizontalFader = 3,
    HorizontalBipolarFader = 4,
    ChromaticKeyboard = 5,
    ScaleKeyboard = 6,
    DrumGrid = 7,
    MidiNote = 8,
    ControlChangeButton = 9,
    ProgramChangeButton = 10,
    KeyStroke = 11
};

constexpr int numPadFunctionTypes = 12;

/** One of the 64 custom-mode pads (index 8 x row + column, row 0 at the top). */
struct PadData
{
    bool enabled = false;
    std::uint32_t colour = 0xFF333333;   // ARGB at rest
    std::uint32_t onColour = 0xFF00FF00; // ARGB while pressed
    std::int32_t type = Empty;
    std::uint8_t note = 0;    // semitone above the octave
    std::uint8_t octaves = 0; // 0..9; the note number is 12 x octaves + note
    std::uint8_t mode = 0;    // control change: 0 gate, 1 hold, 2 toggle; scale keyboard: the scale
    std::uint8_t channel = 0; // 0..15 channel 1..16; 16 the page's channel at upload
    std::uint8_t param1 = 0;  // controller, program, key usage, or the anchor pad of a keyboard or drum grid
    std::uint8_t param2 = 0;  // on value, key modifiers, or 1 for a chromatic keyboard's gap pad

    bool operator== (const PadData& o) const noexcept
    {
        return enabled == o.enabled && colour == o.colour && onColour == o.onColour && type == o.type && note == o.note
               && octaves == o.octaves && mode == o.mode && channel == o.channel && param1 == o.param1 && param2 == o.param2;
    }
};
} // namespace Solvane::Beluga
