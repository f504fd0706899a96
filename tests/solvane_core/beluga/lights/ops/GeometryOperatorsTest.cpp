/*
 * Sends lists of grid signals through Move, Flip and Rotate and compares the positions that come
 * out. A position is ten times the row plus the column, so 12 is row 1, column 2, while 100 lies
 * outside the grid and is left where it is. The table tests share one fixture chain, so each case
 * swaps the operator and clears the recorded output before it sends. The last test calls clone
 * directly and needs no chain.
 */
#include "LightOpsFixture.h"

#include "beluga/lights/Flip.h"
#include "beluga/lights/Move.h"
#include "beluga/lights/Rotate.h"

namespace Solvane::Beluga::Testing
{
namespace
{
using GeometryOperators = LightOpsFixture;

// Full spans rows and columns 0 to 9, Square only 1 to 8, and wrapping stays inside the chosen
// span: x 1 takes 18 to column 9, which Square either drops or wraps to column 1, giving 11. An
// absolute offset disregards the starting place, so 12 and 87 both land on 55.
TEST_F (GeometryOperators, MoveShiftsDropsAndWraps)
{
    const struct
    {
        const char* name;
        Offset offset;
        GridType grid;
        bool wrap;
        std::vector<int> in, out;
    } cases[] = {
        { "defaults pass everything", {}, GridType::Full, false, { 0, 9, 55, 99, 100 }, { 0, 9, 55, 99, 100 } },
        { "x 1 drops 9", { 1, 0 }, GridType::Full, false, { 9, 100 }, { 100 } },
        { "x 1 wraps 9 to 0", { 1, 0 }, GridType::Full, true, { 9 }, { 0 } },
        { "y -1 above the middle", { 0, -1 }, GridType::Full, false, { 4, 5, 6 }, { 100, 100 } },
        { "square drops its border", { 0, 0 }, GridType::Square, false, { 10, 19, 5, 11 }, { 11 } },
        { "square x 1 drops 18", { 1, 0 }, GridType::Square, false, { 18 }, {} },
        { "square x 1 wraps 18 to 11", { 1, 0 }, GridType::Square, true, { 18 }, { 11 } },
        { "absolute 5, 5", { 0, 0, true, 5, 5 }, GridType::Full, false, { 12, 87, 100 }, { 55, 55, 100 } },
        { "absolute 5, 5 on square", { 0, 0, true, 5, 5 }, GridType::Square, false, { 12 }, { 55 } },
    };
    for (const auto& c : cases)
    {
        chain.devices.clear();
        seen.clear();
        add (std::make_unique<Move> (c.offset, c.grid, c.wrap));
        std::vector<Signal> in;
        for (auto p : c.in)
            in.push_back (signalAt (p));
        send (in);
        EXPECT_EQ (positionsSeen(), c.out) << c.name;
    }
}

TEST_F (GeometryOperators, MoveDropsThePressAndItsReleaseAlike)
{
    add (std::make_unique<Move> (Offset { 1, 0 }, GridType::Full, false));
    press (9);
    release (9);
    press (8);
    release (8);
    // Both entries come from key 8, which moves to 9. Key 9 would move to column 10, so neither
    // its press nor its release may show up here.
    EXPECT_EQ (positionsSeen(), (std::vector<int> { 9, 9 }));
    EXPECT_EQ (listsOut, 2); // the emptied lists go no further
}

TEST_F (GeometryOperators, FlipAndRotateTurnTwelveAndKeepOneHundred)
{
    const struct
    {
        const char* name;
        // A factory rather than a ready device, because a unique_ptr could not be moved out of the
        // const table.
        std::function<std::unique_ptr<Device>()> make;
        std::vector<int> out;
    } cases[] = {
        { "flip horizontal", [] { return std::make_unique<Flip> (FlipType::Horizontal, false); }, { 17, 100 } },
        { "flip vertical", [] { return std::make_unique<Flip> (FlipType::Vertical, false); }, { 82, 100 } },
        { "flip diagonal +", [] { return std::make_unique<Flip> (FlipType::DiagonalPlus, false); }, { 21, 100 } },
        { "flip diagonal -", [] { return std::make_unique<Flip> (FlipType::DiagonalMinus, false); }, { 78, 100 } },
        { "rotate 90", [] { return std::make_unique<Rotate> (RotateType::Rotate90, false); }, { 71, 100 } },
        { "rotate 180", [] { return std::make_unique<Rotate> (RotateType::Rotate180, false); }, { 87, 100 } },
        { "rotate 270", [] { return std::make_unique<Rotate> (RotateType::Rotate270, false); }, { 28, 100 } },
        { "flip with bypass doubles the list", [] { return std::make_unique<Flip> (FlipType::Horizontal, true); }, { 12, 100, 17 } },
        { "rotate with bypass doubles the list", [] { return std::make_unique<Rotate> (RotateType::Rotate90, true); }, { 12, 100, 71 } },
    };
    for (const auto& c : cases)
    {
        chain.devices.clear();
        chain.insert (0, c.make());
        seen.clear();
        // For 12, a horizontal flip mirrors the column, 9 - 2 = 7, giving 17, and Rotate90 takes
        // row 9 - 2 = 7 and column 1, giving 71. With bypass the input list comes first and the
        // turned signals follow, but 100 is not repeated.
        send ({ signalAt (12), signalAt (100) });
        EXPECT_EQ (positionsSeen(), c.out) << c.name;
    }
}

TEST_F (GeometryOperators, ClonesKeepParametersAndFlags)
{
    Move move (Offset { -2, 3, false, 1, 2 }, GridType::Square, true);
    move.enabled = false;
    move.collapsed = true;
    auto copy = move.clone (PurposeType::Clipboard);
    auto& moved = static_cast<Move&> (*copy);
    EXPECT_EQ (moved.offset.x, -2);
    EXPECT_EQ (moved.offset.y, 3);
    EXPECT_EQ (moved.offset.ax, 1);
    EXPECT_EQ (moved.grid, GridType::Square);
    EXPECT_TRUE (moved.wrap);
    EXPECT_FALSE (moved.enabled);
    EXPECT_TRUE (moved.collapsed);
    // The copy belongs to no chain yet, so it carries no place in one.
    EXPECT_EQ (moved.index, -1);
}
} // namespace
} // namespace Solvane::Beluga::Testing
