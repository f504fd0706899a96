#pragma once

namespace Solvane::Beluga
{
/** Position arithmetic of the light grid: 10 x 10 positions (10 x row + column) plus the one
    extra position 100 above the two middle columns of the top row. Shared by Move, Flip, Rotate,
    Copy and Pattern; plain integers so it can be checked without an engine. */
class LightGeometry
{
public:
    static constexpr int kFullGrid = 0;
    static constexpr int kSquareGrid = 1;
    static constexpr int kAbovePosition = 100;

    /** Where an offset sends a position. x and y receive the column and row before wrapping,
        newPosition the result after wrapping; the result tells whether it lies on the grid. */
    static bool applyOffset (int offsetX, int offsetY, bool absolute, int targetX, int targetY,
                             int position, int grid, bool wrap, int& x, int& y, int& newPosition);

    /** Folds a column or row into the grid (1..8 on the pad square, 0..9 on the full grid). */
    static int wrapCoordinate (int value, int grid);

    /** The position of column x, row y, or -1 off the grid (row -1 over columns 4 and 5 is 100). */
    static int placeOnGrid (int x, int y, int grid);

    /** Mirror (modes 0..3) and quarter turns (modes 0..2) on the whole 10 x 10 grid; any other
        mode leaves the position. Position 100 is not turned (callers pass it unchanged). */
    static int flipPosition (int position, int mode);
    static int rotatePosition (int position, int mode);
};
} // namespace Solvane::Beluga
