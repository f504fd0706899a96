/*
 * Supplies the table rows for settings sections that several sequencer models have in common. Each
 * function returns a new SectionRow, which the SequencerSettingsPanel constructor turns into
 * widgets. The shown combo rows written here give a first selection but no choices, so the panel
 * takes the items from the model's settings table. The component names are the keys by which the
 * widgets are later looked up.
 */
#include "SequencerSettingsSections.h"

namespace Solvane
{
using Panel = SequencerSettingsPanel;
using Kind = Panel::Kind;

Panel::SectionRow SequencerSettingsSections::controller (std::vector<Panel::GroupRow> leadingGroups)
{
    // A first selection takes effect only when it equals an item in the model's list for that
    // control; otherwise the box starts with nothing selected. Sliders carry their numbers here:
    // luminosity runs from 20 to 127 and starts at 80.
    std::vector<Panel::GroupRow> groups {
        { "MIDIChannelSettings", "MIDI Channel Settings",
          { Panel::combo ("Settings_OutChannel", "Settings_OutChannelLabel", "Out", "1"),
            Panel::combo ("Settings_InChannel", "Settings_InChannelLabel", "In", "1"),
            Panel::combo ("Settings_Thru", "Settings_ThruLabel", "Thru", "Off") } },
        { "SustainPedal", "Sustain Pedal",
          { Panel::combo ("SustainPedal_Function", "SustainPedal_FunctionLabel", "Function", "Both"),
            Panel::combo ("SustainPedal_Mode", "SustainPedal_ModeLabel", "Mode", "Gate"),
            Panel::combo ("SustainPedal_User", "SustainPedal_UserLabel", "Channel", "User") } },
        { "HoldSwitch", "Hold Switch",
          { Panel::combo ("HoldSwitch_Function", "HoldSwitch_FunctionLabel", "Function", "Both"),
            Panel::combo ("HoldSwitch_Mode", "HoldSwitch_ModeLabel", "Mode", "Gate") } },
        { "AfterTouch", "AfterTouch", { Panel::combo ("AfterTouch_Curve", "AfterTouch_CurveLabel", "Curve", "Linear") } },
        { "SMod", "Modulation slider",
          { Panel::combo ("SMod_MIDICh", "SMod_MIDIChLabel", "MIDI Channel", "User"),
            Panel::slider ("SMod_CCNum", "SMod_CCNumLabel", "CC Num", 0, 127, 0) } },
        { "Pitch", "Pitch slider", { Panel::combo ("Pitch_Pitch", "Pitch_PitchLabel", "MIDI Channel", "User") } },
        { "Velocity", "Velocity",
          { Panel::combo ("Velocity_Curve", "Velocity_CurveLabel", "Curve", "Linear"),
            Panel::combo ("Velocity_Value", "Velocity_ValueLabel", "Value", "as recorded"),
            Panel::slider ("Velocity_Fixedvalue", "Velocity_FixedvalueLabel", "Fixed value", 0, 127, 78) } },
        { "LEDS", "LEDS", { Panel::slider ("LED_Slider", "LEDs_Luminosity", "Luminosity", 20, 127, 80) } }
    };

    // The shared groups go after the caller's: with two leading groups, MIDI Channel Settings
    // becomes the third of ten.
    leadingGroups.insert (leadingGroups.end(), groups.begin(), groups.end());
    return { "Controller", "CONTROLLER", std::move (leadingGroups) };
}

// The returned row keeps clockTitle as a bare pointer, so its text must live until the panel is
// built, when the label takes its own copy.
Panel::SectionRow SequencerSettingsSections::synchronization (const char* clockTitle)
{
    // The BPM row's fifth field is the label's first text. Status_ArmToStart names both a box and
    // its caption, which works because combo boxes and labels are looked up in separate maps.
    return { "Synchronization", "SYNCHRONIZATION",
             { { "SynStatus", "Synchronization status",
                 { Panel::combo ("SynStatus_SynchMode", "Status_SynchModeLabel", "Mode", "INT"),
                   { Kind::label, "Status_BPM", "Status_BPMLabel", "BPM", "--" },
                   Panel::combo ("Status_ArmToStart", "Status_ArmToStart", "Arm to Start", "Off") } },
               { "SyncClock", clockTitle,
                 { Panel::combo ("Clock_Mode", "Clock_ModeLabel", "Mode", "1 step (Gate)"),
                   Panel::combo ("Clock_Start", "Clock_StartLabel", "Start", "On Clock") } },
               { "SyncRate", "TAP tempo", { Panel::combo ("TapTempo_Count", "TapTempo_CountLabel", "Count", "3 taps") } } } };
}

Panel::SectionRow SequencerSettingsSections::sequencer (const char* randomModeTitle)
{
    // The empty braces fill secondLine so that false reaches the group's shown flag. The group
    // then gets no band, yet getCombo ("Sequencer_RandomMode") still finds its box.
    return { "Sequencer", "SEQUENCER SETTINGS",
             { { "SeqPlay", "Play", { Panel::combo ("Transposition_NextSeq", "Transposition_NextSeqLabel", "Next Seq", "End") } },
               { "SeqTransp", "Transposition",
                 { Panel::combo ("Transposition_CenterPitch", "Transposition_CenterPitchLabel", "Center Pitch", "C3"),
                   Panel::combo ("Transposition_InputPort", "Transposition_InputPortLabel", "Input Port", "MIDI"),
                   Panel::combo ("Transposition_InputChannel", "Transposition_InputChannelLabel", "Input Channel", "4"),
                   Panel::combo ("Transposition_Latch", "Transposition_LatchLabel", "Latch", "ON") } },
               { "SeqSeq", randomModeTitle, { Panel::hiddenCombo ("Sequencer_RandomMode", "Sequencer_RandomModeLabel", "Mode") }, {}, false } } };
}

Panel::SectionRow SequencerSettingsSections::cvSignals()
{
    // The eight controls share firstLine. With secondLine left empty, resized() adds them as one
    // wrapping row.
    return { "CvGate", "CV SIGNALS",
             { { "Gate", "Gate, Pitch and Mod",
                 { Panel::combo ("Gate_Output", "Gate_OutputLabel", "Out level", "V-trig 5V"),
                   Panel::combo ("Pitch_Output", "Pitch_OutputLabel", "Mode", "Volts per octave"),
                   Panel::combo ("Pitch_ZeroVMidiNote", "Pitch_ZeroVMidiNoteLabel", "0V MIDI Note", "F0"),
                   Panel::combo ("Pitch_OneVMidiNote", "Pitch_OneVMidiNoteLabel", "1V MIDI Note", "F0"),
                   Panel::combo ("Pitch_NotePriority", "Pitch_NotePriorityLabel", "Pitch Note Priority", "High"),
                   Panel::slider ("Pitch_Range", "Pitch_RangeLabel", "Pitch Range", 1, 24, 2),
                   Panel::combo ("Mod_MaxVoltage", "Mod_MaxVoltageLabel", "Mod Voltage", "5 V"),
                   Panel::combo ("Mod_Source", "Mod_SourceLabel", "Mod Source", "Mod strip") } } } };
}

Panel::SectionRow SequencerSettingsSections::transport()
{
    // Names are matched exactly, so the Trasport spelling must be the same wherever a widget is
    // fetched. Only the Play/Pause box is hidden: its group stays shown, with Mode alone in the
    // row.
    return { "Transport", "TRANSPORT",
             { { "TransportMode", "Transport Mode",
                 { Panel::combo ("TrasportMode_Mode", "TrasportMode_ModeLabel", "Mode", "Off"),
                   Panel::hiddenCombo ("TrasportMode_PlayPause", "TrasportMode_PlayPauseLabel", "Play/Pause") } },
               { "Play", "Play",
                 { Panel::combo ("TrasportPlay_MIDICh", "TrasportPlay_MIDIChLabel", "Play Midi Channel", "User"),
                   Panel::slider ("TrasportPlay_CCnum", "TrasportPlay_CCnumLabel", "Play CC", 0, 127, 0) } },
               { "Rec", "Rec",
                 { Panel::combo ("TrasportRec_MIDICh", "TrasportRec_MIDIChLabel", "Rec Midi Channel", "User"),
                   Panel::slider ("TrasportRec_CCnum", "TrasportRec_CCnumLabel", "Rec CC", 0, 127, 0) } },
               { "Stop", "Stop",
                 { Panel::combo ("TrasportStop_MIDICh", "TrasportStop_MIDIChLabel", "Stop Midi Channel", "User"),
                   Panel::slider ("TrasportStop_CCnum", "TrasportStop_CCnumLabel", "Stop CC", 0, 127, 0) } } } };
}

Panel::SectionRow SequencerSettingsSections::programmableKnobs (std::vector<Panel::GroupRow> leadingGroups, const juce::String& channelChoices)
{
    // Counts from 1 because knobGroup() derives the column itself: knob 4 becomes column 3.
    // Building this section again stores another set of run-time names.
    for (int knob = 1; knob <= 4; ++knob)
        leadingGroups.push_back (Panel::knobGroup (knob, channelChoices));

    return { "Programmable knobs", "PROGRAMMABLE KNOBS", std::move (leadingGroups) };
}

Panel::SectionRow SequencerSettingsSections::reset()
{
    // A button row's name is its visible text, which getButton() matches, and its last field here
    // is the tooltip. The two nulls stand for the caption, which makeControl() does not use for
    // buttons.
    return { "ResetSettingsPanelLabel", "RESET SETTINGS",
             { { "ResetPanelLabel", "",
                 { { Kind::button, "Restore Settings", nullptr, nullptr, "Reset_restoreSettingsButton" },
                   { Kind::button, "Erase All Data", nullptr, nullptr, "Reset_eraseAllDataButton" } } } } };
}
} // namespace Solvane
