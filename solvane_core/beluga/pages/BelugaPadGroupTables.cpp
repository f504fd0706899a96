#include "BelugaPadGroupTables.h"

namespace Solvane::Beluga
{
const std::array<int, 8> blackNote { 0, 1, 3, 0, 6, 8, 10, 0 };
const std::array<int, 8> whiteNote { 0, 2, 4, 5, 7, 9, 11, 0 };

const std::array<std::array<int, 8>, 16> kScaleIntervals { {
    { 0, 2, 3, 5, 7, 8, 10, 12 }, // Minor
    { 0, 2, 4, 5, 7, 9, 11, 12 }, // Major
    { 0, 2, 3, 5, 7, 9, 10, 12 }, // Dorian
    { 0, 1, 3, 5, 7, 8, 10, 12 }, // Phrygian
    { 0, 2, 4, 5, 7, 9, 10, 12 }, // Mixolydian
    { 0, 2, 3, 5, 7, 9, 11, 12 }, // Melodic Minor
    { 0, 2, 3, 5, 7, 8, 11, 12 }, // Harmonic Minor
    { 0, 2, 3, 4, 5, 7, 9, 10 },  // Bebop Dorian
    { 0, 3, 5, 6, 7, 10, 12, 0 }, // Blues
    { 0, 3, 5, 7, 10, 12, 0, 0 }, // Minor Pentatonic
    { 0, 2, 3, 6, 7, 8, 11, 12 }, // Hungarian Minor
    { 0, 2, 3, 6, 7, 9, 10, 12 }, // Ukrainian Dorian
    { 0, 1, 4, 6, 7, 9, 11, 12 }, // Marva
    { 0, 1, 3, 6, 7, 8, 11, 12 }, // Todi
    { 0, 2, 4, 6, 8, 10, 12, 0 }, // Whole Tone
    { 0, 2, 3, 7, 8, 12, 0, 0 },  // Hirajoshi
} };

const std::array<const char*, 16> scaleNames {
    "Minor", "Major", "Dorian", "Phrygian", "Mixolydian", "Melodic Minor", "Harmonic Minor", "Bebop Dorian",
    "Blues", "Minor Pentatonic", "Hungarian Minor", "Ukrainian Dorian", "Marva", "Todi", "Whole Tone", "Hirajoshi",
};
} // namespace Solvane::Beluga
