/*
 * Places, moves, clears and edits pad functions on an 8 x 8 grid, keeping the caller's records and
 * a shown copy in step. What occupies a pad is read from the shown type, so showRecords must
 * follow use() before other calls. A drop clears the functions it lands on, writes records and
 * then refreshes the picture; a move saves its source before clearing. Keyboards and drum grids
 * are found through the anchor in param1, faders through their column or row.
 */
#include "BelugaCustomLayout.h"
#include "BelugaPadGroupTables.h"

#include <algorithm>

namespace Solvane
{
using Beluga::PadData;

namespace
{
constexpr std::uint32_t onGreen = 0xFF00FF00;
constexpr std::uint32_t rootKeyColour = 0xFFC000C0;
constexpr std::uint32_t keyColour = 0xFF80D0FF;
// A gap of an edited chromatic keyboard is drawn darker than an empty pad.
constexpr std::uint32_t editedGapColour = 0xFF1E1E2E;
// Channel 16 is the page's channel at upload ("Global").
constexpr int globalChannel = 16;
// A dropped drum grid's bottom-left pad plays C2; a dropped keyboard starts at octave 5.
constexpr int droppedDrumBase = 36;
constexpr int droppedKeyboardOctave = 5;

bool inGrid (int pad) noexcept { return pad >= 0 && pad < BelugaCustomLayout::numPads; }

/** The pads of a block of rows x columns at an anchor; pads past the grid's edges are left out. */
std::vector<int> block (int anchor, int rows, int columns)
{
    // Pads come out row by row from the top left, the order moveGroup relies on to pair old pads
    // with new ones. The column test stops a block wrapping into the next row: a 4 x 4 block at
    // pad 6 yields columns 6 and 7 of rows 0 to 3, eight pads.
    std::vector<int> v;
    if (! inGrid (anchor))
        return v;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (BelugaCustomLayout::rowOf (anchor) + i < 8 && BelugaCustomLayout::columnOf (anchor) + j < 8)
                v.push_back (anchor + 8 * i + j);
    return v;
}

/** A chromatic keyboard's upper row has no black key above C, above F and at the upper C. */
bool isChromaticGap (int column) noexcept { return column == 0 || column == 3 || column == 7; }

void setKey (PadData& d, std::pair<int, int> noteAndOctave)
{
    d.note = (std::uint8_t) noteAndOctave.first;
    d.octaves = (std::uint8_t) noteAndOctave.second;
}

void writeKey (PadData& d, int type, int anchor, int note, int octave, bool root)
{
    d.enabled = true;
    d.type = type;
    d.note = (std::uint8_t) note;
    d.octaves = (std::uint8_t) octave;
    d.colour = root ? rootKeyColour : keyColour;
    d.onColour = onGreen;
    d.mode = 0;
    d.channel = 0;
    d.param1 = (std::uint8_t) anchor;
    d.param2 = 0;
}

// A gap keeps the keyboard's type and anchor although it is disabled, so outlining, clearing and
// moving treat it as part of the block.
void writeDroppedGap (PadData& d, int anchor)
{
    d.enabled = false;
    d.type = Beluga::ChromaticKeyboard;
    d.colour = BelugaCustomLayout::emptyColour;
    d.onColour = onGreen;
    d.note = d.octaves = d.mode = d.channel = 0;
    d.param1 = (std::uint8_t) anchor;
    d.param2 = 1;
}
} // namespace

BelugaCustomLayout::BelugaCustomLayout (Pads& records) : pads (&records)
{
    showRecords();
}

void BelugaCustomLayout::showRecords()
{
    for (int p = 0; p < numPads; ++p)
        showRecord (p);
}

void BelugaCustomLayout::showRecord (int pad)
{
    const auto& d = record (pad);
    shownPads[(size_t) pad] = { (Type) d.type, d.colour, d.enabled };
}

BelugaCustomLayout::Type BelugaCustomLayout::typeAt (int pad) const noexcept
{
    return inGrid (pad) ? shownPads[(size_t) pad].type : Beluga::Empty;
}

//==============================================================================
bool BelugaCustomLayout::isAnchored (int type) noexcept
{
    return type == Beluga::ChromaticKeyboard || type == Beluga::ScaleKeyboard || type == Beluga::DrumGrid;
}

// Clamps blocks so they end at the grid's edge: a chromatic keyboard needs two rows, so pad 60 in
// row 7 gives anchor 48; a drum grid needs four rows and columns, so pad 62 gives 4 + 8 * 4 = 36.
// Single-pad functions are their own anchor.
int BelugaCustomLayout::anchorFor (Type type, int pad) noexcept
{
    if (! inGrid (pad))
        return -1;
    if (isVertical (type))
        return columnOf (pad);
    switch (type)
    {
        case Beluga::HorizontalFader:
        case Beluga::HorizontalBipolarFader:
        case Beluga::ScaleKeyboard:     return 8 * rowOf (pad);
        case Beluga::ChromaticKeyboard: return 8 * std::min (rowOf (pad), 6);
        case Beluga::DrumGrid:          return std::min (columnOf (pad), 4) + 8 * std::min (rowOf (pad), 4);
        default: break;
    }
    return pad;
}

bool BelugaCustomLayout::isValidAnchor (Type type, int anchor) noexcept
{
    return inGrid (anchor) && anchorFor (type, anchor) == anchor;
}

// Faders and scale keyboards accept any pad of their column or row, but a chromatic keyboard or
// drum grid starts exactly at the pad given, so callers must pass the block's top-left pad.
std::vector<int> BelugaCustomLayout::footprint (Type type, int anchor)
{
    if (! inGrid (anchor) || type == Beluga::Empty)
        return {};
    if (isVertical (type))
        return block (columnOf (anchor), 8, 1);
    switch (type)
    {
        case Beluga::HorizontalFader:
        case Beluga::HorizontalBipolarFader:
        case Beluga::ScaleKeyboard:     return block (8 * rowOf (anchor), 1, 8);
        case Beluga::ChromaticKeyboard: return block (anchor, 2, 8);
        case Beluga::DrumGrid:          return block (anchor, 4, 4);
        default: break;
    }
    return { anchor };
}

// param1 can exceed the grid, and footprint then returns nothing. A chromatic anchor is rounded
// down to its row's start, so 19 outlines from pad 16. Empty and single-pad functions have no
// outline.
std::vector<int> BelugaCustomLayout::groupOf (int pad) const
{
    const auto t = typeAt (pad);
    const int a = inGrid (pad) ? record (pad).param1 : numPads;
    if (isVertical (t) || isHorizontal (t) || t == Beluga::ScaleKeyboard)
        return footprint (t, pad);
    // An anchor read from a file may name no proper block: the outline follows it, clipped to the grid.
    if (t == Beluga::ChromaticKeyboard)
        return footprint (t, a / 8 * 8);
    if (t == Beluga::DrumGrid)
        return footprint (t, a);
    return {};
}

bool BelugaCustomLayout::inSameGroup (int pad, int other) const
{
    if (! inGrid (pad) || ! inGrid (other))
        return false;
    const auto own = typeAt (pad), t = typeAt (other);
    if (isVertical (own) && isVertical (t))
        return columnOf (other) == columnOf (pad);
    auto inRow = [] (int type) { return isHorizontal (type) || type == Beluga::ScaleKeyboard; };
    if (inRow (own) && inRow (t))
        return rowOf (other) == rowOf (pad);
    if ((own == Beluga::ChromaticKeyboard || own == Beluga::DrumGrid) && t == own)
        return record (other).param1 == record (pad).param1;
    return false;
}

int BelugaCustomLayout::settingsAnchorOf (int pad) const
{
    const auto t = typeAt (pad);
    if (! isAnchored (t))
        return pad;
    const int a = record (pad).param1;
    if (a < numPads && typeAt (a) == t && isValidAnchor (t, a))
        return a;
    // An anchor that names no block of this function (a file may hold one) falls back to the block
    // the pad can head; with no such block its settings would land on another function's pads.
    const int fallback = anchorFor (t, pad);
    return typeAt (fallback) == t ? fallback : -1;
}

std::uint32_t BelugaCustomLayout::newColour (Type type) noexcept
{
    switch (type)
    {
        case Beluga::VerticalFader:          return 0xFF50B0FF;
        case Beluga::VerticalBipolarFader:   return 0xFF80D0FF;
        case Beluga::HorizontalFader:        return 0xFF90FF90;
        case Beluga::HorizontalBipolarFader: return 0xFFB0FF50;
        case Beluga::DrumGrid:               return 0xFFFF7060;
        case Beluga::MidiNote:               return 0xFFFF4040;
        case Beluga::ControlChangeButton:    return 0xFFFF80C0;
        case Beluga::ProgramChangeButton:    return 0xFFB8B0FF;
        case Beluga::KeyStroke:              return 0xFFF0E4C0;
        default: break;
    }
    return 0;
}

std::pair<int, int> BelugaCustomLayout::chromaticKey (int column, bool lowerRow, int octave) noexcept
{
    if (! lowerRow)
        return { Beluga::blackNote[(size_t) column], std::min (octave, 9) };
    // The lower row ends on the C above its first key.
    return { Beluga::whiteNote[(size_t) column], std::min (column == 7 ? octave + 1 : octave, 9) };
}

//==============================================================================
void BelugaCustomLayout::writeEmpty (int pad)
{
    // Neither the record's enabled flag nor the shown on flag changes here; clearPads switches the
    // latter off itself, while moveSinglePad leaves the source's as it was.
    auto& d = at (pad);
    d.colour = emptyColour;
    d.onColour = onGreen;
    d.type = Beluga::Empty;
    d.note = d.octaves = d.mode = d.channel = d.param1 = d.param2 = 0;
    shownPads[(size_t) pad].type = Beluga::Empty;
    shownPads[(size_t) pad].colour = emptyColour;
}

void BelugaCustomLayout::clearPads (const std::vector<int>& group)
{
    for (int p : group)
    {
        writeEmpty (p);
        shownPads[(size_t) p].on = false;
    }
}

// Must run before the first clearing of a drop or move: flags left from an earlier call would make
// clearFunctionAt skip a line or block that has been filled since.
void BelugaCustomLayout::startClearing()
{
    clearedColumns.fill (false);
    clearedRows.fill (false);
    clearedAnchors.fill (false);
}

// Empties the whole function that covers a pad: a fader or scale keyboard with its full column or
// row, a block through its stored anchor, anything else alone. Cleared pads show Empty, so a later
// visit to one of them returns at once.
void BelugaCustomLayout::clearFunctionAt (int q)
{
    const auto t = typeAt (q);
    if (t == Beluga::Empty)
        return;
    if (isVertical (t) || isHorizontal (t) || t == Beluga::ScaleKeyboard)
    {
        auto& done = isVertical (t) ? clearedColumns[(size_t) columnOf (q)] : clearedRows[(size_t) rowOf (q)];
        if (! done)
            clearPads (footprint (t, q));
        done = true;
    }
    else if (t == Beluga::ChromaticKeyboard || t == Beluga::DrumGrid)
    {
        const int a = record (q).param1;
        if (a >= numPads || typeAt (a) != t || clearedAnchors[(size_t) a])
            return;
        clearedAnchors[(size_t) a] = true;
        // An anchor read from elsewhere may sit where its block would run past the grid: only pads inside are touched.
        clearPads (footprint (t, t == Beluga::ChromaticKeyboard ? a / 8 * 8 : a));
    }
    else
    {
        clearPads ({ q });
    }
}

void BelugaCustomLayout::clearFunctionsAt (const std::vector<int>& group)
{
    for (int q : group)
        clearFunctionAt (q);
}

//==============================================================================
int BelugaCustomLayout::drop (Type type, int pad)
{
    if (! inGrid (pad) || type <= Beluga::Empty || type >= Beluga::numPadFunctionTypes)
        return -1;
    startClearing();
    const int anchor = anchorFor (type, pad);
    // Clearing comes first because a crossed function can reach past the new one: a drum grid
    // dropped at pad 0 over a vertical fader in column 2 empties all eight pads of that column,
    // not just the four it covers.
    clearFunctionsAt (footprint (type, anchor));
    switch (type)
    {
        case Beluga::ChromaticKeyboard: writeChromaticDrop (anchor); break;
        case Beluga::ScaleKeyboard:     writeScaleDrop (anchor); break;
        case Beluga::DrumGrid:          writeDrumGridDrop (anchor); break;
        default:
            if (isVertical (type) || isHorizontal (type))
                writeFaders (type, anchor);
            else
                writeSinglePad (type, pad);
            break;
    }
    showChangedRecords (pad);
    return anchor;
}

// Zeroes note, octave and the parameters, so the drum grid has to set its own after this call. The
// picture is not touched; drop refreshes it afterwards.
void BelugaCustomLayout::writeFresh (int pad, Type type, int channel)
{
    auto& r = at (pad);
    r.enabled = true;
    r.type = type;
    r.colour = newColour (type);
    r.onColour = onGreen;
    r.note = r.octaves = r.mode = r.param1 = r.param2 = 0;
    r.channel = (std::uint8_t) channel;
}

void BelugaCustomLayout::writeFaders (Type type, int anchor)
{
    for (int q : footprint (type, anchor))
        writeFresh (q, type, globalChannel);
}

// The upper row starts at a, the lower at a + 8; anchorFor keeps a at 48 or less, so both fit.
// With a = 48 the first C is pad 56 in octave 5 and the last is pad 63 in octave 6.
void BelugaCustomLayout::writeChromaticDrop (int a)
{
    for (int k = 0; k < 8; ++k)
    {
        const auto black = chromaticKey (k, false, droppedKeyboardOctave), white = chromaticKey (k, true, droppedKeyboardOctave);
        if (isChromaticGap (k))
            writeDroppedGap (at (a + k), a);
        else
            writeKey (at (a + k), Beluga::ChromaticKeyboard, a, black.first, black.second, false);
        writeKey (at (a + 8 + k), Beluga::ChromaticKeyboard, a, white.first, white.second, k == 0 || k == 7);
    }
}

void BelugaCustomLayout::writeScaleDrop (int a)
{
    // A dropped scale keyboard plays the natural minor scale on C.
    for (int k = 0; k < 8; ++k)
    {
        // Splits the interval into note and octave: 7 gives note 7 in octave 5, while 12 gives
        // note 0 in octave 6 and so the root colour.
        const int interval = Beluga::kScaleIntervals[0][(size_t) k];
        writeKey (at (a + k), Beluga::ScaleKeyboard, a, interval % 12, droppedKeyboardOctave + interval / 12, interval % 12 == 0);
    }
}

// Row 0 is the top of the block, so the base sits at i = 3, j = 0: note 36 is stored as 0 in
// octave 3. The top right pad gets 36 + 12 + 3 = 51, stored as 3 in octave 4.
void BelugaCustomLayout::writeDrumGridDrop (int a)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            const int q = a + 8 * i + j;
            writeFresh (q, Beluga::DrumGrid, globalChannel);
            const int n = drumGridNote (droppedDrumBase, i, j);
            at (q).note = (std::uint8_t) (n % 12);
            at (q).octaves = (std::uint8_t) std::min (n / 12, 9);
            at (q).param1 = (std::uint8_t) a;
        }
}

void BelugaCustomLayout::writeSinglePad (Type type, int pad)
{
    // The fields a function does not name keep what the clearing left (an empty pad keeps its earlier values).
    auto& r = at (pad);
    r.enabled = true;
    r.type = type;
    r.colour = newColour (type);
    if (type == Beluga::MidiNote)
        r.octaves = 2;
    else if (type == Beluga::ControlChangeButton)
    {
        r.mode = 0;
        r.channel = globalChannel;
        r.param1 = 0;
        r.param2 = 127;
    }
    else if (type == Beluga::ProgramChangeButton)
    {
        r.channel = globalChannel;
        r.param1 = 0;
    }
}

// Refreshes the pads that differ, plus the target. A cleared pad already matches its record in
// type and colour and so stays shown off; refreshing the whole grid would light it again if its
// record still holds the enabled flag.
void BelugaCustomLayout::showChangedRecords (int target)
{
    for (int q = 0; q < numPads; ++q)
        if (record (q).type != shownPads[(size_t) q].type || record (q).colour != shownPads[(size_t) q].colour || q == target)
            showRecord (q);
}

//==============================================================================
int BelugaCustomLayout::move (int source, int target)
{
    if (! inGrid (source) || ! inGrid (target))
        return -1;
    startClearing();
    const auto t = typeAt (source);
    if (isVertical (t) || isHorizontal (t) || t == Beluga::ScaleKeyboard)
    {
        const bool sameLine = isVertical (t) ? columnOf (source) == columnOf (target) : rowOf (source) == rowOf (target);
        if (sameLine)
            return -1;
        const int b = anchorFor (t, target);
        moveGroup (footprint (t, source), footprint (t, b), t == Beluga::ScaleKeyboard, b);
        return b;
    }
    if (t == Beluga::ChromaticKeyboard || t == Beluga::DrumGrid)
    {
        // The move goes by the target's anchor, not by the distance dragged. A chromatic keyboard
        // at 16 dropped on pad 20 resolves to 16 again and is refused; dropped on pad 26, in its
        // own lower row, it resolves to 24 and shifts down one row.
        const int a = record (source).param1, b = anchorFor (t, target);
        if (! isValidAnchor (t, a) || a == b)
            return -1;
        moveGroup (footprint (t, a), footprint (t, b), true, b);
        return b;
    }
    return moveSinglePad (source, target);
}

void BelugaCustomLayout::moveGroup (const std::vector<int>& from, const std::vector<int>& to, bool anchored, int anchor)
{
    // Keyboard and drum-grid moves may overlap their old place: the source is saved and cleared first.
    std::vector<PadData> saved;
    for (int q : from)
        saved.push_back (record (q));
    // With the source now shown as Empty, clearing the target does not find the moving function
    // again where the two places overlap.
    clearPads (from);
    clearFunctionsAt (to);
    for (size_t i = 0; i < to.size() && i < saved.size(); ++i)
    {
        at (to[i]) = saved[i];
        // The copied records still name the old anchor, which outlines and later moves would
        // follow. A fader's param1 is not an anchor, so it travels unchanged.
        if (anchored)
            at (to[i]).param1 = (std::uint8_t) anchor;
        showRecord (to[i]);
    }
}

int BelugaCustomLayout::moveSinglePad (int source, int target)
{
    if (source == target)
        return -1;
    // Copied before clearing, because a fader on the target empties its whole column or row, and
    // the source may lie in it.
    const auto saved = record (source);
    clearFunctionAt (target);
    at (target) = saved;
    showRecord (target);
    writeEmpty (source);
    return target;
}

//==============================================================================
BelugaCustomLayout::Preview BelugaCustomLayout::preview (Type dragged, int h, int source) const
{
    // Three kinds of drag write different fields, and those not written keep the marker. h becomes
    // -1 when a move hovers over its own place, since dropping there changes nothing.
    Preview v;
    const bool isMove = inGrid (source);
    if (dragged == Beluga::ScaleKeyboard)
    {
        if (isMove && h >= 0 && rowOf (h) == rowOf (source))
            h = -1;
        v.pad = v.column = v.blockedColumn = v.row = v.blockedRow = v.drumGridAnchor = v.chromaticAnchor = -1;
        v.scaleAnchor = h < 0 ? -1 : anchorFor (dragged, h);
        return v;
    }
    if (dragged == Beluga::ChromaticKeyboard || dragged == Beluga::DrumGrid)
    {
        int a = h < 0 ? -1 : anchorFor (dragged, h);
        if (isMove && a == record (source).param1)
            a = -1;
        v.pad = v.column = v.blockedColumn = v.row = v.blockedRow = v.drumGridAnchor = -1;
        (dragged == Beluga::DrumGrid ? v.drumGridAnchor : v.chromaticAnchor) = a;
        return v;
    }

    const bool vertical = isVertical (dragged), horizontal = isHorizontal (dragged);
    if (isMove && h >= 0
        && ((vertical && columnOf (h) == columnOf (source)) || (horizontal && rowOf (h) == rowOf (source)) || (! vertical && ! horizontal && h == source)))
        h = -1;
    auto anyPlaced = [this] (const std::vector<int>& group)
    {
        return std::any_of (group.begin(), group.end(), [this] (int p) { return typeAt (p) != Beluga::Empty; });
    };
    v.pad = h;
    v.column = h >= 0 && vertical ? columnOf (h) : -1;
    v.row = h >= 0 && horizontal ? rowOf (h) : -1;
    // A drop clears whole every fader it crosses: the column or row it would empty is shown blocked.
    const bool columnBlocked = h >= 0 && (vertical ? anyPlaced (footprint (Beluga::VerticalFader, h)) : isVertical (typeAt (h)));
    // A horizontal drag blocks its row if anything lies in it; other drags block the row when the
    // hovered pad itself shows a horizontal fader. A MIDI note over a vertical fader at pad 26
    // gives blockedColumn 2 and blockedRow -1.
    const bool rowBlocked = h >= 0 && (horizontal ? anyPlaced (footprint (Beluga::HorizontalFader, h)) : isHorizontal (typeAt (h)));
    v.blockedColumn = columnBlocked ? columnOf (h) : -1;
    v.blockedRow = rowBlocked ? rowOf (h) : -1;
    return v;
}

//==============================================================================
bool BelugaCustomLayout::acceptsEdit (int pad, const PadData* record) const
{
    // A keyboard or drum grid is edited at its anchor: another pad would spread the edit past the grid.
    return record != nullptr && inGrid (pad) && (! isAnchored (typeAt (pad)) || isValidAnchor (typeAt (pad), pad));
}

// Routes an edit by the function shown on the pad. Faders and drum grids take their values from
// the edit; keyboards take just its type and read the rest from their own records, which must hold
// the new values before this call. For a single-pad function the shown type and colour are
// refreshed, and its record is not written here.
bool BelugaCustomLayout::applyEdit (int pad, const PadData* edited)
{
    if (! acceptsEdit (pad, edited))
        return false;
    // A copy, so that spreading cannot alter the values being read if edited points into these
    // same records.
    const PadData d = *edited;
    const auto t = typeAt (pad);
    if (isVertical (t) || isHorizontal (t))
        copyFaderEdit (footprint (t, pad), d);
    else if (t == Beluga::DrumGrid)
        spreadDrumGridEdit (pad, d);
    else if (t == Beluga::ChromaticKeyboard)
        spreadChromaticEdit (pad, d);
    else if (t == Beluga::ScaleKeyboard)
        spreadScaleEdit (pad, d);
    else
        shownPads[(size_t) pad] = { (Type) d.type, d.colour, shownPads[(size_t) pad].on };
    return true;
}

// Copies the settings a fader shares across its line; note, octave, mode and param2 stay as each
// pad has them.
void BelugaCustomLayout::copyFaderEdit (const std::vector<int>& group, const PadData& d)
{
    for (int p : group)
    {
        auto& r = at (p);
        r.enabled = d.enabled;
        r.colour = d.colour;
        r.type = d.type;
        r.channel = d.channel;
        r.param1 = d.param1;
        shownPads[(size_t) p] = { (Type) d.type, d.colour, shownPads[(size_t) p].on };
    }
}

void BelugaCustomLayout::spreadDrumGridEdit (int a, const PadData& d)
{
    if (d.type == Beluga::Empty)
        return clearPads (footprint (Beluga::DrumGrid, a));
    // The edit's note is the bottom-left pad's, while the anchor is the top-left pad and receives
    // base + 12. With octave 3 and note 0 the base is 36 and the anchor gets 48, so passing the
    // anchor's own record back would raise the grid by an octave.
    const int base = d.octaves * 12 + d.note;
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j)
        {
            const int p = a + 8 * k + j, n = drumGridNote (base, k, j);
            auto& r = at (p);
            r.note = (std::uint8_t) (n % 12);
            r.octaves = (std::uint8_t) std::min (n / 12, 9);
            r.channel = d.channel;
            r.colour = d.colour;
            r.type = Beluga::DrumGrid;
            r.enabled = true;
            r.param1 = (std::uint8_t) a;
            shownPads[(size_t) p] = { Beluga::DrumGrid, d.colour, shownPads[(size_t) p].on };
        }
}

void BelugaCustomLayout::spreadChromaticEdit (int a, const PadData& d)
{
    if (d.type == Beluga::Empty)
        return clearPads (footprint (Beluga::ChromaticKeyboard, a));
    // The key colour is kept on the second pad, the root's colour and the octave on the lower row's first.
    const auto kc = record (a + 1).colour, rc = record (a + 8).colour;
    const int o = record (a + 8).octaves;
    // Both colours are read before this loop recolours the block. Column 1 is a key and the lower
    // row's column 0 is the root, so those two pads get the same colours back and the next edit
    // can read them again.
    for (int j = 0; j < 8; ++j)
    {
        auto& upper = at (a + j);
        upper.type = Beluga::ChromaticKeyboard;
        upper.param1 = (std::uint8_t) a;
        upper.enabled = ! isChromaticGap (j);
        upper.colour = upper.enabled ? kc : editedGapColour;
        // Gaps keep their earlier note and octave, since no key is written for them.
        if (upper.enabled)
            setKey (upper, chromaticKey (j, false, o));

        auto& lower = at (a + 8 + j);
        lower.type = Beluga::ChromaticKeyboard;
        lower.param1 = (std::uint8_t) a;
        lower.enabled = true;
        setKey (lower, chromaticKey (j, true, o));
        lower.colour = (j == 0 || j == 7) ? rc : kc;
        for (int p : { a + j, a + 8 + j })
            shownPads[(size_t) p] = { Beluga::ChromaticKeyboard, record (p).colour, record (p).enabled };
    }
}

void BelugaCustomLayout::spreadScaleEdit (int a, const PadData& d)
{
    if (d.type == Beluga::Empty)
        return clearPads (footprint (Beluga::ScaleKeyboard, a));
    // The root's record carries the scale, root note, octave, channel and root colour; the next pad the key colour.
    auto& root = at (a);
    const int s = std::min ((int) root.mode, 15);
    root.mode = (std::uint8_t) s;
    // Held in locals because the loop's first pass writes to the root's own record.
    const int rootNote = root.note, o = root.octaves, ch = root.channel;
    const auto rc = root.colour, kc = record (a + 1).colour;
    for (int j = 0; j < 8; ++j)
    {
        const int p = a + j, i = Beluga::kScaleIntervals[(size_t) s][(size_t) j], n = rootNote + i;
        auto& r = at (p);
        r.type = Beluga::ScaleKeyboard;
        r.param1 = (std::uint8_t) a;
        r.enabled = true;
        r.mode = (std::uint8_t) s;
        r.channel = (std::uint8_t) ch;
        // A sum past 11 carries into the octave: root note 9 in octave 4 with interval 7 makes 16,
        // stored as note 4 in octave 5. Octaves stop at 9.
        r.note = (std::uint8_t) (n % 12);
        r.octaves = (std::uint8_t) std::clamp (n / 12 + o, 0, 9);
        // An interval of 0 after the root marks a pad outside the scale.
        const bool outside = j > 0 && i == 0;
        r.param2 = outside ? 1 : 0;
        // Pads outside the scale stay enabled and shown on, told apart by param2 and the empty
        // colour; interval 12 is the root again, an octave up, and takes its colour.
        r.colour = outside ? emptyColour : ((i == 0 || i == 12) ? rc : kc);
        shownPads[(size_t) p] = { Beluga::ScaleKeyboard, r.colour, true };
    }
}
} // namespace Solvane
