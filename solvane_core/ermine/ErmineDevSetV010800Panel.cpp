#include "ErmineDevSetV010800Panel.h"
#include "ErmineDeviceSettingsV010800.h"
#include "ErmineSettingsTableV010800.h"

#include <functional>
#include <memory>

namespace Solvane
{
const juce::Colour ErmineDevSetV010800Panel::buttonTextColour (0xFFFFB608);

namespace
{
    using Table = ErmineSettingsTableV010800;

    enum class Kind
    {
        combo,   // a combo box; no choices: the settings table's
        slider,
        label,   // a label in a control's place
        spacer,  // an empty item of a control's size
        button
    };

    /** One control of a group, with the caption attached to its left (none when captionName is null). */
    struct ControlRow
    {
        Kind kind;
        const char* name;
        const char* captionName = nullptr;
        const char* caption = nullptr;
        const char* choices = nullptr; // a combo box's items; a label's text; a button's tooltip
        const char* initial = nullptr; // a combo box's first selection
        int low = 0, high = 127, value = 0; // a slider's range and first value
        bool shown = true;
    };

    struct GroupRow
    {
        const char* name; // the group caption's component name; null: none
        const char* text;
        std::vector<ControlRow> firstLine;
        std::vector<ControlRow> secondLine {}; // filled: the group keeps two lines
        bool shown = true;
    };

    struct SectionRow
    {
        const char* name;
        const char* text;
        std::vector<GroupRow> groups;
    };

    ControlRow combo (const char* name, const char* captionName, const char* caption, const char* initial, const char* choices = nullptr)
    {
        return { Kind::combo, name, captionName, caption, choices, initial };
    }

    ControlRow slider (const char* name, const char* captionName, const char* caption, int low, int high, int value)
    {
        return { Kind::slider, name, captionName, caption, nullptr, nullptr, low, high, value };
    }

    ControlRow hiddenCombo (const char* name, const char* captionName, const char* caption)
    {
        ControlRow row { Kind::combo, name, captionName, caption };
        row.shown = false;
        return row;
    }

    GroupRow knobGroup (int knob)
    {
        // Names live as long as the program: the table is built once.
        static std::vector<std::unique_ptr<juce::String>> names;
        const auto keep = [] (const juce::String& text)
        {
            names.push_back (std::make_unique<juce::String> (text));
            return names.back()->toRawUTF8();
        };
        const auto n = "Program_Knob" + juce::String (knob);
        static const juce::String channels = Table::channelsWithUser();

        return { keep (n + "PanelLabel"), keep ("Knob " + juce::String (knob)),
                 { combo (keep (n + "Mode"), keep (n + "ModeComboLabel"), "Mode", "Normal", "Normal,Shifted"),
                   slider (keep (n + "CC"), keep (n + "CCSliderLabel"), "CC", 0, 127, 0),
                   combo (keep (n + "Channel"), keep (n + "ChannelComboLabel"), "Channel", "User", channels.toRawUTF8()),
                   slider (keep (n + "RangeLow"), keep (n + "RangeLowSliderLabel"), "Range Low", 0, 127, 0),
                   slider (keep (n + "RangeHigh"), keep (n + "RangeHighSliderLabel"), "Range High", 0, 127, 0) } };
    }

    /** The sections in the order of their members and of the layout. */
    const std::vector<SectionRow>& sections()
    {
        static const juce::String channels = Table::numbers (1, 16), sequences = Table::numbers (1, 8);

        static const std::vector<SectionRow> table {
            { "Controller", "CONTROLLER",
              { { "UsbMode", "USB Mode", { combo ("Settings_UsbDetection", "Settings_UsbDetectionLabel", "USB Mode", "Auto") } },
                { "MIDIChannelSettings", "MIDI Channel Settings",
                  { combo ("Settings_OutChannel", "Settings_OutChannelLabel", "Out", "1"),
                    combo ("Settings_InChannel", "Settings_InChannelLabel", "In", "1"),
                    combo ("Settings_Thru", "Settings_ThruLabel", "Thru", "Off") } },
                { "SustainPedal", "Sustain Pedal",
                  { combo ("SustainPedal_Function", "SustainPedal_FunctionLabel", "Function", "Both"),
                    combo ("SustainPedal_Mode", "SustainPedal_ModeLabel", "Mode", "Gate"),
                    combo ("SustainPedal_User", "SustainPedal_UserLabel", "Channel", "User") } },
                { "HoldSwitch", "Hold Switch",
                  { combo ("HoldSwitch_Function", "HoldSwitch_FunctionLabel", "Function", "Both"),
                    combo ("HoldSwitch_Mode", "HoldSwitch_ModeLabel", "Mode", "Gate") } },
                { "AfterTouch", "AfterTouch", { combo ("AfterTouch_Curve", "AfterTouch_CurveLabel", "Curve", "Linear") } },
                { "SMod", "Modulation slider",
                  { combo ("SMod_MIDICh", "SMod_MIDIChLabel", "MIDI Channel", "User"),
                    slider ("SMod_CCNum", "SMod_CCNumLabel", "CC Num", 0, 127, 0) } },
                { "Pitch", "Pitch slider", { combo ("Pitch_Pitch", "Pitch_PitchLabel", "MIDI Channel", "User") } },
                { "Velocity", "Velocity",
                  { combo ("Velocity_Curve", "Velocity_CurveLabel", "Curve", "Linear"),
                    combo ("Velocity_Value", "Velocity_ValueLabel", "Value", "as recorded"),
                    slider ("Velocity_Fixedvalue", "Velocity_FixedvalueLabel", "Fixed value", 0, 127, 78) } },
                { "LEDS", "LEDS", { slider ("LED_Slider", "LEDs_Luminosity", "Luminosity", 20, 127, 80) } } } },

            { "Synchronization", "SYNCHRONIZATION",
              { { "SynStatus", "Synchronization status",
                  { combo ("SynStatus_SynchMode", "Status_SynchModeLabel", "Mode", "INT"),
                    { Kind::label, "Status_BPM", "Status_BPMLabel", "BPM", "--" },
                    combo ("Status_ArmToStart", "Status_ArmToStart", "Arm to Start", "Off") } },
                { "SyncClock", "Trig Clock",
                  { combo ("Clock_Mode", "Clock_ModeLabel", "Mode", "1 step (Gate)"),
                    combo ("Clock_Start", "Clock_StartLabel", "Start", "On Clock") } },
                { "SyncRate", "TAP tempo", { combo ("TapTempo_Count", "TapTempo_CountLabel", "Count", "3 taps") } } } },

            { "Sequencer", "SEQUENCER SETTINGS",
              { { "SeqPlay", "Play", { combo ("Transposition_NextSeq", "Transposition_NextSeqLabel", "Next Seq", "End") } },
                { "SeqTransp", "Transposition",
                  { combo ("Transposition_CenterPitch", "Transposition_CenterPitchLabel", "Center Pitch", "C3"),
                    combo ("Transposition_InputPort", "Transposition_InputPortLabel", "Input Port", "MIDI"),
                    combo ("Transposition_InputChannel", "Transposition_InputChannelLabel", "Input Channel", "4"),
                    combo ("Transposition_Latch", "Transposition_LatchLabel", "Latch", "ON") } },
                { "SeqSeq", "Tie", { hiddenCombo ("Sequencer_RandomMode", "Sequencer_RandomModeLabel", "Mode") }, {}, false } } },

            { "CvGate", "CV SIGNALS",
              { { "Gate", "Gate, Pitch and Mod",
                  { combo ("Gate_Output", "Gate_OutputLabel", "Out level", "V-trig 5V"),
                    combo ("Pitch_Output", "Pitch_OutputLabel", "Mode", "Volts per octave"),
                    combo ("Pitch_ZeroVMidiNote", "Pitch_ZeroVMidiNoteLabel", "0V MIDI Note", "F0"),
                    combo ("Pitch_OneVMidiNote", "Pitch_OneVMidiNoteLabel", "1V MIDI Note", "F0"),
                    combo ("Pitch_NotePriority", "Pitch_NotePriorityLabel", "Pitch Note Priority", "High"),
                    slider ("Pitch_Range", "Pitch_RangeLabel", "Pitch Range", 1, 24, 2),
                    combo ("Mod_MaxVoltage", "Mod_MaxVoltageLabel", "Mod Voltage", "5 V"),
                    combo ("Mod_Source", "Mod_SourceLabel", "Mod Source", "Mod strip") } } } },

            { "Transport", "TRANSPORT",
              { { "TransportMode", "Transport Mode",
                  { combo ("TrasportMode_Mode", "TrasportMode_ModeLabel", "Mode", "Off"),
                    hiddenCombo ("TrasportMode_PlayPause", "TrasportMode_PlayPauseLabel", "Play/Pause") } },
                { "Play", "Play",
                  { combo ("TrasportPlay_MIDICh", "TrasportPlay_MIDIChLabel", "Play Midi Channel", "User"),
                    slider ("TrasportPlay_CCnum", "TrasportPlay_CCnumLabel", "Play CC", 0, 127, 0) } },
                { "Rec", "Rec",
                  { combo ("TrasportRec_MIDICh", "TrasportRec_MIDIChLabel", "Rec Midi Channel", "User"),
                    slider ("TrasportRec_CCnum", "TrasportRec_CCnumLabel", "Rec CC", 0, 127, 0) } },
                { "Stop", "Stop",
                  { combo ("TrasportStop_MIDICh", "TrasportStop_MIDIChLabel", "Stop Midi Channel", "User"),
                    slider ("TrasportStop_CCnum", "TrasportStop_CCnumLabel", "Stop CC", 0, 127, 0) } } } },

            { "Programmable knobs", "PROGRAMMABLE KNOBS",
              { { "Program_CCBankLabel", "CC Bank", { combo ("Program_CCBank", nullptr, nullptr, "BANK A") } },
                { "Program_knobRespLabel", "Knob Response Mode",
                  { hiddenCombo ("program_KnobRespMode", "program_KnobRespModeComboLabel", "Mode") }, {}, false },
                knobGroup (1), knobGroup (2), knobGroup (3), knobGroup (4) } },

            { "Internal Sound", "INTERNAL SOUND",
              { { "Internal_soundComboLabel", "Internal Sound", { combo ("Internal_sound", nullptr, nullptr, "Off") } } } },

            { "SoundEnginePanelLabel", "SOUND ENGINE",
              { { "Sound_VolumePanelLabel", "Volume",
                  { slider ("Sound_VolumeValue", "Sound_VolumeValueSliderLabel", "Value", 0, 100, 0) } } } },

            { "Sequence Sound", "SEQUENCE SOUND CONFIGURATIONS",
              { { "sequence_presetsaving", "Presets & Effects Saving",
                  { combo ("sequence_presetsaving", nullptr, nullptr, "Off"),
                    { Kind::spacer, "" },
                    combo ("sequence_savingMode", "sequence_savingModeComboLabel", "Presets & Effects Saving Mode", "Global") } } } },

            { "ChannelSoundPanelLabel", "CHANNEL SOUND",
              { { "Channel_presetPanelLabel", "Preset",
                  { combo ("channel_sequnece", "channel_sequneceComboLabel", "Sequence", "1", sequences.toRawUTF8()),
                    combo ("channel_channel", "Channel_channelComboLabel", "Channel", "1", channels.toRawUTF8()),
                    slider ("channel_value", "Channel_valueSliderLabel", "Value", 0, 127, 0),
                    { Kind::label, "Channel_valueLabel", nullptr, nullptr, "Piano 1" } } } } },

            { "AudioEffectsPanelLabel", "AUDIO EFFECTS",
              { { "Audio_effectsPanelLabel", "Effect",
                  { slider ("Effect_FilterSlider", "Effect_FilterSliderLabel", "Filter", 0, 127, 0),
                    slider ("Effect_ResonanceSlider", "Effect_ResonanceSliderLabel", "Resonance", 0, 127, 0),
                    slider ("Effect_ReverbSlider", "Effect_ReverbSliderLabel", "Reverb", 0, 127, 0),
                    slider ("Effect_ChorusSlider", "Effect_ChorusSliderLabel", "Chorus", 0, 127, 0) },
                  { slider ("Effect_AttackSlider", "Effect_AttackSliderLabel", "Attack", 0, 127, 0),
                    slider ("Effect_ReleaseSlider", "Effect_ReleaseSliderLabel", "Release", 0, 127, 0),
                    slider ("Effect_EQLowSlider", "Effect_EQLowSliderLabel", "EQ Low", 0, 127, 0),
                    slider ("Effect_EQHighSlider", "Effect_EQHighSliderLabel", "EQ High", 0, 127, 0) } } } },

            { "ResetSettingsPanelLabel", "RESET SETTINGS",
              { { "ResetPanelLabel", "",
                  { { Kind::button, "Restore Settings", nullptr, nullptr, "Reset_restoreSettingsButton" },
                    { Kind::button, "Erase All Data", nullptr, nullptr, "Reset_eraseAllDataButton" } } } } },
        };

        return table;
    }

    // The sound-engine section joins the panel after the channel-sound one.
    constexpr int additionOrder[] = { 0, 1, 2, 3, 4, 5, 6, 8, 9, 7, 10, 11 };

    float heightOf (Kind kind)
    {
        switch (kind)
        {
            case Kind::slider: return 62.0f;
            case Kind::button: return 28.0f;
            case Kind::combo:
            case Kind::label:
            case Kind::spacer: break;
        }
        return 20.0f;
    }

    constexpr float controlWidth = 102.0f;
    const juce::FlexItem::Margin controlMargin (4.0f, 0.0f, 4.0f, 118.0f);
} // namespace

ErmineDevSetV010800Panel::ErmineDevSetV010800Panel (juce::ComboBox::Listener& comboListener, juce::Slider::Listener& sliderListener,
                                                    juce::Button::Listener& buttonListener)
{
    // Members first, in table order; each section then joins the panel in its turn.
    std::vector<std::vector<std::function<void()>>> additions (sections().size());

    const auto makeLabel = [this] (const juce::String& name, const juce::String& text)
    {
        auto* label = labels.add (new juce::Label (name, text));
        if (labelOf.count (name) == 0)
            labelOf[name] = label;
        return label;
    };

    for (size_t s = 0; s < sections().size(); ++s)
    {
        const auto& section = sections()[s];
        auto& add = additions[s];

        auto* title = makeLabel (section.name, section.text);
        add.push_back ([this, title]
        {
            title->setFont (juce::Font (titleFontHeight, juce::Font::plain));
            addAndMakeVisible (title);
        });
        Band heading;
        heading.title = title;
        bands.push_back (std::move (heading));

        for (const auto& group : section.groups)
        {
            auto* caption = group.name != nullptr ? makeLabel (group.name, group.text) : nullptr;
            if (caption != nullptr && group.shown)
                add.push_back ([this, caption] { addAndMakeVisible (caption); });

            Band band;
            band.caption = caption;

            for (const auto* line : { &group.firstLine, &group.secondLine })
                for (const auto& row : *line)
                {
                    auto* captionLabel = row.captionName != nullptr ? makeLabel (row.captionName, row.caption) : nullptr;
                    juce::Component* control = nullptr;
                    const bool shown = group.shown && row.shown;

                    switch (row.kind)
                    {
                        case Kind::combo:
                        {
                            auto* box = combos.add (new juce::ComboBox (row.name));
                            comboOf.emplace (row.name, box);
                            control = box;
                            if (! shown)
                                break;

                            const auto* setting = Table::forControl (row.name);
                            const juce::String choices = row.choices != nullptr ? juce::String (row.choices)
                                                                                 : setting != nullptr ? setting->displayList : juce::String();
                            add.push_back ([this, box, captionLabel, choices, initial = juce::String (row.initial), &comboListener]
                            {
                                if (captionLabel != nullptr)
                                {
                                    addAndMakeVisible (captionLabel);
                                    captionLabel->attachToComponent (box, true);
                                }
                                box->addListener (&comboListener);
                                ErmineDeviceSettingsV010800::setComboChoices (box, choices, initial);
                                addAndMakeVisible (box);
                            });
                            break;
                        }

                        case Kind::slider:
                        {
                            auto* knob = sliders.add (new juce::Slider (row.name));
                            sliderOf.emplace (row.name, knob);
                            control = knob;
                            add.push_back ([this, knob, captionLabel, row, &sliderListener]
                            {
                                addAndMakeVisible (captionLabel);
                                captionLabel->attachToComponent (knob, true);
                                knob->setRange (row.low, row.high, 1.0);
                                knob->setValue (row.value, juce::dontSendNotification);
                                knob->setSliderStyle (juce::Slider::Rotary);
                                knob->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
                                knob->addListener (&sliderListener);
                                addAndMakeVisible (knob);
                            });
                            break;
                        }

                        case Kind::label:
                        {
                            auto* label = makeLabel (row.name, {});
                            control = label;
                            add.push_back ([this, label, captionLabel, text = juce::String (row.choices)]
                            {
                                if (captionLabel != nullptr)
                                {
                                    addAndMakeVisible (captionLabel);
                                    captionLabel->attachToComponent (label, true);
                                }
                                label->setText (text, juce::dontSendNotification);
                                addAndMakeVisible (label);
                            });
                            break;
                        }

                        case Kind::button:
                        {
                            auto* button = buttons.add (new juce::TextButton (row.name, row.choices));
                            control = button;
                            add.push_back ([this, button, &buttonListener]
                            {
                                button->setColour (juce::TextButton::textColourOffId, buttonTextColour);
                                button->setColour (juce::TextButton::textColourOnId, buttonTextColour);
                                button->addListener (&buttonListener);
                                addAndMakeVisible (button);
                            });
                            break;
                        }

                        case Kind::spacer:
                            break;
                    }

                    if (shown)
                        (line == &group.firstLine ? band.firstLine : band.secondLine).push_back ({ control, heightOf (row.kind) });
                }

            if (group.shown)
                bands.push_back (std::move (band));
        }
    }

    for (int s : additionOrder)
        for (auto& addition : additions[(size_t) s])
            addition();
}

ErmineDevSetV010800Panel::~ErmineDevSetV010800Panel()
{
    // The captions let go of their controls before either goes.
    for (auto* label : labels)
        label->attachToComponent (nullptr, false);
}

juce::ComboBox* ErmineDevSetV010800Panel::getCombo (const juce::String& name) const
{
    const auto found = comboOf.find (name);
    return found != comboOf.end() ? found->second : nullptr;
}

juce::Slider* ErmineDevSetV010800Panel::getSlider (const juce::String& name) const
{
    const auto found = sliderOf.find (name);
    return found != sliderOf.end() ? found->second : nullptr;
}

juce::Label* ErmineDevSetV010800Panel::getLabel (const juce::String& name) const
{
    const auto found = labelOf.find (name);
    return found != labelOf.end() ? found->second : nullptr;
}

juce::TextButton* ErmineDevSetV010800Panel::getButton (const juce::String& text) const
{
    for (auto* b : buttons)
        if (b->getButtonText() == text)
            return b;
    return nullptr;
}

juce::Component* ErmineDevSetV010800Panel::getControl (const juce::String& name) const
{
    if (auto* box = getCombo (name))
        return box;
    return getSlider (name);
}

//==============================================================================
void ErmineDevSetV010800Panel::resized()
{
    using Layout = ferrocast::widgets::BandedPanelLayout;

    const auto controls = [] (const std::vector<Placed>& line)
    {
        std::vector<Layout::Control> items;
        for (const auto& p : line)
            items.push_back ({ p.component, controlWidth, p.height, controlMargin });
        return items;
    };

    layout.begin (getWidth());

    for (const auto& band : bands)
    {
        if (band.title != nullptr)
            layout.addTitle (*band.title);
        else if (band.secondLine.empty())
            layout.addRow (band.caption, controls (band.firstLine));
        else
            layout.addTwoLineRow (band.caption, controls (band.firstLine), controls (band.secondLine));
    }

    layout.perform (getLocalBounds());
}

void ErmineDevSetV010800Panel::updateSize()
{
    layout.getContentSize (contentWidth, contentHeight);
}

void ErmineDevSetV010800Panel::paint (juce::Graphics& g)
{
    layout.paint (g, getLocalBounds().toFloat());
}
} // namespace Solvane
