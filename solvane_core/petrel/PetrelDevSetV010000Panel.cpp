/*
 * Lays out the Petrel's settings page as a fixed list of bands and hands it, with the parameter
 * table, to the shared panel code.
 */
#include "PetrelDevSetV010000Panel.h"
#include "PetrelParameterTableV010000.h"

namespace Solvane::PetrelDevSetV010000Types
{
// Static because the base constructor needs the list before this object's own members exist.
const std::vector<CompactPanelBand>& PetrelDevSetV010000Panel::bands()
{
    using Band = CompactPanelBand;
    using Shape = CompactPanelBand::Shape;

    // The order is that on screen, not that of the commands: the keyboard, 0x20, comes after the
    // outputs 0x21 to 0x24.
    static const std::vector<CompactPanelBand> all {
        Band::section ("seqSteps", "Sequencer steps"),
        Band::group ("steps_row", "Steps",
                     { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F },
                     Shape::numbered, 20.0f, 180.0f),
        Band::section ("keyBoard_panel", "Output monitor"),
        Band::group ("vout_qa", "Quantized output A", { 0x21 }, Shape::wideSlider),
        Band::group ("vout_uqa", "Sequencer output A", { 0x22 }, Shape::wideSlider),
        Band::group ("vout_qb", "Quantized output B", { 0x23 }, Shape::wideSlider),
        Band::group ("vout_uqb", "Sequencer output B", { 0x24 }, Shape::wideSlider),
        Band::group ("keybed", "MIDI Out notes", { 0x20 }, Shape::keyboard),
    };

    return all;
}

// The base is built before page is set, so nothing in its constructor may rely on getPage().
PetrelDevSetV010000Panel::PetrelDevSetV010000Panel (PetrelDeviceSettingsV010000& owner)
    : CompactSettingsPanel (PetrelParameterTableV010000::table(), bands()),
      page (owner)
{
}
} // namespace Solvane::PetrelDevSetV010000Types
