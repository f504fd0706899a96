/*
 * Turns straight or bent segments between grid points into lists of positions. interpolatePath
 * walks a segment in small steps and hands each raw point to appendPoint, which rounds it, wraps
 * it if asked and adds the resulting position. Both append to the caller's list, so segments drawn
 * in turn form one path.
 */
#include "CopyPath.h"

#include <cmath>

namespace Solvane::Beluga
{
namespace
{
    constexpr double kPi = 3.14159265358979323846;

    int signOf (double v)
    {
        return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
    }
} // namespace

void CopyPath::appendPoint (std::vector<int>& out, Pt point, int grid, bool wrap)
{
    if (! std::isfinite (point.x) || ! std::isfinite (point.y))
        return;

    // Far outside the grid either way; keeps the integer conversion below defined.
    if (std::abs (point.x) > 1.0e6 || std::abs (point.y) > 1.0e6)
    {
        out.push_back (-1);
        return;
    }

    int ix = (int) std::round (point.x);
    int iy = (int) std::round (point.y);
    // Skips points too far from a cell centre. Halfway along one axis passes (0.5^2.16 is about
    // 0.22), halfway along both does not (about 0.45).
    if (std::pow (std::abs (point.x - ix), 2.16) + std::pow (std::abs (point.y - iy), 2.16) > 0.25)
        return;

    if (wrap)
    {
        ix = LightGeometry::wrapCoordinate (ix, grid);
        iy = LightGeometry::wrapCoordinate (iy, grid);
    }

    const int position = LightGeometry::placeOnGrid (ix, iy, grid);
    if (position < 0)
    {
        out.push_back (-1);
        return;
    }
    // Neighbouring steps can round to the same cell; only direct repeats are dropped, so a path
    // may still cross itself.
    if (out.empty() || out.back() != position)
        out.push_back (position);
}

void CopyPath::interpolatePath (std::vector<int>& out, double x0, double y0, double x1, double y1, int angle, int grid, bool wrap)
{
    // The arc's central angle is twice the given angle: 45 makes a quarter circle, 90 a half
    // circle.
    const double a = angle / 90.0 * kPi;

    if (std::abs (a) < 1e-9)
    {
        const double dx = std::abs (x1 - x0);
        const double dy = std::abs (y1 - y0);
        // The negated tests also reject NaN before the integer casts.
        if (! (dx < kMaxSegmentPoints) || ! (dy < kMaxSegmentPoints))
            return;
        const int ax = (int) dx;
        const int ay = (int) dy;
        const int m = std::max (ax, ay);
        if (m < 1)
            return;
        const int sx = signOf (x1 - x0);
        const int sy = signOf (y1 - y0);
        // The longer axis moves one whole cell per step: (0, 0) to (4, 2) gives (1, 0.5), (2, 1),
        // (3, 1.5), (4, 2). The start point itself is not added.
        for (int k = 1; k <= m; ++k)
        {
            if (ax >= ay)
            {
                const double slope = ay == 0 ? 0.0 : (double) ay / ax;
                appendPoint (out, { x0 + sx * k, y0 + sy * k * slope }, grid, wrap);
            }
            else
            {
                const double slope = ax == 0 ? 0.0 : (double) ax / ay;
                appendPoint (out, { x0 + sx * k * slope, y0 + sy * k }, grid, wrap);
            }
        }
        return;
    }

    const double d = std::hypot (x0 - x1, y0 - y1);
    if (! (d >= 1e-9))
        return;
    double dy = y1 - y0;
    const double theta = std::atan ((x0 - x1) / (dy == 0.0 ? 1e-9 : dy));
    const double h = d / (2.0 * std::tan (kPi - a / 2.0));
    // atan cannot tell a direction from its opposite, so the sign of dy keeps the centre on the
    // same side relative to the direction of travel.
    const double hSigned = dy >= 0.0 ? h : -h;
    const double cx = (x0 + x1) / 2.0 + hSigned * std::cos (theta);
    const double cy = (y0 + y1) / 2.0 + hSigned * std::sin (theta);
    const double r = d / (2.0 * std::sin (kPi - a / 2.0));
    const double off = a < 0.0 ? kPi : 0.0;
    const double s = off + std::atan2 (y0 - cy, x0 - cx);
    double e = off + std::atan2 (y1 - cy, x1 - cx);
    if (e < s)
        e += 2.0 * kPi;
    const double start = a < 0.0 ? e : s;
    const double end = a < 0.0 ? s : e;
    const double sweep = end - start;

    // A half-turn bend (only a file can hold one) divides by tan 0: the centre and radius are
    // then not finite and the point count would be meaningless.
    const double count = std::abs (r * sweep) * 1.5;
    if (! std::isfinite (count) || ! std::isfinite (cx) || ! std::isfinite (cy))
        return;
    // This is about 1.5 points per unit of arc length: a half circle of radius 1 gives 4.71, cut
    // to 4.
    const int n = (int) std::min (count, (double) kMaxSegmentPoints);
    if (n < 1)
        return;
    for (int k = 1; k <= n; ++k)
    {
        const double phi = start + sweep * k / n;
        appendPoint (out, { cx + r * std::cos (phi), cy + r * std::sin (phi) }, grid, wrap);
    }
}
} // namespace Solvane::Beluga
