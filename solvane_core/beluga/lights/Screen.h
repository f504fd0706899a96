#pragma once

#include "Pixel.h"
#include "RawUpdate.h"

#include <array>
#include <functional>
#include <vector>

namespace Solvane::Beluga
{
/** The 101 pixels of an output; reports only the positions whose colour changed since the last report. */
class Screen
{
public:
    static constexpr int numPositions = 101;

    using EmitFunction = std::function<void (const std::vector<RawUpdate>&, const std::array<Color, numPositions>&)>;

    Screen();

    /** Reports every position whose colour differs from the last report. */
    void snapshotAndEmit();

    /** Every pixel back to black, reported at once. */
    void clear();

    EmitFunction emit;
    std::array<Pixel, numPositions> pixels;
    std::array<Color, numPositions> last {};
};
} // namespace Solvane::Beluga
