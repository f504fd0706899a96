#include "MartenDevSetV010400Panel.h"
#include "MartenDeviceSettingsV010400.h"
#include "MartenSettingsTableV010400.h"

namespace Solvane
{
namespace
{
    constexpr float margin = 10.0f;
    constexpr float headingHeight = 28.0f;
    constexpr float groupHeadingWidth = 180.0f;
    constexpr float minimumRowWidth = 220.0f;
    constexpr float controlWidth = 102.0f;
    constexpr float comboHeight = 20.0f;
    constexpr float sliderHeight = 62.0f;
    constexpr float buttonHeight = 28.0f;
    const juce::FlexItem::Margin controlMargin (4.0f, 0.0f, 4.0f, 118.0f);

    const juce::Colour panelColour (0xFF605E5F);
    const juce::Colour evenBand (0xFF505050);
    const juce::Colour oddBand (0xFF716E6E);
    const juce::Colour buttonText (0xFFFFB608);

    float heightOf (const juce::Component* c)
    {
        if (dynamic_cast<const juce::Slider*> (c) != nullptr)
            return sliderHeight;
        if (dynamic_cast<const juce::TextButton*> (c) != nullptr)
            return buttonHeight;
        return comboHeight;
    }
} // namespace

MartenDevSetV010400Panel::MartenDevSetV010400Panel (MartenDeviceSettingsV010400& ownerPage) : owner (ownerPage)
{
    const auto c17 = MartenSettingsTableV010400::channels17();
    const auto n128 = MartenSettingsTableV010400::noteNames128();
    const juce::String channels16 ("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    const juce::String functions ("Hold Keys,Sustain Message,Both");

    addSection ("Controller", "CONTROLLER");

    auto* g = &addGroup ("MIDIChannelSettings", "MIDI Channel Settings");
    addCombo (*g, "Settings_OutChannel", "Out", "Settings_OutChannelLabel", channels16, "1");
    addCombo (*g, "Settings_InChannel", "In", "Settings_InChannelLabel", c17, "1");
    addCombo (*g, "Settings_Thru", "Thru", "Settings_ThruLabel", "Off,On", "Off");

    g = &addGroup ("SustainPedal", "Sustain Pedal");
    addCombo (*g, "SustainPedal_Function", "Function", "SustainPedal_FunctionLabel", functions, "Both");
    addCombo (*g, "SustainPedal_Mode", "Mode", "SustainPedal_ModeLabel", "Gate,Toogle", "Gate");
    addCombo (*g, "SustainPedal_User", "Channel", "SustainPedal_UserLabel", c17, "User");

    g = &addGroup ("HoldSwitch", "Hold Switch");
    addCombo (*g, "HoldSwitch_Function", "Function", "HoldSwitch_FunctionLabel", functions, "Both");
    addCombo (*g, "HoldSwitch_Mode", "Mode", "HoldSwitch_ModeLabel", "Gate,Toogle", "Gate");

    g = &addGroup ("AfterTouch", "AfterTouch");
    addCombo (*g, "AfterTouch_Curve", "Curve", "AfterTouch_CurveLabel", "Linear,Logarithmic,Anti-Logarithmic,Soft", "Linear");

    g = &addGroup ("SMod", "Modulation slider");
    addCombo (*g, "SMod_MIDICh", "MIDI Channel", "SMod_MIDIChLabel", c17, "User");
    addSlider (*g, "SMod_CCNum", "CC Num", "SMod_CCNumLabel", 0, 127, 0);

    g = &addGroup ("Pitch", "Pitch slider");
    addCombo (*g, "Pitch_Pitch", "MIDI Channel", "Pitch_PitchLabel", c17, "User");

    g = &addGroup ("Velocity", "Velocity");
    addCombo (*g, "Velocity_Curve", "Curve", "Velocity_CurveLabel", "Linear,Logarithmic,Anti-Logarithmic", "Linear");
    addCombo (*g, "Velocity_Value", "Value", "Velocity_ValueLabel", "as recorded,fixed", "as recorded");
    addSlider (*g, "Velocity_Fixedvalue", "Fixed value", "Velocity_FixedvalueLabel", 0, 127, 78);

    g = &addGroup ("LEDS", "LEDS");
    addSlider (*g, "LED_Slider", "Luminosity", "LEDs_Luminosity", 20, 127, 80);

    addSection ("Synchronization", "SYNCHRONIZATION");

    g = &addGroup ("SynStatus", "Synchronization status");
    addCombo (*g, "SynStatus_SynchMode", "Mode", "Status_SynchModeLabel", "INT,MIDI,USB,TRIG", "INT");
    {
        auto& bpm = makeLabel ("Status_BPM", "--");
        addCaption (bpm, "Status_BPMLabel", "BPM");
        displays["Status_BPM"] = &bpm;
        g->controls.add (&bpm);
        addAndMakeVisible (bpm);
    }
    addCombo (*g, "Status_ArmToStart", "Arm to Start", "Status_ArmToStart", "Off,On", "Off");

    g = &addGroup ("SyncClock", "Clock");
    addCombo (*g, "Clock_Mode", "Mode", "Clock_ModeLabel", "1 step (Gate),1 step (Clock),1 pulse (Korg),24ppq,48 ppq", "1 step (Gate)");
    addCombo (*g, "Clock_Start", "Start", "Clock_StartLabel", "On Clock,On Gate Start", "On Clock");

    g = &addGroup ("SyncRate", "TAP tempo");
    addCombo (*g, "TapTempo_Count", "Count", "TapTempo_CountLabel", "2 taps,3 taps,4 taps", "3 taps");

    addSection ("Sequencer", "SEQUENCER SETTINGS");

    g = &addGroup ("SeqPlay", "Play");
    addCombo (*g, "Transposition_NextSeq", "Next Seq", "Transposition_NextSeqLabel", "End,Instant Reset,Instant Continue", "End");

    g = &addGroup ("SeqTransp", "Transposition");
    addCombo (*g, "Transposition_CenterPitch", "Center Pitch", "Transposition_CenterPitchLabel", n128, "C3");
    addCombo (*g, "Transposition_InputPort", "Input Port", "Transposition_InputPortLabel", "USB,MIDI,USB&MIDI", "MIDI");
    addCombo (*g, "Transposition_InputChannel", "Input Channel", "Transposition_InputChannelLabel", channels16 + ",All,None", "4");
    addCombo (*g, "Transposition_Latch", "Latch", "Transposition_LatchLabel", "ON,OFF", "ON");

    addSection ("CvGate", "CV SIGNALS");

    g = &addGroup ("Gate", "Gate, Pitch and Mod");
    addCombo (*g, "Gate_Output", "Out level", "Gate_OutputLabel", "S-trig,V-trig 5V,V-trig 10V", "V-trig 5V");
    addCombo (*g, "Pitch_Output", "Mode", "Pitch_OutputLabel", "Volts per octave,Herz per volt", "Volts per octave");
    addCombo (*g, "Pitch_ZeroVMidiNote", "0V MIDI Note", "Pitch_ZeroVMidiNoteLabel", n128, "F0");
    addCombo (*g, "Pitch_OneVMidiNote", "1V MIDI Note", "Pitch_OneVMidiNoteLabel", n128, "F0");
    addCombo (*g, "Pitch_NotePriority", "Pitch Note Priority", "Pitch_NotePriorityLabel", "Low,High,Last", "High");
    addSlider (*g, "Pitch_Range", "Pitch Range", "Pitch_RangeLabel", 1, 24, 2);
    addCombo (*g, "Mod_MaxVoltage", "Mod Voltage", "Mod_MaxVoltageLabel", "5 V,6 V,7 V,8 V,9 V,10 V,11 V,12 V", "5 V");
    addCombo (*g, "Mod_Source", "Mod Source", "Mod_SourceLabel", "Mod strip,Velocity,AfterTouch", "Mod strip");

    addSection ("Transport", "TRANSPORT");

    g = &addGroup ("TransportMode", "Transport Mode");
    addCombo (*g, "TrasportMode_Mode", "Mode", "TrasportMode_ModeLabel", "Off,MIDI CC,MMC,Both", "Off");

    for (auto [group, word] : { std::pair<const char*, const char*> { "Play", "Play" }, { "Rec", "Rec" }, { "Stop", "Stop" } })
    {
        g = &addGroup (group, group);
        const juce::String prefix = juce::String ("Trasport") + word;
        addCombo (*g, prefix + "_MIDICh", juce::String (word) + " Midi Channel", prefix + "_MIDIChLabel", c17, "User");
        addSlider (*g, prefix + "_CCnum", juce::String (word) + " CC", prefix + "_CCnumLabel", 0, 127, 0);
    }

    addSection ("Programmable knobs", "PROGRAMMABLE KNOBS");

    for (int knob = 1; knob <= 4; ++knob)
    {
        const juce::String k = "Program_Knob" + juce::String (knob);
        g = &addGroup (k + "PanelLabel", "Knob " + juce::String (knob));
        addCombo (*g, k + "Mode", "Mode", k + "ModeComboLabel", "Normal,Shifted", "Normal");
        addSlider (*g, k + "CC", "CC", k + "CCSliderLabel", 0, 127, 0);
        addCombo (*g, k + "Channel", "Channel", k + "ChannelComboLabel", c17, "User");
        addSlider (*g, k + "RangeLow", "Range Low", k + "RangeLowSliderLabel", 0, 127, 0);
        addSlider (*g, k + "RangeHigh", "Range High", k + "RangeHighSliderLabel", 0, 127, 0);
    }

    addSection ("ResetSettingsPanelLabel", "RESET SETTINGS");

    g = &addGroup ("ResetPanelLabel", {});
    for (auto [text, tip] : { std::pair<const char*, const char*> { "Restore Settings", "Reset_restoreSettingsButton" },
                              { "Erase All Data", "Reset_eraseAllDataButton" } })
    {
        auto* b = new juce::TextButton (text, tip);
        parts.add (b);
        b->setColour (juce::TextButton::textColourOffId, buttonText);
        b->setColour (juce::TextButton::textColourOnId, buttonText);
        b->addListener (&owner.getCallbacks());
        buttons[text] = b;
        g->controls.add (b);
        addAndMakeVisible (b);
    }

    // Built for the page to address, but never shown: the controller's hidden settings.
    for (auto [name, caption, captionName, choices, initial] :
         { std::tuple<const char*, const char*, const char*, const char*, const char*> {
               "Sequencer_RandomMode", "Mode", "Sequencer_RandomModeLabel", "", "" },
           { "TrasportMode_PlayPause", "Play/Pause", "TrasportMode_PlayPauseLabel", "", "" } })
    {
        juce::ignoreUnused (choices, initial);
        parts.add (new juce::Label (captionName, caption));
        auto* c = new juce::ComboBox (name);
        parts.add (c);
        combos[name] = c;
    }

    parts.add (new juce::Label ("SeqSeq", {}));
}

MartenDevSetV010400Panel::~MartenDevSetV010400Panel()
{
    mainBox.items.clear();
}

juce::Label& MartenDevSetV010400Panel::makeLabel (const juce::String& name, const juce::String& text)
{
    auto* label = new juce::Label (name, text);
    parts.add (label);
    return *label;
}

void MartenDevSetV010400Panel::addCaption (juce::Component& control, const juce::String& captionName, const juce::String& captionText)
{
    auto& caption = makeLabel (captionName, captionText);
    addAndMakeVisible (caption);
    caption.attachToComponent (&control, true);
}

void MartenDevSetV010400Panel::addSection (const juce::String& name, const juce::String& text)
{
    auto& heading = makeLabel (name, text);
    heading.setFont (juce::Font (18.0f, juce::Font::plain));
    addAndMakeVisible (heading);
    bands.push_back ({ &heading, true, {} });
}

MartenDevSetV010400Panel::Band& MartenDevSetV010400Panel::addGroup (const juce::String& name, const juce::String& text)
{
    auto& heading = makeLabel (name, text);
    addAndMakeVisible (heading);
    bands.push_back ({ &heading, false, {} });
    return bands.back();
}

juce::ComboBox& MartenDevSetV010400Panel::addCombo (Band& band, const juce::String& name, const juce::String& caption,
                                                    const juce::String& captionName, const juce::String& choices,
                                                    const juce::String& initial)
{
    auto* combo = new juce::ComboBox (name);
    parts.add (combo);
    addCaption (*combo, captionName, caption);
    combo->addListener (&owner.getCallbacks());
    MartenDeviceSettingsV010400::setComboChoices (combo, choices, initial);
    combos[name] = combo;
    band.controls.add (combo);
    addAndMakeVisible (combo);
    return *combo;
}

juce::Slider& MartenDevSetV010400Panel::addSlider (Band& band, const juce::String& name, const juce::String& caption,
                                                   const juce::String& captionName, int minimum, int maximum, int initial)
{
    auto* slider = new juce::Slider (name);
    parts.add (slider);
    addCaption (*slider, captionName, caption);
    slider->setRange (minimum, maximum, 1);
    slider->setValue (initial, juce::dontSendNotification);
    slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
    slider->addListener (&owner.getCallbacks());
    sliders[name] = slider;
    band.controls.add (slider);
    addAndMakeVisible (slider);
    return *slider;
}

//==============================================================================
juce::ComboBox* MartenDevSetV010400Panel::getCombo (const juce::String& name) const
{
    const auto found = combos.find (name);
    return found != combos.end() ? found->second : nullptr;
}

juce::Slider* MartenDevSetV010400Panel::getSlider (const juce::String& name) const
{
    const auto found = sliders.find (name);
    return found != sliders.end() ? found->second : nullptr;
}

juce::Label* MartenDevSetV010400Panel::getDisplay (const juce::String& name) const
{
    const auto found = displays.find (name);
    return found != displays.end() ? found->second : nullptr;
}

juce::TextButton* MartenDevSetV010400Panel::getButton (const juce::String& name) const
{
    const auto found = buttons.find (name);
    return found != buttons.end() ? found->second : nullptr;
}

juce::Array<juce::Component*> MartenDevSetV010400Panel::getBandControls (int band) const
{
    return band >= 0 && band < (int) bands.size() ? bands[(size_t) band].controls : juce::Array<juce::Component*>();
}

//==============================================================================
float MartenDevSetV010400Panel::getRowHeight (juce::FlexBox& box, float availableWidth)
{
    float lineWidth = 0.0f, total = 0.0f, lineHeight = 0.0f;
    bool first = true;

    for (auto& item : box.items)
    {
        const float itemW = item.width + item.margin.right + item.margin.left;
        const float itemH = (float) (int) (item.height + item.margin.top + item.margin.bottom);

        if (! first && lineWidth + itemW > availableWidth)
        {
            total += lineHeight; // the finished line counts with its tallest item
            lineWidth = 0.0f;
            lineHeight = 0.0f;
        }

        first = false;
        lineWidth += itemW;
        lineHeight = juce::jmax (lineHeight, itemH);
    }

    return total + lineHeight;
}

void MartenDevSetV010400Panel::resized()
{
    const auto local = getLocalBounds();
    const juce::Rectangle<float> area ((float) local.getX() + margin, (float) local.getY() + margin,
                                       juce::jmax (0.0f, (float) local.getWidth() - 2 * margin),
                                       juce::jmax (0.0f, (float) local.getHeight() - 2 * margin));
    const float aw = area.getWidth();

    mainBox.items.clear();
    mainBox.flexDirection = juce::FlexBox::Direction::column;
    mainBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    mainBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    std::vector<std::unique_ptr<juce::FlexBox>> boxes;

    for (auto& band : bands)
    {
        if (band.section)
        {
            mainBox.items.add (juce::FlexItem (*band.heading).withFlex (0.0f, 0.0f).withWidth (aw).withHeight (headingHeight));
            continue;
        }

        const float rowW = juce::jmax (aw - groupHeadingWidth, minimumRowWidth);

        auto row = std::make_unique<juce::FlexBox>();
        row->flexDirection = juce::FlexBox::Direction::row;
        row->flexWrap = juce::FlexBox::Wrap::wrap;
        row->alignContent = juce::FlexBox::AlignContent::stretch;
        row->alignItems = juce::FlexBox::AlignItems::center;
        row->justifyContent = juce::FlexBox::JustifyContent::flexStart;

        for (auto* control : band.controls)
            row->items.add (juce::FlexItem (*control).withWidth (controlWidth).withHeight (heightOf (control)).withMargin (controlMargin));

        const float rowH = getRowHeight (*row, rowW);

        auto group = std::make_unique<juce::FlexBox>();
        group->flexDirection = juce::FlexBox::Direction::row;
        group->flexWrap = juce::FlexBox::Wrap::noWrap;
        group->alignContent = juce::FlexBox::AlignContent::stretch;
        group->alignItems = juce::FlexBox::AlignItems::flexStart;
        group->justifyContent = juce::FlexBox::JustifyContent::flexStart;
        group->items.add (juce::FlexItem (*band.heading).withWidth (groupHeadingWidth).withHeight (headingHeight));
        group->items.add (juce::FlexItem (*row).withWidth (rowW).withHeight (rowH));

        mainBox.items.add (juce::FlexItem (*group).withFlex (0.0f, 0.0f).withMinHeight (rowH).withWidth (aw));
        boxes.push_back (std::move (row));
        boxes.push_back (std::move (group));
    }

    mainBox.performLayout (area);

    // The nested boxes live only for this layout: keep the main items' bounds, drop their links.
    for (auto& item : mainBox.items)
        item.associatedFlexBox = nullptr;
}

void MartenDevSetV010400Panel::updateSize()
{
    if (mainBox.items.isEmpty())
        return;

    float height = 20.0f;
    for (auto& item : mainBox.items)
        height += item.currentBounds.getHeight() + item.margin.top + item.margin.bottom;

    const auto& last = mainBox.items.getReference (mainBox.items.size() - 1);
    contentWidth = (int) (last.currentBounds.getWidth() + last.margin.left + last.margin.right);
    contentHeight = (int) height;
}

void MartenDevSetV010400Panel::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);

    for (int i = 0; i < mainBox.items.size(); ++i)
    {
        g.setColour (i % 2 == 0 ? evenBand : oddBand);
        g.fillRoundedRectangle (mainBox.items.getReference (i).currentBounds, 8.0f);
    }
}
} // namespace Solvane
