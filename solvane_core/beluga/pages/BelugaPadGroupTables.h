#pragma once

#include <array>

namespace Solvane::Beluga
{
/** Semitones of the chromatic keyboard's upper (black keys) and lower (white keys) rows, by column. */
extern const std::array<int, 8> blackNote;
extern const std::array<int, 8> whiteNote;

/** Offsets from the root of the 8 pads of a scale keyboard, by its mode; 0 after the first pad is a gap. */
extern const std::array<std::array<int, 8>, 16> kScaleIntervals;

/** The scale names of the scale keyboard's selector, in mode order. */
extern const std::array<const char*, 16> scaleNames;
} // namespace Solvane::Beluga
