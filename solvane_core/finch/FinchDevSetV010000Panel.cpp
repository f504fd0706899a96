/*
 * Describes the global settings page as data: sections and groups that pair command numbers with
 * cell sizes. The list is built on the first call of bands() and passed by the constructor, with
 * the parameter table, to the shared settings panel.
 */
#include "FinchDevSetV010000Panel.h"
#include "FinchParameterTableV010000.h"

namespace Solvane::FinchDevSetV010000Types
{
const std::vector<CompactPanelBand>& FinchDevSetV010000Panel::bands()
{
    using Band = CompactPanelBand;
    using Cell = CompactPanelBand::Cell;

    static const Cell combo { 80.0f, 24.0f, 80.0f };
    static const Cell wideCombo { 100.0f, 24.0f, 80.0f };
    static const Cell roomyCombo { 100.0f, 24.0f, 120.0f };
    static const Cell knob { 80.0f, 100.0f, 80.0f };

    // The lambda is called on the spot, so the knob bands can be appended in a loop and the
    // finished vector still be const.
    static const std::vector<CompactPanelBand> all = []
    {
        // Groups follow the page, not the command numbers, and cells match commands by position:
        // in arp_tempo the third command, 0x16, gets the third cell, a knob. Reorder both lists
        // together.
        std::vector<CompactPanelBand> b {
            Band::section ("generalSettings", "General Settings"),
            Band::sizedGroup ("noteplay", "Note play", { 0x19, 0x1A }, { combo, combo }),
            Band::sizedGroup ("midiconf", "MIDI channel", { 0x1B, 0x1C }, { combo, combo }),
            Band::sizedGroup ("cvconf", "CV output", { 0x1D }, { combo }),
            Band::section ("arpSettings", "Arpeggiator Settings"),
            Band::sizedGroup ("arp_tempo", "Sync and Tempo", { 0x10, 0x14, 0x16, 0x11 }, { combo, wideCombo, knob, combo }),
            Band::sizedGroup ("arp_play", "Mode", { 0x15, 0x12, 0x13, 0x17, 0x18 },
                              { combo, combo, wideCombo, roomyCombo, roomyCombo }),
            Band::section ("joystick", "Joystick Settings"),
            Band::sizedGroup ("pb_range", "PitchBend Range", { 0x24 }, { roomyCombo }),
            Band::sizedGroup ("joystick_x", "X axis", { 0x1E, 0x20, 0x21 }, { roomyCombo, knob, knob }),
            Band::sizedGroup ("joystick_y", "Y axis", { 0x1F, 0x22, 0x23 }, { roomyCombo, knob, knob }),
            Band::section ("knobs", "Knobs Settings"),
        };

        // Knob k: its control-change number 0x2F + k, its lower bound 0x3B + k and its upper bound 0x47 + k.
        static const char* const names[] = { "knob1", "knob2", "knob3", "knob4", "knob5", "knob6",
                                              "knob7", "knob8", "knob9", "knob10", "knob11", "knob12" };
        // Runs parallel to names: both are read at k - 1, so each needs twelve entries in the same
        // order.
        static const char* const texts[] = { "Knob1", "Knob2", "Knob3", "Knob4", "Knob5", "Knob6",
                                             "Knob7", "Knob8", "Knob9", "Knob10", "Knob11", "Knob12" };

        // Knob 1 takes 0x30, 0x3C and 0x48, knob 12 takes 0x3B, 0x47 and 0x53, so the three runs
        // of twelve adjoin without overlapping.
        for (int k = 1; k <= 12; ++k)
            b.push_back (Band::sizedGroup (names[k - 1], texts[k - 1], { 0x2F + k, 0x3B + k, 0x47 + k }, { knob, knob, knob }));

        return b;
    }();

    return all;
}

// The owner is kept by reference, so the page has to outlive its panel.
FinchDevSetV010000Panel::FinchDevSetV010000Panel (FinchDeviceSettingsV010000& owner)
    : CompactSettingsPanel (FinchParameterTableV010000::table(), bands()),
      page (owner)
{
    bandFramesStartAtItemTop = true;
}
} // namespace Solvane::FinchDevSetV010000Types
