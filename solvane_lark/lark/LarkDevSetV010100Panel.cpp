/*
 * Lays out the settings page as a fixed list of bands, each a section heading or a group of
 * parameter commands. group() turns a list of commands into cells, sized by what the parameter
 * table says of each, and the base class gets the finished bands together with the same table. The
 * constructor then hides the one element that is kept but not shown.
 */
#include "LarkDevSetV010100Panel.h"
#include "LarkParameterTableV010100.h"

namespace Solvane::LarkDevSetV010100Types
{
namespace
{
    using Band = CompactPanelBand;
    using Cell = CompactPanelBand::Cell;

    // Every element takes a 100-pixel slot with 120 pixels on its left for its label.
    constexpr Cell line { 100.0f, 24.0f, 120.0f };
    constexpr Cell knob { 100.0f, 62.0f, 120.0f };

    // Each command needs a row in the table, because the result of forCommand is used directly. A
    // slider gets the cell 62 pixels high, anything else the one of 24.
    Band group (const char* name, const char* text, std::vector<int> commands)
    {
        const auto& table = LarkParameterTableV010100::table();
        std::vector<Cell> cells;
        for (int command : commands)
            cells.push_back (table.forCommand (command)->isSlider() ? knob : line);
        return Band::sizedGroup (name, text, std::move (commands), std::move (cells));
    }
} // namespace

const std::vector<CompactPanelBand>& LarkDevSetV010100Panel::bands()
{
    using T = LarkParameterTableV010100;

    // Built once, on the first call. The hex codes are the values of LarkDevSetV010100MidiCmd, in
    // the order of display: { 0x0F, 0x0E } puts the hold switch's function before its mode. 0x2D
    // stays listed although the constructor hides it, so its element is still part of the panel.
    static const std::vector<CompactPanelBand> all {
        Band::section ("Controller", "CONTROLLER"),
        group ("MIDIChannelSettings", "MIDI Channel Settings", { 0x16, 0x07, 0x08 }),
        group ("SustainPedal", "Sustain Pedal", { 0x10, 0x09, 0x0A, 0x0D, 0x0B, 0x0C }),
        group ("HoldSwitch", "Hold Switch", { 0x0F, 0x0E }),
        group ("AfterTouch", "AfterTouch", { 0x1A }),
        group ("SMod", "Modulation slider", { 0x13, 0x14 }),
        group ("Pitch", "Pitch slider", { 0x15 }),
        group ("Velocity", "Velocity", { 0x19, 0x29, 0x2A }),
        group ("Rate", "Tempo", { 0x28 }),
        group ("LEDS", "LEDS", { 0x57 }),
        Band::section ("Synchronization", "SYNCHRONIZATION"),
        group ("SynStatus", "Synchronization status", { T::synchModeCode, T::tempoCode }),
        group ("SyncClock", "Clock", { 0x20, 0x23 }),
        group ("SyncRate", "TAP tempo", { 0x22 }),
        Band::section ("Sequencer", "SEQUENCER/ARPEGGIATOR"),
        group ("SeqPlay", "Play", { 0x24, 0x25 }),
        group ("SeqTransp", "Transposition", { 0x2B, 0x27, 0x21, 0x26 }),
        group ("SeqSeq", "Tie", { 0x2C, 0x2D }),
        Band::section ("CvGate", "CV SIGNALS"),
        group ("Gate", "Gate, Pitch and Mod", { 0x47, 0x46, 0x4A, 0x4C, 0x4D, 0x50, 0x4F, 0x4E }),
        Band::section ("Transport", "TRANSPORT"),
        group ("TransportMode", "Transport Mode", { 0x60, 0x67 }),
        group ("Play", "Play", { 0x63, 0x66 }),
        group ("Rec", "Rec", { 0x62, 0x65 }),
        group ("Stop", "Stop", { 0x61, 0x64 }),
    };

    return all;
}

LarkDevSetV010100Panel::LarkDevSetV010100Panel (LarkDeviceSettingsV010100& owner)
    : CompactSettingsPanel (LarkParameterTableV010100::table(), bands()),
      page (owner)
{
    // Kept and stored, never shown: the last slot of the Tie row stays empty.
    if (auto* arpeggiator = getCombo ((int) LarkDevSetV010100ElemType::Arpeggiator_RandomMode))
        arpeggiator->setVisible (false);

    // The label is a component of its own and would otherwise stay visible beside the empty slot.
    // It is found by the element's name with "Label" added.
    for (auto* label : getLabels())
        if (label->getName() == "Arpeggiator_RandomModeLabel")
            label->setVisible (false);
}
} // namespace Solvane::LarkDevSetV010100Types
