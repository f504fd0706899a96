/*
 * Describes the Gannet's settings page as titled sections, each followed by its groups of numbered
 * controls, and hands that list to the shared panel together with the parameter table.
 */
#include "GannetDevSetV010000Panel.h"
#include "GannetParameterTableV010000.h"

namespace Solvane::GannetDevSetV010000Types
{
const std::vector<CompactPanelBand>& GannetDevSetV010000Panel::bands()
{
    using Band = CompactPanelBand;
    using Shape = CompactPanelBand::Shape;

    // The groups hold 8 + 5 + 5 + 8 + 1 = 27 codes, 0x10 to 0x2A without gap or repeat, the same
    // set as the parameter table's rows; keep both in step.
    static const std::vector<CompactPanelBand> all {
        Band::section ("mp_encoders", "Multi-purpose Encoders"),
        Band::group ("top_row", "Top encoders CC Assign", { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17 }, Shape::numbered, 60.0f, 84.0f),
        Band::group ("left_row", "Left encoders CC Assign", { 0x18, 0x19, 0x1A, 0x1B, 0x1C }, Shape::numbered, 60.0f, 84.0f),
        Band::group ("right_row", "Right encoders CC Assign", { 0x1D, 0x1E, 0x1F, 0x20, 0x21 }, Shape::numbered, 60.0f, 84.0f),
        Band::section ("up_faders", "User-programmable faders"),
        Band::group ("upfaders", "Faders CC Assign", { 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29 }, Shape::numbered, 60.0f, 144.0f),
        Band::section ("touch_slider", "Touch Slider"),
        Band::group ("touchSlider", "Touch CC Assign", { 0x2A }, Shape::numbered, 60.0f, 144.0f),
    };

    return all;
}

// bands() is static, so it can be called before the panel exists. page is a reference, so the
// owner must outlive its use.
GannetDevSetV010000Panel::GannetDevSetV010000Panel (GannetDeviceSettingsV010000& owner)
    : CompactSettingsPanel (GannetParameterTableV010000::table(), bands()),
      page (owner)
{
}
} // namespace Solvane::GannetDevSetV010000Types
