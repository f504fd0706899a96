/*
 * Checks the arithmetic on the light grid, where a position is its column plus ten times its row.
 * Tables of plain numbers go through applyOffset, flipPosition and rotatePosition, and the last
 * test runs turns and flips over positions 0 to 99. The functions are static and answer through
 * their return value and reference parameters, so no test depends on another.
 */
#include "beluga/lights/LightGeometry.h"

#include <gtest/gtest.h>

using Solvane::Beluga::LightGeometry;

namespace
{
constexpr int full = LightGeometry::kFullGrid;
constexpr int square = LightGeometry::kSquareGrid;

struct OffsetCase
{
    const char* name;
    int dx, dy;
    bool absolute;
    int ax, ay;
    int grid;
    bool wrap;
    int position;
    bool valid;
    int newPosition; // only checked when valid
};

TEST (LightGeometry, OffsetsMovePositionsOnBothGrids)
{
    // Going up from row 0 leaves the grid, except from columns 4 and 5, which land on position
    // 100. On the square grid columns 1 to 8 wrap among themselves: 18 moves to column 9 and comes
    // back as 11. Column 1 moved by -9 is at -8, and one fold of eight gives 0, a border column,
    // so it is dropped even with wrap.
    const OffsetCase cases[] = {
        { "no shift", 0, 0, false, 5, 5, full, false, 37, true, 37 },
        { "x 1 drops 9", 1, 0, false, 5, 5, full, false, 9, false, 0 },
        { "x 1 wraps 9 to 0", 1, 0, false, 5, 5, full, true, 9, true, 0 },
        { "y -1 sends 4 above", 0, -1, false, 5, 5, full, false, 4, true, 100 },
        { "y -1 sends 5 above", 0, -1, false, 5, 5, full, false, 5, true, 100 },
        { "y -1 drops 6", 0, -1, false, 5, 5, full, false, 6, false, 0 },
        { "square drops the border column", 1, 0, false, 5, 5, square, false, 10, false, 0 },
        { "square drops the border even with wrap", 0, 0, false, 5, 5, square, true, 10, false, 0 },
        { "square drops the top row", 0, 1, false, 5, 5, square, false, 4, false, 0 },
        { "square x 1 drops 18", 1, 0, false, 5, 5, square, false, 18, false, 0 },
        { "square x 1 wraps 18 to 11", 1, 0, false, 5, 5, square, true, 18, true, 11 },
        { "square x -1 wraps 11 to 18", -1, 0, false, 5, 5, square, true, 11, true, 18 },
        { "square x -9 folds to 0 and drops", -9, 0, false, 5, 5, square, true, 11, false, 0 },
        { "absolute on full", 3, 3, true, 5, 5, full, false, 12, true, 55 },
        { "absolute on square", 0, 0, true, 5, 5, square, false, 81, true, 55 },
        { "absolute ignores the border", 0, 0, true, 5, 5, square, false, 0, true, 55 },
        { "full wrap of a row", 0, 3, false, 5, 5, full, true, 81, true, 11 },
        { "full diagonal", 2, 2, false, 5, 5, full, false, 33, true, 55 },
    };
    for (const auto& c : cases)
    {
        // No case expects -99, so a position that applyOffset left unwritten would fail a valid
        // case.
        int x = -99, y = -99, p = -99;
        const bool valid = LightGeometry::applyOffset (c.dx, c.dy, c.absolute, c.ax, c.ay, c.position, c.grid, c.wrap, x, y, p);
        EXPECT_EQ (valid, c.valid) << c.name;
        if (c.valid)
            EXPECT_EQ (p, c.newPosition) << c.name;
    }
}

TEST (LightGeometry, OffsetReportsColumnAndRowBeforeWrapping)
{
    int x = 0, y = 0, p = 0;
    EXPECT_TRUE (LightGeometry::applyOffset (1, 0, false, 5, 5, 9, full, true, x, y, p));
    EXPECT_EQ (x, 10);
    EXPECT_EQ (y, 0);
    EXPECT_EQ (p, 0);

    // Column 8 plus 3 is 11 and the row stays 3, so the outputs give 11 + 30 = 41 although the
    // call returns false.
    EXPECT_FALSE (LightGeometry::applyOffset (3, 0, false, 5, 5, 38, full, false, x, y, p));
    EXPECT_EQ (x + 10 * y, 41); // where Copy goes on from after an offset off the grid
}

TEST (LightGeometry, FlipAndRotateTurnTwelve)
{
    // 12 is column 2, row 1. Flip 0 mirrors the column to 9 - 2 = 7 and gives 17; rotation 0 turns
    // the row into the column and 9 - 2 into the row, which gives 71. Rotation 3 and the
    // out-of-range mode 9 leave 12 in place.
    const struct
    {
        int mode, flipped, rotated;
    } cases[] = { { 0, 17, 71 }, { 1, 82, 87 }, { 2, 21, 28 }, { 3, 78, 12 }, { 9, 12, 12 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (LightGeometry::flipPosition (12, c.mode), c.flipped) << c.mode;
        EXPECT_EQ (LightGeometry::rotatePosition (12, c.mode), c.rotated) << c.mode;
    }
}

TEST (LightGeometry, FourQuarterTurnsAndTwoFlipsGiveEveryPositionBack)
{
    for (int p = 0; p < 100; ++p)
    {
        int q = p;
        for (int i = 0; i < 4; ++i)
            q = LightGeometry::rotatePosition (q, 0);
        EXPECT_EQ (q, p);
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_EQ (LightGeometry::flipPosition (LightGeometry::flipPosition (p, mode), mode), p) << mode;
    }
}
} // namespace
