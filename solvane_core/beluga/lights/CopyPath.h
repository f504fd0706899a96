#pragma once

#include "LightGeometry.h"

#include <cstddef>
#include <vector>

namespace Solvane::Beluga
{
/** The target lists of the Copy operator: offsets applied one after another from the pressed
    position, and in Interpolate mode the lines and arcs drawn between the offset points. */
class CopyPath
{
public:
    struct Pt
    {
        double x = 0.0, y = 0.0;
    };

    static constexpr int kInterpolateMode = 2;
    // Far more points than any segment on a 10 x 10 grid needs; a segment between far-off
    // (unchecked) coordinates must not grow the list without end.
    static constexpr int kMaxSegmentPoints = 1024;

    /** Appends the positions of a line (angle 0) or an arc bent by angle degrees from (x0, y0)
        to (x1, y1); -1 stands for a point off the grid. */
    static void interpolatePath (std::vector<int>& out, double x0, double y0, double x1, double y1, int angle, int grid, bool wrap);

    /** Turns one path point into a position appended to out (see interpolatePath). */
    static void appendPoint (std::vector<int>& out, Pt point, int grid, bool wrap);

    /** The valid-position list: the pressed position, then every offset's target (in Interpolate
        mode the path to it). Offsets have fields x, y, abs, ax, ay. */
    template <typename OffsetList>
    static std::vector<int> buildValidPositions (int position, const OffsetList& offsets, const std::vector<int>& angles, int copyMode,
                                                 int grid, bool wrap)
    {
        std::vector<int> list { position };
        int current = position;
        double fx = position % 10;
        double fy = position / 10;
        std::size_t i = 0;
        for (const auto& offset : offsets)
        {
            int x = 0, y = 0, p = 0;
            const bool valid = LightGeometry::applyOffset (offset.x, offset.y, offset.abs, offset.ax, offset.ay, current, grid, wrap, x, y, p);
            if (copyMode == kInterpolateMode)
                interpolatePath (list, fx, fy, x, y, i < angles.size() ? angles[i] : 0, grid, wrap);
            else if (valid)
                list.push_back (p);

            current = valid ? p : x + 10 * y;
            fx = x;
            fy = y;
            ++i;
        }
        return list;
    }
};
} // namespace Solvane::Beluga
