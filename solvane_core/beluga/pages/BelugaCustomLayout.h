#pragma once

#include "beluga/BelugaPadData.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Solvane
{
/**
    The pad layout of the "Custom Mode" page: the preset's 64 pad records and what the picture
    shows of each pad. It knows where each function lies on the grid (its footprint), and does the
    drops, moves, clearing and group edits; the page only paints what it holds and turns the mouse
    into calls to it. No component, no drawing: a test drives it with plain pad numbers.
*/
class BelugaCustomLayout
{
public:
    using Pads = std::array<Beluga::PadData, 64>;
    using Type = Beluga::PadFunctionType;

    static constexpr int numPads = 64;
    static constexpr std::uint32_t emptyColour = 0xFF333333;

    /** What the picture shows of a pad. It follows the record, except that clearing a pad shows it
        off while its record keeps its enabled flag, and that an edit of a fader, a drum grid or a
        single pad leaves the shown flag as it was. */
    struct Shown
    {
        Type type = Beluga::Empty;
        std::uint32_t colour = emptyColour;
        bool on = false;
    };

    /** What a drag would do if dropped here (-1: nothing). A field left at `keep` is one this kind
        of drag never writes; it stays as it was. */
    struct Preview
    {
        static constexpr int keep = -2;
        int pad = keep, column = keep, blockedColumn = keep, row = keep, blockedRow = keep;
        int drumGridAnchor = keep, chromaticAnchor = keep, scaleAnchor = keep;
    };

    explicit BelugaCustomLayout (Pads& records);

    /** Works on another preset's records from now on (the page replaced its preset). */
    void use (Pads& records) noexcept { pads = &records; }
    /** Shows every pad as its record holds it. */
    void showRecords();

    const Shown& shown (int pad) const { return shownPads[(size_t) pad]; }
    /** The function shown on a pad; Empty outside the grid. */
    Type typeAt (int pad) const noexcept;
    const Beluga::PadData& record (int pad) const { return (*pads)[(size_t) pad]; }

    //==============================================================================
    static int rowOf (int pad) noexcept { return pad / 8; }
    static int columnOf (int pad) noexcept { return pad % 8; }
    static bool isVertical (int type) noexcept { return type == Beluga::VerticalFader || type == Beluga::VerticalBipolarFader; }
    static bool isHorizontal (int type) noexcept { return type == Beluga::HorizontalFader || type == Beluga::HorizontalBipolarFader; }
    /** Keyboards and the drum grid: every pad keeps its function's anchor in param1. */
    static bool isAnchored (int type) noexcept;

    /** The anchor of the function a drop on this pad places: the first pad of its column, row
        or block, the block moved inside the grid. */
    static int anchorFor (Type type, int pad) noexcept;
    /** Whether the function's whole block fits the grid from this anchor. */
    static bool isValidAnchor (Type type, int anchor) noexcept;
    /** The pads of a function at an anchor; pads past the grid's edges are left out. */
    static std::vector<int> footprint (Type type, int anchor);

    /** The pads shown as one function with this pad (its outline), as its anchor names them. */
    std::vector<int> groupOf (int pad) const;
    /** Whether a pad is outlined as part of other's function. */
    bool inSameGroup (int pad, int other) const;
    /** The anchor whose records a keyboard's or drum grid's settings view edits (the pad itself
        for other functions); -1 when the pad's function has no block of its own there. */
    int settingsAnchorOf (int pad) const;
    /** The colour of a freshly dropped function (keyboards colour their keys themselves). */
    static std::uint32_t newColour (Type type) noexcept;

    //==============================================================================
    /** Drops a new function on a pad, clearing whole every function it lands on. Returns the pad
        to select, or -1 when nothing changed. */
    int drop (Type type, int pad);
    /** Moves the function of pad `source` to a drop on `target`. Returns the pad to select, or -1
        when nothing changed (a move onto its own place, an anchor naming no block). */
    int move (int source, int target);
    /** The preview of dropping a new function (source -1) or moving pad source onto pad hovered. */
    Preview preview (Type dragged, int hovered, int source = -1) const;

    /** Spreads a settings view's edit of record over the function of pad (an anchor for keyboards
        and the drum grid). False, and nothing changed, when the pad or record cannot be one. */
    bool applyEdit (int pad, const Beluga::PadData* record);

    /** The note a drum-grid pad plays: base at the bottom left, +1 to the right, +4 upwards. */
    static int drumGridNote (int base, int blockRow, int blockColumn) noexcept { return base + 4 * (3 - blockRow) + blockColumn; }
    /** A chromatic key: the note and octave at a column of the upper or lower row. */
    static std::pair<int, int> chromaticKey (int column, bool lowerRow, int octave) noexcept;

private:
    Beluga::PadData& at (int pad) { return (*pads)[(size_t) pad]; }
    void showRecord (int pad);
    void writeEmpty (int pad);
    void clearPads (const std::vector<int>& group);
    void startClearing();
    void clearFunctionAt (int pad);
    void clearFunctionsAt (const std::vector<int>& group);

    void writeFresh (int pad, Type type, int channel);
    void writeFaders (Type type, int pad);
    void writeChromaticDrop (int anchor);
    void writeScaleDrop (int anchor);
    void writeDrumGridDrop (int anchor);
    void writeSinglePad (Type type, int pad);
    void showChangedRecords (int target);

    void moveGroup (const std::vector<int>& from, const std::vector<int>& to, bool anchored, int anchor);
    int moveSinglePad (int source, int target);

    void copyFaderEdit (const std::vector<int>& group, const Beluga::PadData& d);
    void spreadDrumGridEdit (int anchor, const Beluga::PadData& d);
    void spreadChromaticEdit (int anchor, const Beluga::PadData& d);
    void spreadScaleEdit (int anchor, const Beluga::PadData& d);
    bool acceptsEdit (int pad, const Beluga::PadData* record) const;

    Pads* pads;
    std::array<Shown, numPads> shownPads {};
    // Within one drop each column, row and anchor is cleared at most once.
    std::array<bool, 8> clearedColumns {}, clearedRows {};
    std::array<bool, numPads> clearedAnchors {};
};
} // namespace Solvane
