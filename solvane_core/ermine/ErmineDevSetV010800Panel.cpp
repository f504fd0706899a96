/*
 * Describes the settings page as data: one table lists the titled sections with their groups and
 * controls, a second adds the order in which they join the panel, and the constructor hands both
 * to the shared panel class. The control names given here are the keys by which the settings page
 * finds its widgets, so a name changed here must change there too.
 */
#include "ErmineDevSetV010800Panel.h"
#include "ErmineDeviceSettingsV010800.h"
#include "ErmineSettingsTableV010800.h"
#include "sequencer/SequencerSettingsSections.h"

namespace Solvane
{
namespace
{
    using Table = ErmineSettingsTableV010800;

    using Panel = SequencerSettingsPanel;
    using Kind = Panel::Kind;

    /** The sections in the order of their members and of the layout. */
    const std::vector<Panel::SectionRow>& sections()
    {
        using Sections = SequencerSettingsSections;
        // These strings are static because the rows below keep what toRawUTF8() returns, a pointer
        // into the string's own storage. Local strings would leave the static table with dangling
        // pointers after the first call.
        static const juce::String channels = Table::numbers (1, 16), sequences = Table::numbers (1, 8);

        // Spellings such as "channel_sequnece" are lookup keys that the settings page repeats
        // letter for letter; correcting one here alone would make its lookup fail.
        static const std::vector<Panel::SectionRow> table {
            Sections::controller ({ { "UsbMode", "USB Mode", { Panel::combo ("Settings_UsbDetection", "Settings_UsbDetectionLabel", "USB Mode", "Auto") } } }),
            Sections::synchronization ("Trig Clock"),
            Sections::sequencer ("Tie"),
            Sections::cvSignals(),
            Sections::transport(),
            Sections::programmableKnobs (
                { { "Program_CCBankLabel", "CC Bank", { Panel::combo ("Program_CCBank", nullptr, nullptr, "BANK A") } },
                  { "Program_knobRespLabel", "Knob Response Mode",
                    { Panel::hiddenCombo ("program_KnobRespMode", "program_KnobRespModeComboLabel", "Mode") }, {}, false } },
                Table::channelsWithUser()),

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

            Sections::reset(),
        };

        return table;
    }

    // The numbers are positions in sections(), counted from 0: 7 is the sound engine, 9 the
    // channel sound, 10 the audio effects. The run 8, 9, 7, 10 therefore moves the sound engine
    // behind the channel sound. Each position from 0 to 11 appears once; a section inserted in the
    // middle shifts those after it, so this list must be renumbered with it.
    const Panel::Table& panelTable()
    {
        // The sound-engine section joins the panel after the channel-sound one.
        static const Panel::Table table { sections(), { 0, 1, 2, 3, 4, 5, 6, 8, 9, 7, 10, 11 }, juce::Slider::Rotary, SequencerSettingsSections::settingChoices<Table> };
        return table;
    }
} // namespace

// The settings page passes itself for the three listeners and holds the panel as a member, so the
// references stay valid while the panel exists.
ErmineDevSetV010800Panel::ErmineDevSetV010800Panel (juce::ComboBox::Listener& comboListener, juce::Slider::Listener& sliderListener,
                                                    juce::Button::Listener& buttonListener)
    : SequencerSettingsPanel (panelTable(), comboListener, sliderListener, buttonListener)
{
}
} // namespace Solvane
