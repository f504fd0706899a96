/*
 * Describes the settings panel as an ordered list of section headings and widget groups, and
 * paints the running-step marker over it. The shared base class receives the list together with
 * the parameter table, so both must use the same command bytes. The marker follows currentStep,
 * which the output monitor handler sets before it asks for a repaint.
 */
#include "DunlinDevSetV010000Panel.h"
#include "DunlinParameterTableV010000.h"

namespace Solvane::DunlinDevSetV010000Types
{
const std::vector<CompactPanelBand>& DunlinDevSetV010000Panel::bands()
{
    using Band = CompactPanelBand;
    using Shape = CompactPanelBand::Shape;

    // Built on the first call and kept for the rest of the run, so the reference given to the base
    // class outlives every panel. Each identifier is the command of a row in the parameter table,
    // such as 0x45 for the Mode combo box.
    static const std::vector<CompactPanelBand> all {
        Band::section ("seqSteps", "Sequencer steps"),
        Band::group ("CHA_row", "Channel A", { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17 }, Shape::numbered, 60.0f, 60.0f),
        Band::group ("CHB_row", "Channel B", { 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27 }, Shape::numbered, 60.0f, 60.0f),
        Band::group ("CHC_row", "Channel C", { 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37 }, Shape::numbered, 60.0f, 60.0f),
        Band::section ("keyBoard_panel", "Output monitor"),
        Band::group ("keybed", "MIDI Out notes", { 0x44 }, Shape::keyboard),
        Band::group ("CHA_out", "Voltage output A", { 0x41 }, Shape::wideSlider),
        Band::group ("CHB_out", "Voltage output B", { 0x42 }, Shape::wideSlider),
        Band::group ("CHC_out", "Voltage output C", { 0x43 }, Shape::wideSlider),
        Band::section ("rowCSettings", "Row C configuration"),
        Band::group ("rowc_settings_mode", "Mode", { 0x45 }, Shape::comboBox),
        Band::group ("rowc_settings_cc_num", "CC Num", { 0x46 }, Shape::wideSlider),
        Band::section ("midiSettings", "MIDI Settings"),
        Band::group ("midiSettings", "", { 0x47, 0x48, 0x49 }, Shape::comboBox),
        Band::section ("otherSettings", "Other Settings"),
        Band::group ("otherSettings", "", { 0x50, 0x51 }, Shape::comboBox),
    };

    return all;
}

DunlinDevSetV010000Panel::DunlinDevSetV010000Panel (DunlinDeviceSettingsV010000& owner)
    : CompactSettingsPanel (DunlinParameterTableV010000::table(), bands()),
      page (owner)
{
    // Five bands, one per section, so the frames alternate section by section.
    sectionsHoldTheirRows = true;
}

void DunlinDevSetV010000Panel::paint (juce::Graphics& g)
{
    // The base paints first, so that the marker lands on top of what it draws.
    CompactSettingsPanel::paint (g);

    // The running step's column of knobs, once the panel has been laid out.
    if (! getLayout().items.isEmpty() && currentStep >= 0)
    {
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        // Columns lie 90 pixels apart from x = 200: step 0 is marked at 200, step 7 at 200 + 630 =
        // 830.
        g.fillRoundedRectangle ((float) (200 + 90 * currentStep), 30.0f, 70.0f, 10.0f, 3.0f);
    }
}
} // namespace Solvane::DunlinDevSetV010000Types
