/*
 * Exercises the editing of an 8 by 8 page of pads: dropping functions, moving them, previewing a
 * drag and spreading edited settings. Pads count from 0 at the top left, eight to a row. The
 * layout works on the test's own array of records and keeps a picture of what is shown, so after a
 * direct change to the records showRecords or applyEdit has to bring the two together. A function
 * covering several pads is placed by its anchor, which keyboards and drum grids store in param1.
 * Table rows that change the fixture start from an empty grid.
 */
#include "beluga/pages/BelugaCustomLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Solvane;
using namespace Solvane::Beluga;

namespace
{
using Pads = BelugaCustomLayout::Pads;

/** The grid as eight rows of one character a pad, top row first: '.' empty, 1..9, a (10), b (11). */
template <typename TypeOfPad>
std::string gridOf (TypeOfPad typeOf)
{
    std::string s;
    for (int p = 0; p < 64; ++p)
    {
        if (p > 0 && p % 8 == 0)
            s += ' ';
        // typeOf has to give 0 to 11, because the result indexes the literal directly; 12 would
        // put its terminating zero into the text.
        s += ".123456789ab"[typeOf (p)];
    }
    return s;
}

// Joins the two fields of a record into one number, so octave 4 with note 0 is 48. A drum grid's
// run of notes can then be compared across an octave border.
int noteNumber (const PadData& d) { return 12 * d.octaves + d.note; }

// A function and the pad it is let go on, which need not be the anchor it ends up with.
struct Drop
{
    PadFunctionType type;
    int pad;
};

// Holds the records and the layout that edits them. googletest builds a new fixture for each
// TEST_F, but the rows of a table inside one test share it and need startEmpty between them.
struct LayoutFixture : public ::testing::Test
{
    void dropAll (const std::vector<Drop>& drops)
    {
        for (auto [type, pad] : drops)
            layout.drop (type, pad);
    }

    // Clears the records, then has the layout read them again; without the second step the picture
    // would still show the previous case.
    void startEmpty()
    {
        pads = {};
        layout.showRecords();
    }

    std::string shownGrid() const { return gridOf ([this] (int p) { return (int) layout.typeAt (p); }); }

    /** The records' grid; the picture shows the same functions. */
    std::string grid() const
    {
        // A mismatch is a non-fatal failure and the records' grid is still returned, so a call of
        // grid also checks that records and picture agree.
        const auto records = gridOf ([this] (int p) { return (int) pads[(size_t) p].type; });
        EXPECT_EQ (records, shownGrid()) << "the picture shows what the records hold";
        return records;
    }

    // Declared before layout, because members are built in declaration order and the layout is
    // handed this array. Assigning a whole new value to pads keeps the connection, since the array
    // itself stays where it is.
    Pads pads {};
    BelugaCustomLayout layout { pads };
};

const char* const emptyGrid = "........ ........ ........ ........ ........ ........ ........ ........";
} // namespace

//==============================================================================
TEST (BelugaCustomLayout, AFunctionDroppedOnAPadTakesItsFootprint)
{
    // A vertical fader is anchored at the top of its column, 42 % 8 = 2, and a horizontal one at
    // the start of its row, 40. A drum grid starts at the pad itself, held to row 4 and column 4
    // so that its 4 by 4 block fits: 58 is row 7, column 2 and becomes 34, and 63 becomes 36.
    const struct
    {
        PadFunctionType type;
        int pad, anchor;
        std::vector<int> pads;
    } cases[] {
        { VerticalFader, 42, 2, { 2, 10, 18, 26, 34, 42, 50, 58 } },
        { VerticalBipolarFader, 7, 7, { 7, 15, 23, 31, 39, 47, 55, 63 } },
        { HorizontalBipolarFader, 42, 40, { 40, 41, 42, 43, 44, 45, 46, 47 } },
        { ScaleKeyboard, 63, 56, { 56, 57, 58, 59, 60, 61, 62, 63 } },
        { ChromaticKeyboard, 3, 0, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        // On the bottom row the keyboard takes the two rows above the grid's edge.
        { ChromaticKeyboard, 60, 48, { 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63 } },
        { DrumGrid, 0, 0, { 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27 } },
        { DrumGrid, 29, 28, { 28, 29, 30, 31, 36, 37, 38, 39, 44, 45, 46, 47, 52, 53, 54, 55 } },
        { DrumGrid, 63, 36, { 36, 37, 38, 39, 44, 45, 46, 47, 52, 53, 54, 55, 60, 61, 62, 63 } },
        { DrumGrid, 58, 34, { 34, 35, 36, 37, 42, 43, 44, 45, 50, 51, 52, 53, 58, 59, 60, 61 } },
        { MidiNote, 17, 17, { 17 } },
        { KeyStroke, 63, 63, { 63 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " on pad " << c.pad);
        EXPECT_EQ (BelugaCustomLayout::anchorFor (c.type, c.pad), c.anchor);
        EXPECT_EQ (BelugaCustomLayout::footprint (c.type, c.anchor), c.pads);
        // What anchorFor returns must also count as valid, since the two rules are used on the
        // same functions.
        EXPECT_TRUE (BelugaCustomLayout::isValidAnchor (c.type, c.anchor));
    }

    // Anchors a file may hold: the footprint is clipped to the grid, and the anchor is not a valid one.
    const struct
    {
        PadFunctionType type;
        int anchor;
        bool valid;
        std::vector<int> pads;
    } stored[] {
        { DrumGrid, 60, false, { 60, 61, 62, 63 } },
        { DrumGrid, 37, false, { 37, 38, 39, 45, 46, 47, 53, 54, 55, 61, 62, 63 } },
        { ChromaticKeyboard, 56, false, { 56, 57, 58, 59, 60, 61, 62, 63 } },
        { ChromaticKeyboard, 49, false, { 49, 50, 51, 52, 53, 54, 55, 57, 58, 59, 60, 61, 62, 63 } },
        { ScaleKeyboard, 57, false, { 56, 57, 58, 59, 60, 61, 62, 63 } },
        { DrumGrid, 64, false, {} },
        { ChromaticKeyboard, -1, false, {} },
    };
    for (const auto& c : stored)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " at " << c.anchor);
        EXPECT_EQ (BelugaCustomLayout::isValidAnchor (c.type, c.anchor), c.valid);
        EXPECT_EQ (BelugaCustomLayout::footprint (c.type, c.anchor), c.pads);
    }
}

TEST_F (LayoutFixture, DropsReplaceWholeEveryFunctionTheyLandOn)
{
    // Landing on one pad of a function clears its whole footprint: a button on pad 9 of the drum
    // grid at 0 leaves the block's other fifteen pads empty. Functions that are not touched stay,
    // as the note on 56 does below a chromatic keyboard placed on rows 5 and 6.
    const struct
    {
        const char* name;
        std::vector<Drop> before;
        Drop drop;
        // What drop returns: the new function's anchor rather than the pad it was let go on, so a
        // horizontal fader dropped on 43 gives 40.
        int selected;
        const char* grid;
    } cases[] {
        { "vertical fader", {}, { VerticalFader, 42 }, 2,
          "..1..... ..1..... ..1..... ..1..... ..1..... ..1..... ..1..... ..1....." },
        { "horizontal bipolar fader", {}, { HorizontalBipolarFader, 9 }, 8,
          "........ 44444444 ........ ........ ........ ........ ........ ........" },
        { "chromatic keyboard on the bottom row", {}, { ChromaticKeyboard, 60 }, 48,
          "........ ........ ........ ........ ........ ........ 55555555 55555555" },
        { "scale keyboard", {}, { ScaleKeyboard, 20 }, 16,
          "........ ........ 66666666 ........ ........ ........ ........ ........" },
        { "drum grid on the last pad", {}, { DrumGrid, 63 }, 36,
          "........ ........ ........ ........ ....7777 ....7777 ....7777 ....7777" },
        { "midi note", {}, { MidiNote, 0 }, 0,
          "8....... ........ ........ ........ ........ ........ ........ ........" },
        { "key stroke", {}, { KeyStroke, 63 }, 63,
          "........ ........ ........ ........ ........ ........ ........ .......b" },
        { "a horizontal fader takes a crossing vertical fader whole", { { VerticalFader, 3 } }, { HorizontalFader, 43 }, 40,
          "........ ........ ........ ........ ........ 33333333 ........ ........" },
        { "a single pad on a drum grid takes the whole block", { { DrumGrid, 0 } }, { ControlChangeButton, 9 }, 9,
          "........ .9...... ........ ........ ........ ........ ........ ........" },
        { "a drum grid overlapping another", { { DrumGrid, 0 } }, { DrumGrid, 2 }, 2,
          "..7777.. ..7777.. ..7777.. ..7777.. ........ ........ ........ ........" },
        { "a drum grid crossing a vertical fader", { { VerticalFader, 7 } }, { DrumGrid, 36 }, 36,
          "........ ........ ........ ........ ....7777 ....7777 ....7777 ....7777" },
        { "a scale keyboard on a chromatic keyboard's lower row", { { ChromaticKeyboard, 0 } }, { ScaleKeyboard, 8 }, 8,
          "........ 66666666 ........ ........ ........ ........ ........ ........" },
        { "a chromatic keyboard over a scale row and a midi note", { { ScaleKeyboard, 48 }, { MidiNote, 47 }, { MidiNote, 56 } },
          { ChromaticKeyboard, 40 }, 40,
          "........ ........ ........ ........ ........ 55555555 55555555 8......." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startEmpty();
        dropAll (c.before);
        EXPECT_EQ (layout.drop (c.drop.type, c.drop.pad), c.selected);
        EXPECT_EQ (grid(), c.grid);
    }
}

TEST_F (LayoutFixture, DroppedFunctionsStartWithTheirOwnRecords)
{
    // A drum grid's rows hold 48..51 at the top down to 36..39 at the bottom, on the page's channel.
    layout.drop (DrumGrid, 0);
    // Row i, column j holds 36 + 4 * (3 - i) + j, so the notes rise to the right and upwards.
    const int drumNotes[4][4] = { { 48, 49, 50, 51 }, { 44, 45, 46, 47 }, { 40, 41, 42, 43 }, { 36, 37, 38, 39 } };
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            const auto& d = pads[(size_t) (8 * i + j)];
            EXPECT_EQ (noteNumber (d), drumNotes[i][j]) << i << "," << j;
            EXPECT_EQ (d.channel, 16);
            // A block stores its anchor in param1 of each of its pads, here 0.
            EXPECT_EQ (d.param1, 0);
            EXPECT_EQ (d.colour, 0xFFFF7060u);
            EXPECT_TRUE (layout.shown (8 * i + j).on);
        }

    // A chromatic keyboard: black keys above with gaps, white keys below ending on the upper C.
    struct Key
    {
        int pad;
        bool enabled;
        // param2 is 1 on the gaps and 0 on the playing keys. note counts within the octave, so the
        // upper C on pad 23 is note 0 of octave 6 rather than note 12 of octave 5.
        int note, octaves, param2;
        std::uint32_t colour;
    };
    layout.drop (ChromaticKeyboard, 8);
    const Key keys[] {
        { 8, false, 0, 0, 1, 0xFF333333 }, { 9, true, 1, 5, 0, 0xFF80D0FF }, { 10, true, 3, 5, 0, 0xFF80D0FF },
        { 11, false, 0, 0, 1, 0xFF333333 }, { 12, true, 6, 5, 0, 0xFF80D0FF }, { 13, true, 8, 5, 0, 0xFF80D0FF },
        { 14, true, 10, 5, 0, 0xFF80D0FF }, { 15, false, 0, 0, 1, 0xFF333333 },
        { 16, true, 0, 5, 0, 0xFFC000C0 }, { 17, true, 2, 5, 0, 0xFF80D0FF }, { 18, true, 4, 5, 0, 0xFF80D0FF },
        { 19, true, 5, 5, 0, 0xFF80D0FF }, { 20, true, 7, 5, 0, 0xFF80D0FF }, { 21, true, 9, 5, 0, 0xFF80D0FF },
        { 22, true, 11, 5, 0, 0xFF80D0FF }, { 23, true, 0, 6, 0, 0xFFC000C0 },
    };
    for (const auto& k : keys)
    {
        const auto& d = pads[(size_t) k.pad];
        EXPECT_EQ (d.enabled, k.enabled) << k.pad;
        EXPECT_EQ (layout.shown (k.pad).on, k.enabled) << k.pad << ": a gap shows off";
        EXPECT_EQ (d.note, k.note) << k.pad;
        EXPECT_EQ (d.octaves, k.octaves) << k.pad;
        EXPECT_EQ (d.param2, k.param2) << k.pad;
        EXPECT_EQ (d.colour, k.colour) << k.pad;
        EXPECT_EQ (d.param1, 8) << k.pad;
        EXPECT_EQ (d.channel, 0) << k.pad;
    }
    EXPECT_EQ (grid(), "........ 55555555 55555555 ........ ........ ........ ........ ........")
        << "the keyboard landed on the drum grid's lower rows and took the whole grid";
}

TEST_F (LayoutFixture, ScaleAndSinglePadDropsWriteTheirDefaults)
{
    // The natural minor scale on C, octave 5, its root and upper C in the root colour.
    layout.drop (ScaleKeyboard, 21);
    // The last pad goes back to note 0 and counts the octave up to 6, in the same way as on the
    // chromatic keyboard.
    const int notes[] = { 0, 2, 3, 5, 7, 8, 10, 0 }, octaves[] = { 5, 5, 5, 5, 5, 5, 5, 6 };
    for (int k = 0; k < 8; ++k)
    {
        const auto& d = pads[(size_t) (16 + k)];
        EXPECT_EQ (d.note, notes[k]) << k;
        EXPECT_EQ (d.octaves, octaves[k]) << k;
        EXPECT_EQ (d.colour, k == 0 || k == 7 ? 0xFFC000C0u : 0xFF80D0FFu) << k;
        EXPECT_EQ (d.param1, 16) << k;
        EXPECT_TRUE (d.enabled);
    }

    // A single-pad function keeps what an empty pad held, and gets zeros where it lands on another function.
    pads[40].note = 7;
    // These values go straight into the record while its type stays Empty, so the drop finds
    // something to keep. octaves is not kept and becomes 2.
    pads[40].channel = 3;
    pads[40].param1 = 9;
    layout.drop (MidiNote, 40);
    EXPECT_EQ (pads[40].note, 7);
    EXPECT_EQ (pads[40].channel, 3);
    EXPECT_EQ (pads[40].param1, 9);
    EXPECT_EQ (pads[40].octaves, 2);

    layout.drop (ControlChangeButton, 40);
    // A reference to the live record, so it has to be compared before the next drop on pad 40
    // overwrites it.
    const auto& cc = pads[40];
    EXPECT_EQ (std::vector<int> ({ cc.note, cc.octaves, cc.mode, cc.channel, cc.param1, cc.param2 }), (std::vector<int> { 0, 0, 0, 16, 0, 127 }));
    layout.drop (MidiNote, 40);
    // Landing on the button clears note and channel, unlike the drop on the empty pad, while
    // octaves gets its 2 again.
    EXPECT_EQ (std::vector<int> ({ pads[40].note, pads[40].octaves, pads[40].channel }), (std::vector<int> { 0, 2, 0 }));
    layout.drop (ProgramChangeButton, 41);
    EXPECT_EQ (std::vector<int> ({ pads[41].channel, pads[41].param1 }), (std::vector<int> { 16, 0 }));
    EXPECT_EQ (pads[41].colour, 0xFFB8B0FFu);
}

TEST_F (LayoutFixture, MovesTakeTheirFunctionWholeOrNothing)
{
    // source may be any pad of the function, and target goes through the same anchor rule as a
    // drop. If the anchor comes out unchanged, nothing is done and -1 is returned: a vertical
    // fader moved from 11 to 59 stays in column 3. A drum grid puts its top left corner at the
    // target whichever pad was grabbed, so 9 to 8 moves it one row down, not one pad to the left.
    const struct
    {
        const char* name;
        std::vector<Drop> before;
        int source, target, selected;
        const char* grid;
    } cases[] {
        { "vertical fader to another column", { { VerticalFader, 3 } }, 11, 45, 5,
          ".....1.. .....1.. .....1.. .....1.. .....1.. .....1.. .....1.. .....1.." },
        { "vertical fader within its column", { { VerticalFader, 3 } }, 11, 59, -1,
          "...1.... ...1.... ...1.... ...1.... ...1.... ...1.... ...1.... ...1...." },
        { "horizontal fader to another row", { { HorizontalFader, 0 } }, 4, 60, 56,
          "........ ........ ........ ........ ........ ........ ........ 33333333" },
        { "scale keyboard within its row", { { ScaleKeyboard, 0 } }, 0, 7, -1,
          "66666666 ........ ........ ........ ........ ........ ........ ........" },
        { "chromatic keyboard to the bottom", { { ChromaticKeyboard, 0 } }, 3, 63, 48,
          "........ ........ ........ ........ ........ ........ 55555555 55555555" },
        { "chromatic keyboard onto its own anchor", { { ChromaticKeyboard, 0 } }, 12, 7, -1,
          "55555555 55555555 ........ ........ ........ ........ ........ ........" },
        { "drum grid one row down", { { DrumGrid, 0 } }, 9, 8, 8,
          "........ 7777.... 7777.... 7777.... 7777.... ........ ........ ........" },
        { "drum grid placed by its corner whatever pad was grabbed", { { DrumGrid, 0 } }, 27, 63, 36,
          "........ ........ ........ ........ ....7777 ....7777 ....7777 ....7777" },
        { "drum grid onto its own anchor", { { DrumGrid, 0 } }, 27, 0, -1,
          "7777.... 7777.... 7777.... 7777.... ........ ........ ........ ........" },
        { "single pad onto a fader", { { MidiNote, 5 }, { HorizontalFader, 24 } }, 5, 30, 30,
          "........ ........ ........ ......8. ........ ........ ........ ........" },
        { "single pad onto itself", { { MidiNote, 5 } }, 5, 5, -1,
          ".....8.. ........ ........ ........ ........ ........ ........ ........" },
        { "a source past the grid", { { MidiNote, 5 } }, 99, 6, -1,
          ".....8.. ........ ........ ........ ........ ........ ........ ........" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startEmpty();
        dropAll (c.before);
        EXPECT_EQ (layout.move (c.source, c.target), c.selected);
        EXPECT_EQ (grid(), c.grid);
    }
}

TEST_F (LayoutFixture, AnOverlappingMoveKeepsEveryRecordUnderItsNewAnchor)
{
    layout.drop (DrumGrid, 0);
    Pads edited = pads;
    // Gives each pad a colour of its own, so that a record arriving at the wrong place can be told
    // apart.
    for (int p = 0; p < 32; ++p)
        edited[(size_t) p].colour = 0xFF000000u + (std::uint32_t) p;
    pads = edited;
    layout.showRecords();

    // Rows 1 to 3 belong to both the old and the new place. Copying from the top row down within
    // the array would overwrite row 1 before it was read, so the old records must be taken before
    // the new ones are written.
    ASSERT_EQ (layout.move (9, 8), 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            auto expected = edited[(size_t) (8 * i + j)];
            // The stored anchor is the one field that follows the new place; the others must
            // travel unchanged.
            expected.param1 = 8;
            EXPECT_EQ (pads[(size_t) (8 + 8 * i + j)], expected) << i << "," << j;
            EXPECT_EQ (layout.shown (8 + 8 * i + j).colour, expected.colour);
        }
    for (int j = 0; j < 4; ++j)
        EXPECT_FALSE (layout.shown (j).on) << "the old top row shows off";

    // A vertical fader's old column shows off; its records keep their enabled flag.
    layout.drop (VerticalFader, 7);
    ASSERT_EQ (layout.move (7, 6), 6);
    EXPECT_FALSE (layout.shown (15).on);
    EXPECT_TRUE (layout.shown (14).on);
    // The type, not the enabled flag, marks the pad left behind as free.
    EXPECT_EQ (pads[15].type, Empty);
}

TEST_F (LayoutFixture, ThePreviewShowsWhatADropWouldDo)
{
    // A third answer beside an anchor and -1. In these cases a scale keyboard settles all three
    // block anchors, a chromatic keyboard the drum grid's and its own, a drum grid just its own,
    // and faders and single pads leave the three at keep.
    constexpr int keep = BelugaCustomLayout::Preview::keep;
    // Blocked lines come from a vertical fader in the way. Pad 43 is row 5, column 3, right on the
    // fader, so its column and the row are both blocked. One pad further, at 44, the column is no
    // longer reported, but row 5 stays blocked because the fader still crosses it.
    const struct
    {
        const char* name;
        std::vector<Drop> before;
        PadFunctionType dragged;
        // source is -1 when the dragged function is not on the grid yet; otherwise it is the pad
        // it was grabbed by. A move that would change nothing previews no target.
        int hovered, source;
        std::vector<int> expected; // pad, column, blocked column, row, blocked row, drum grid, chromatic, scale
    } cases[] {
        { "drum grid at the corner", {}, DrumGrid, 63, -1, { -1, -1, -1, -1, -1, 36, keep, keep } },
        { "chromatic keyboard on the bottom row", {}, ChromaticKeyboard, 60, -1, { -1, -1, -1, -1, -1, -1, 48, keep } },
        { "scale keyboard", {}, ScaleKeyboard, 20, -1, { -1, -1, -1, -1, -1, -1, -1, 16 } },
        { "nothing under the cursor", {}, DrumGrid, -1, -1, { -1, -1, -1, -1, -1, -1, keep, keep } },
        { "horizontal fader across a vertical one", { { VerticalFader, 3 } }, HorizontalFader, 43, -1, { 43, -1, 3, 5, 5, keep, keep, keep } },
        { "horizontal fader beside a vertical one", { { VerticalFader, 3 } }, HorizontalFader, 44, -1, { 44, -1, -1, 5, 5, keep, keep, keep } },
        { "vertical fader on an empty column", { { MidiNote, 0 } }, VerticalBipolarFader, 9, -1, { 9, 1, -1, -1, -1, keep, keep, keep } },
        { "single pad on a vertical fader", { { VerticalFader, 2 } }, MidiNote, 10, -1, { 10, -1, 2, -1, -1, keep, keep, keep } },
        { "moving a vertical fader within its column", { { VerticalFader, 3 } }, VerticalFader, 43, 11, { -1, -1, -1, -1, -1, keep, keep, keep } },
        { "moving a drum grid onto its own anchor", { { DrumGrid, 0 } }, DrumGrid, 0, 9, { -1, -1, -1, -1, -1, -1, keep, keep } },
        { "moving a drum grid one row down", { { DrumGrid, 0 } }, DrumGrid, 8, 9, { -1, -1, -1, -1, -1, 8, keep, keep } },
        { "moving a scale keyboard within its row", { { ScaleKeyboard, 0 } }, ScaleKeyboard, 5, 2, { -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "moving a single pad onto itself", { { MidiNote, 5 } }, MidiNote, 5, 5, { -1, -1, -1, -1, -1, keep, keep, keep } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startEmpty();
        dropAll (c.before);
        const auto v = layout.preview (c.dragged, c.hovered, c.source);
        EXPECT_EQ ((std::vector<int> { v.pad, v.column, v.blockedColumn, v.row, v.blockedRow, v.drumGridAnchor, v.chromaticAnchor, v.scaleAnchor }),
                   c.expected);
    }
}

//==============================================================================
TEST_F (LayoutFixture, GroupEditsSpreadOverTheWholeFunction)
{
    // A drum grid at 0 whose bottom-left pad says note 0, octave 3, channel 2: 36 bottom left, +1 right, +4 up.
    layout.drop (DrumGrid, 0);
    PadData start = pads[24];
    start.note = 0;
    start.octaves = 3;
    start.channel = 2;
    start.colour = 0xFF123456;
    pads[24] = start;
    // The pad given is the block's anchor, while the record is the bottom left one, from which the
    // notes are counted. That record lies in the same array that applyEdit rewrites.
    ASSERT_TRUE (layout.applyEdit (0, &pads[24]));
    const int drumNotes[4][4] = { { 48, 49, 50, 51 }, { 44, 45, 46, 47 }, { 40, 41, 42, 43 }, { 36, 37, 38, 39 } };
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j)
        {
            const auto& d = pads[(size_t) (8 * k + j)];
            EXPECT_EQ (noteNumber (d), drumNotes[k][j]) << k << "," << j;
            EXPECT_EQ (d.channel, 2);
            EXPECT_EQ (d.colour, 0xFF123456u);
            EXPECT_EQ (layout.shown (8 * k + j).colour, 0xFF123456u);
        }

    // A fader group copies the edited pad's channel, colour and controller to its other seven pads.
    layout.drop (VerticalFader, 5);
    pads[29].channel = 6;
    pads[29].param1 = 74;
    pads[29].colour = 0xFF00AA00;
    // A fader can be edited through a pad that is not its anchor: 29 is row 3 of column 5, and the
    // edit reaches the rows above it as well as those below.
    ASSERT_TRUE (layout.applyEdit (29, &pads[29]));
    for (int r = 0; r < 8; ++r)
    {
        const auto& d = pads[(size_t) (5 + 8 * r)];
        EXPECT_EQ (std::vector<int> ({ d.channel, d.param1 }), (std::vector<int> { 6, 74 })) << "row " << r;
        EXPECT_EQ (d.colour, 0xFF00AA00u);
    }
    EXPECT_EQ (pads[27].channel, 2) << "the drum grid beside it is untouched";

    // Row 7 crosses the vertical fader in column 5, so this drop removes that fader whole. The pad
    // edited next, 58, is again not the anchor, which is 56.
    layout.drop (HorizontalBipolarFader, 60);
    pads[58].channel = 9;
    ASSERT_TRUE (layout.applyEdit (58, &pads[58]));
    for (int p = 56; p < 64; ++p)
        EXPECT_EQ (pads[(size_t) p].channel, 9) << p;
}

TEST_F (LayoutFixture, AChromaticKeyboardFollowsItsKeyColourRootColourAndOctave)
{
    const struct
    {
        int octave;
        std::vector<std::pair<int, int>> upper, lower; // note, octave by column; note -1: a gap
    } cases[] {
        { 4, { { -1, 0 }, { 1, 4 }, { 3, 4 }, { -1, 0 }, { 6, 4 }, { 8, 4 }, { 10, 4 }, { -1, 0 } },
          { { 0, 4 }, { 2, 4 }, { 4, 4 }, { 5, 4 }, { 7, 4 }, { 9, 4 }, { 11, 4 }, { 0, 5 } } },
        // At the top octave the upper C stays in it.
        { 9, { { -1, 0 }, { 1, 9 }, { 3, 9 }, { -1, 0 }, { 6, 9 }, { 8, 9 }, { 10, 9 }, { -1, 0 } },
          { { 0, 9 }, { 2, 9 }, { 4, 9 }, { 5, 9 }, { 7, 9 }, { 9, 9 }, { 11, 9 }, { 0, 9 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.octave);
        startEmpty();
        layout.drop (ChromaticKeyboard, 8);
        // The edit draws on two records: pad 9, the first black key, gives the key colour, and pad
        // 16, the lower left C, gives the root colour and the octave.
        pads[9].colour = 0xFF0000AA;  // the keys
        pads[16].colour = 0xFFAA0000; // the roots
        pads[16].octaves = (std::uint8_t) c.octave;
        // The anchor, pad 8, is itself a gap without a note of its own, so the record comes from
        // pad 16 below it.
        ASSERT_TRUE (layout.applyEdit (8, &pads[16]));
        for (int j = 0; j < 8; ++j)
        {
            const auto& up = pads[(size_t) (8 + j)];
            const auto& low = pads[(size_t) (16 + j)];
            if (c.upper[(size_t) j].first < 0)
            {
                EXPECT_FALSE (up.enabled) << j;
                // An edit paints the gaps in this colour, while a fresh drop gives them
                // 0xFF333333.
                EXPECT_EQ (up.colour, 0xFF1E1E2Eu) << j;
            }
            else
            {
                EXPECT_EQ (std::make_pair ((int) up.note, (int) up.octaves), c.upper[(size_t) j]) << j;
                EXPECT_EQ (up.colour, 0xFF0000AAu) << j;
            }
            EXPECT_EQ (std::make_pair ((int) low.note, (int) low.octaves), c.lower[(size_t) j]) << j;
            EXPECT_EQ (low.colour, j == 0 || j == 7 ? 0xFFAA0000u : 0xFF0000AAu) << j;
            EXPECT_EQ (layout.shown (8 + j).on, up.enabled) << j;
            EXPECT_EQ (up.param1, 8);
            EXPECT_EQ (low.param1, 8);
        }
    }
}

TEST_F (LayoutFixture, AScaleKeyboardFollowsItsRootRecord)
{
    // Row 2, root D, octaves 3, Minor Pentatonic: two pads past the scale's end are gaps.
    layout.drop (ScaleKeyboard, 16);
    pads[16].note = 2;
    pads[16].octaves = 3;
    pads[16].mode = 9;
    pads[16].colour = 0xFFAA0000;
    pads[17].colour = 0xFF0000AA;
    ASSERT_TRUE (layout.applyEdit (16, &pads[16]));
    // Counted from D the scale steps are 0, 3, 5, 7, 10 and 12. The fifth gives 2 + 10 = 12,
    // written as note 0 of octave 4, and the sixth is the upper D, again in the root colour. The
    // two gaps carry the root's note and octave with param2 at 1.
    const struct
    {
        int note, octaves, param2;
        std::uint32_t colour;
    } expected[] {
        { 2, 3, 0, 0xFFAA0000 }, { 5, 3, 0, 0xFF0000AA }, { 7, 3, 0, 0xFF0000AA }, { 9, 3, 0, 0xFF0000AA },
        { 0, 4, 0, 0xFF0000AA }, { 2, 4, 0, 0xFFAA0000 }, { 2, 3, 1, 0xFF333333 }, { 2, 3, 1, 0xFF333333 },
    };
    for (int j = 0; j < 8; ++j)
    {
        const auto& d = pads[(size_t) (16 + j)];
        EXPECT_EQ (std::vector<int> ({ d.note, d.octaves, d.param2, d.mode }), (std::vector<int> { expected[j].note, expected[j].octaves, expected[j].param2, 9 }))
            << j;
        EXPECT_EQ (d.colour, expected[j].colour) << j;
        // The gaps of a scale keyboard stay enabled, unlike those of a chromatic one, so code
        // looking for them must go by param2.
        EXPECT_TRUE (d.enabled) << j;
    }

    // A scale number past the table reads as the last scale, and is written back.
    pads[16].mode = 20;
    ASSERT_TRUE (layout.applyEdit (16, &pads[16]));
    EXPECT_EQ (pads[16].mode, 15);
    // The corrected number has to reach the end of the row, not just the record that was edited.
    EXPECT_EQ (pads[23].mode, 15);
}

TEST_F (LayoutFixture, RemoveThroughAViewEmptiesTheWholeFunction)
{
    const struct
    {
        const char* name;
        Drop drop;
        // The pad passed to applyEdit and the record that was changed may differ: 60 is the bottom
        // left pad of the drum grid at 36, and 9 and 41 are the second pads of their keyboards.
        int editedPad, record;
    } cases[] {
        { "drum grid", { DrumGrid, 36 }, 36, 60 },
        { "chromatic keyboard", { ChromaticKeyboard, 8 }, 8, 9 },
        { "scale keyboard", { ScaleKeyboard, 40 }, 40, 41 },
        { "horizontal fader", { HorizontalFader, 20 }, 20, 20 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startEmpty();
        layout.drop (c.drop.type, c.drop.pad);
        // What "Remove" leaves in the view's record.
        auto& r = pads[(size_t) c.record];
        r.colour = 0xFF333333;
        r.type = Empty;
        r.channel = r.param1 = r.note = r.octaves = 0;
        // For the horizontal fader, the record at pad 20 is already Empty when this runs, so that
        // record alone cannot tell which pads to clear. The function has to be known from
        // elsewhere, such as the picture, which has not been refreshed yet.
        ASSERT_TRUE (layout.applyEdit (c.editedPad, &r));
        EXPECT_EQ (grid(), emptyGrid);
        // grid compares types only, so the colour is checked pad by pad over the whole page.
        for (int p = 0; p < 64; ++p)
            EXPECT_EQ (pads[(size_t) p].colour, 0xFF333333u) << p;
    }
}

TEST_F (LayoutFixture, ARejectedEditChangesNothing)
{
    layout.drop (ChromaticKeyboard, 8);
    layout.drop (MidiNote, 0);
    // A drum grid read from a file whose anchor would run its block past the grid.
    for (int p : { 60, 61, 62, 63 })
    {
        pads[(size_t) p].type = DrumGrid;
        pads[(size_t) p].enabled = true;
        pads[(size_t) p].param1 = 60;
    }
    // Brings the picture in line with the records written by hand, so that the snapshots below
    // start from matching states.
    layout.showRecords();
    const auto before = pads;
    const auto shownBefore = shownGrid();

    // Goes with pads -1 and 64, where the pad number alone must cause the refusal.
    PadData edit;
    edit.type = MidiNote;
    edit.colour = 0xFFABCDEF;
    // Keyboards and drum grids are edited at their anchor, so pad 9 of the keyboard at 8 is
    // refused even with a good record, whereas a fader accepts an edit on a pad that is not its
    // anchor. For pad 60 the anchor matches but is not a valid one.
    const struct
    {
        const char* name;
        int pad;
        const PadData* record;
    } cases[] {
        { "no record", 0, nullptr },
        { "a pad before the grid", -1, &edit },
        { "a pad past the grid", 64, &edit },
        { "a keyboard edited off its anchor", 9, &pads[16] },
        { "a drum grid anchored past the grid's edge", 60, &pads[60] },
    };
    // Nothing is reset between the cases: a refusal must leave the state as it was, so one
    // snapshot serves the whole table.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (layout.applyEdit (c.pad, c.record));
        EXPECT_EQ (pads, before);
        EXPECT_EQ (shownGrid(), shownBefore);
        EXPECT_EQ (layout.shown (0).colour, before[0].colour);
    }
}

TEST_F (LayoutFixture, SettingsAndOutlinesFollowTheStoredAnchor)
{
    layout.drop (DrumGrid, 0);
    layout.drop (ChromaticKeyboard, 32);
    layout.drop (HorizontalFader, 50);
    for (int p : { 60, 61 })
    {
        // Two pads get the type, yet the outline expected below covers 60 to 63, because it is
        // worked out from the stored anchor and not from the pads that carry the type.
        pads[(size_t) p].type = DrumGrid;
        pads[(size_t) p].param1 = 60;
    }
    layout.showRecords();

    const struct
    {
        // Blocks have their settings at the stored anchor, so 27 gives 0 and 46 gives 32, while a
        // fader pad such as 53 answers with itself. An anchor that is not valid gives -1.
        int pad, settingsAnchor;
        std::vector<int> group;
    } cases[] {
        { 27, 0, { 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27 } },
        { 46, 32, { 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47 } },
        { 53, 53, { 48, 49, 50, 51, 52, 53, 54, 55 } },
        // No block of its own: no settings, and an outline clipped to the grid.
        { 61, -1, { 60, 61, 62, 63 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pad);
        EXPECT_EQ (layout.settingsAnchorOf (c.pad), c.settingsAnchor);
        EXPECT_EQ (layout.groupOf (c.pad), c.group);
    }
    EXPECT_TRUE (layout.inSameGroup (27, 0));
    EXPECT_FALSE (layout.inSameGroup (27, 32));
    EXPECT_TRUE (layout.inSameGroup (50, 55));
    // Pad 42 belongs to the keyboard on rows 4 and 5, directly above the fader's row 6.
    EXPECT_FALSE (layout.inSameGroup (50, 42));
}
