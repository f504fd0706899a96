/*
 * Describes the favourites page as data: a fixed list of bands, each pairing commands with cell
 * sizes, which the constructor hands to the shared settings panel together with the favourites
 * parameter table. The pads' four settings take four runs of sixteen commands, so one pad's
 * settings lie 0x10 apart.
 */
#include "FinchDevFavV010000Panel.h"
#include "FinchFavParameterTableV010000.h"

namespace Solvane::FinchDevFavV010000Types
{
namespace
{
    /** The commands base to base + 15, one per pad. */
    std::vector<int> pads (int base)
    {
        std::vector<int> commands;
        // The base belongs to pad 1: pads (0x10) gives 0x10 for pad 1 up to 0x1F for pad 16.
        for (int pad = 0; pad < 16; ++pad)
            commands.push_back (base + pad);
        return commands;
    }
} // namespace

const std::vector<CompactPanelBand>& FinchDevFavV010000Panel::bands()
{
    using Band = CompactPanelBand;
    using Cell = CompactPanelBand::Cell;

    static const Cell combo { 80.0f, 24.0f, 80.0f };
    static const Cell knob { 80.0f, 100.0f, 80.0f };
    static const Cell mode { 100.0f, 24.0f, 120.0f };

    // Each group gives one cell per command, which is why a pad group repeats its cell sixteen
    // times.
    static const std::vector<CompactPanelBand> all {
        Band::section ("fav", "Favourites"),
        Band::sizedGroup ("SelFavourite", "Select Fav", { 0x5F }, { combo }),
        Band::sizedGroup ("Note", "Note", pads (0x00), std::vector<Cell> (16, combo)),
        Band::sizedGroup ("cc", "Control Change", pads (0x10), std::vector<Cell> (16, knob)),
        Band::sizedGroup ("pc", "Program Change", pads (0x20), std::vector<Cell> (16, knob)),
        Band::sizedGroup ("pmode", "Mode", pads (0x30), std::vector<Cell> (16, mode)),
    };

    return all;
}

FinchDevFavV010000Panel::FinchDevFavV010000Panel (FinchDeviceFavsV010000& owner)
    : CompactSettingsPanel (FinchFavParameterTableV010000::table(), bands()),
      page (owner)
{
    bandFramesStartAtItemTop = true;
}
} // namespace Solvane::FinchDevFavV010000Types
