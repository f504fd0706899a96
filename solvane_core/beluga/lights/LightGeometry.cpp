/*
 * Works out where a grid position lands after an offset, a mirror or a quarter turn. A position is
 * split into row (tens) and column (units), changed, then joined again. applyOffset can fold the
 * result through wrapCoordinate before its grid test; placeOnGrid tests without folding. No state
 * is kept between calls.
 */
#include "LightGeometry.h"

namespace Solvane::Beluga
{
// On the square, 0 becomes 8 and 9 becomes 1; on the full grid, -1 becomes 9 and 10 becomes 0.
int LightGeometry::wrapCoordinate (int value, int grid)
{
    // C++ remainder keeps the dividend's sign, so values below the fold stay off the grid.
    if (grid == kSquareGrid)
        return ((value + 7) % 8) + 1;
    return (value + 10) % 10;
}

int LightGeometry::placeOnGrid (int x, int y, int grid)
{
    if (grid == kFullGrid)
    {
        if (x >= 0 && x <= 9 && y >= 0 && y <= 9)
            return x + 10 * y;
        if (y == -1 && (x == 4 || x == 5))
            return kAbovePosition;
        return -1;
    }
    if (x >= 1 && x <= 8 && y >= 1 && y <= 8)
        return x + 10 * y;
    return -1;
}

bool LightGeometry::applyOffset (int offsetX, int offsetY, bool absolute, int targetX, int targetY,
                                 int position, int grid, bool wrap, int& x, int& y, int& newPosition)
{
    if (absolute)
    {
        x = targetX;
        y = targetY;
    }
    else
    {
        const int column = position % 10;
        const int row = position / 10;
        x = column;
        y = row;

        const bool border = column == 0 || column == 9 || (position >= 0 && position <= 9) || (position >= 90 && position <= 99)
                            || position == kAbovePosition;
        // A relative move from the outer ring is refused here even with wrap on.
        if (grid == kSquareGrid && border)
        {
            newPosition = 0;
            return false;
        }
        // Sums of file-sized values must not overflow: offsets and positions are small once read.
        x = column + offsetX;
        y = row + offsetY;
    }

    const int wrappedX = wrap ? wrapCoordinate (x, grid) : x;
    const int wrappedY = wrap ? wrapCoordinate (y, grid) : y;
    // Valid only when the result is true: unwrapped column 10, row 2 gives 30, which looks like a
    // real position.
    newPosition = wrappedX + 10 * wrappedY;

    if (grid == kFullGrid)
    {
        if (wrappedX >= 0 && wrappedX <= 9 && wrappedY >= 0 && wrappedY <= 9)
            return true;
        // The sum here is -6 or -5, so it is replaced by 100.
        if (wrappedY == -1 && (wrappedX == 4 || wrappedX == 5))
        {
            newPosition = kAbovePosition;
            return true;
        }
        return false;
    }
    return wrappedX >= 1 && wrappedX <= 8 && wrappedY >= 1 && wrappedY <= 8;
}

// Position 23 becomes 26, 73, 32 or 67 for modes 0 to 3; each mode undoes itself.
int LightGeometry::flipPosition (int position, int mode)
{
    const int r = position / 10;
    const int c = position % 10;
    switch (mode)
    {
        case 0: return 10 * r + 9 - c;
        case 1: return 10 * (9 - r) + c;
        case 2: return 10 * c + r;
        case 3: return 10 * (9 - c) + 9 - r;
        default: return position;
    }
}

// Modes 0 and 2 undo each other: 23 goes to 62 and back.
int LightGeometry::rotatePosition (int position, int mode)
{
    const int r = position / 10;
    const int c = position % 10;
    switch (mode)
    {
        case 0: return 10 * (9 - c) + r;
        case 1: return 99 - position;
        case 2: return 10 * c + 9 - r;
        default: return position;
    }
}
} // namespace Solvane::Beluga
