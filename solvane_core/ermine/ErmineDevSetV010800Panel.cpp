#include "ErmineDevSetV010800Panel.h"
#include "ErmineDeviceSettingsV010800.h"
#include "ErmineSettingsTableV010800.h"

namespace Solvane
{
namespace
{
    using Table = ErmineSettingsTableV010800;

    using Panel = SequencerSettingsPanel;
    using Kind = Panel::Kind;
    Panel::GroupRow knobGroup (int knob) { return Panel::knobGroup (knob, Table::channelsWithUser()); }

    /** The sections in the order of their members and of the layout. */
    const std::vector<Panel::SectionRow>& sections()
    {
        static const juce::String channels = Table::numbers (1, 16), sequences = Table::numbers (1, 8);

        static const std::vector<Panel::SectionRow> table {
            { "Controller", "CONTROLLER",
              { { "UsbMode", "USB Mode", { Panel::combo ("Settings_UsbDetection", "Settings_UsbDetectionLabel", "USB Mode", "Auto") } },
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
                { "LEDS", "LEDS", { Panel::slider ("LED_Slider", "LEDs_Luminosity", "Luminosity", 20, 127, 80) } } } },

            { "Synchronization", "SYNCHRONIZATION",
              { { "SynStatus", "Synchronization status",
                  { Panel::combo ("SynStatus_SynchMode", "Status_SynchModeLabel", "Mode", "INT"),
                    { Kind::label, "Status_BPM", "Status_BPMLabel", "BPM", "--" },
                    Panel::combo ("Status_ArmToStart", "Status_ArmToStart", "Arm to Start", "Off") } },
                { "SyncClock", "Trig Clock",
                  { Panel::combo ("Clock_Mode", "Clock_ModeLabel", "Mode", "1 step (Gate)"),
                    Panel::combo ("Clock_Start", "Clock_StartLabel", "Start", "On Clock") } },
                { "SyncRate", "TAP tempo", { Panel::combo ("TapTempo_Count", "TapTempo_CountLabel", "Count", "3 taps") } } } },

            { "Sequencer", "SEQUENCER SETTINGS",
              { { "SeqPlay", "Play", { Panel::combo ("Transposition_NextSeq", "Transposition_NextSeqLabel", "Next Seq", "End") } },
                { "SeqTransp", "Transposition",
                  { Panel::combo ("Transposition_CenterPitch", "Transposition_CenterPitchLabel", "Center Pitch", "C3"),
                    Panel::combo ("Transposition_InputPort", "Transposition_InputPortLabel", "Input Port", "MIDI"),
                    Panel::combo ("Transposition_InputChannel", "Transposition_InputChannelLabel", "Input Channel", "4"),
                    Panel::combo ("Transposition_Latch", "Transposition_LatchLabel", "Latch", "ON") } },
                { "SeqSeq", "Tie", { Panel::hiddenCombo ("Sequencer_RandomMode", "Sequencer_RandomModeLabel", "Mode") }, {}, false } } },

            { "CvGate", "CV SIGNALS",
              { { "Gate", "Gate, Pitch and Mod",
                  { Panel::combo ("Gate_Output", "Gate_OutputLabel", "Out level", "V-trig 5V"),
                    Panel::combo ("Pitch_Output", "Pitch_OutputLabel", "Mode", "Volts per octave"),
                    Panel::combo ("Pitch_ZeroVMidiNote", "Pitch_ZeroVMidiNoteLabel", "0V MIDI Note", "F0"),
                    Panel::combo ("Pitch_OneVMidiNote", "Pitch_OneVMidiNoteLabel", "1V MIDI Note", "F0"),
                    Panel::combo ("Pitch_NotePriority", "Pitch_NotePriorityLabel", "Pitch Note Priority", "High"),
                    Panel::slider ("Pitch_Range", "Pitch_RangeLabel", "Pitch Range", 1, 24, 2),
                    Panel::combo ("Mod_MaxVoltage", "Mod_MaxVoltageLabel", "Mod Voltage", "5 V"),
                    Panel::combo ("Mod_Source", "Mod_SourceLabel", "Mod Source", "Mod strip") } } } },

            { "Transport", "TRANSPORT",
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
                    Panel::slider ("TrasportStop_CCnum", "TrasportStop_CCnumLabel", "Stop CC", 0, 127, 0) } } } },

            { "Programmable knobs", "PROGRAMMABLE KNOBS",
              { { "Program_CCBankLabel", "CC Bank", { Panel::combo ("Program_CCBank", nullptr, nullptr, "BANK A") } },
                { "Program_knobRespLabel", "Knob Response Mode",
                  { Panel::hiddenCombo ("program_KnobRespMode", "program_KnobRespModeComboLabel", "Mode") }, {}, false },
                knobGroup (1), knobGroup (2), knobGroup (3), knobGroup (4) } },

            { "Internal Sound", "INTERNAL SOUND",
              { { "Internal_soundComboLabel", "Internal Sound", { Panel::combo ("Internal_sound", nullptr, nullptr, "Off") } } } },

            { "SoundEnginePanelLabel", "SOUND ENGINE",
              { { "Sound_VolumePanelLabel", "Volume",
                  { Panel::slider ("Sound_VolumeValue", "Sound_VolumeValueSliderLabel", "Value", 0, 100, 0) } } } },

            { "Sequence Sound", "SEQUENCE SOUND CONFIGURATIONS",
              { { "sequence_presetsaving", "Presets & Effects Saving",
                  { Panel::combo ("sequence_presetsaving", nullptr, nullptr, "Off"),
                    { Kind::spacer, "" },
                    Panel::combo ("sequence_savingMode", "sequence_savingModeComboLabel", "Presets & Effects Saving Mode", "Global") } } } },

            { "ChannelSoundPanelLabel", "CHANNEL SOUND",
              { { "Channel_presetPanelLabel", "Preset",
                  { Panel::combo ("channel_sequnece", "channel_sequneceComboLabel", "Sequence", "1", sequences.toRawUTF8()),
                    Panel::combo ("channel_channel", "Channel_channelComboLabel", "Channel", "1", channels.toRawUTF8()),
                    Panel::slider ("channel_value", "Channel_valueSliderLabel", "Value", 0, 127, 0),
                    { Kind::label, "Channel_valueLabel", nullptr, nullptr, "Piano 1" } } } } },

            { "AudioEffectsPanelLabel", "AUDIO EFFECTS",
              { { "Audio_effectsPanelLabel", "Effect",
                  { Panel::slider ("Effect_FilterSlider", "Effect_FilterSliderLabel", "Filter", 0, 127, 0),
                    Panel::slider ("Effect_ResonanceSlider", "Effect_ResonanceSliderLabel", "Resonance", 0, 127, 0),
                    Panel::slider ("Effect_ReverbSlider", "Effect_ReverbSliderLabel", "Reverb", 0, 127, 0),
                    Panel::slider ("Effect_ChorusSlider", "Effect_ChorusSliderLabel", "Chorus", 0, 127, 0) },
                  { Panel::slider ("Effect_AttackSlider", "Effect_AttackSliderLabel", "Attack", 0, 127, 0),
                    Panel::slider ("Effect_ReleaseSlider", "Effect_ReleaseSliderLabel", "Release", 0, 127, 0),
                    Panel::slider ("Effect_EQLowSlider", "Effect_EQLowSliderLabel", "EQ Low", 0, 127, 0),
                    Panel::slider ("Effect_EQHighSlider", "Effect_EQHighSliderLabel", "EQ High", 0, 127, 0) } } } },

            { "ResetSettingsPanelLabel", "RESET SETTINGS",
              { { "ResetPanelLabel", "",
                  { { Kind::button, "Restore Settings", nullptr, nullptr, "Reset_restoreSettingsButton" },
                    { Kind::button, "Erase All Data", nullptr, nullptr, "Reset_eraseAllDataButton" } } } } },
        };

        return table;
    }

    juce::String settingChoices (const juce::String& control)
    {
        const auto* setting = Table::forControl (control);
        return setting != nullptr ? setting->displayList : juce::String();
    }

    const Panel::Table& panelTable()
    {
        // The sound-engine section joins the panel after the channel-sound one.
        static const Panel::Table table { sections(), { 0, 1, 2, 3, 4, 5, 6, 8, 9, 7, 10, 11 }, juce::Slider::Rotary, settingChoices };
        return table;
    }
} // namespace

ErmineDevSetV010800Panel::ErmineDevSetV010800Panel (juce::ComboBox::Listener& comboListener, juce::Slider::Listener& sliderListener,
                                                    juce::Button::Listener& buttonListener)
    : SequencerSettingsPanel (panelTable(), comboListener, sliderListener, buttonListener)
{
}
} // namespace Solvane
