/*
 * Builds the settings page from one table of rows: the constructor makes a title for each row and
 * a widget for each id in it, and records them in maps that the getters search. resized() walks
 * the same table in the same order, pairs row i with title i, works out each row's height from the
 * wrapping and lays everything out in panelBox. paint() and updateSize() then read the bounds left
 * in panelBox, so they have no rows to frame or measure until a layout has run. Positive ids are
 * parameters, negative ones the extra widgets, and 0 means none.
 */
#include "WrenDevSetV010000Panel.h"
#include "ClickToWheelSlider.h"
#include "compact/CompactSettingsPage.h"

#include <list>

namespace Solvane
{
namespace WrenDevSetV010000Types
{
namespace
{
    const juce::Colour background (0xFF605E5F);
    const juce::Colour evenRow (0xFF505050);
    const juce::Colour oddRow (0xFF716E6E);
    const juce::Colour buttonText (0xFFFFB608);

    constexpr int comboHeight = 20;
    constexpr int sliderHeight = 62;
    constexpr int buttonHeight = 28;
} // namespace

// The order here is the order on screen, and the constructor and resized() both rely on it. An id
// should occur once, since the widgets map keeps one component for each id and a second would
// replace the first. Each positive id needs an entry in the parameter table, and the three extras
// must stay listed, because their getters dereference pointers that are set when addWidget meets
// them.
const std::vector<WrenDevSetV010000Panel::Row>& WrenDevSetV010000Panel::rows()
{
    using P = WrenDevSetV010000Panel;
    static const std::vector<Row> table {
        { true, "Controller", "CONTROLLER" },
        { false, "MIDIChannelSettings", "MIDI Channel Settings", { Settings_OutChannel, Settings_InChannel, Settings_Thru } },
        { false, "SustainPedal", "Sustain Pedal", { SustainPedal_Function, SustainPedal_Mode, SustainPedal_User } },
        { false, "HoldSwitch", "Hold Switch", { HoldSwitch_Function, HoldSwitch_Mode } },
        { false, "AfterTouch", "AfterTouch", { AfterTouch_Curve } },
        { false, "SMod", "Modulation slider", { SMod_MIDICh, SMod_CCNum } },
        { false, "Pitch", "Pitch slider", { Pitch_Pitch } },
        { false, "Velocity", "Velocity", { Velocity_Curve, Velocity_Value, Velocity_Fixedvalue } },
        { false, "LEDS", "LEDS", { LED_Slider } },
        { true, "Synchronization", "SYNCHRONIZATION" },
        { false, "SynStatus", "Synchronization status", { SynStatus_SynchMode, Status_BPM, Status_ArmToStart } },
        { false, "SyncClock", "Clock", { Clock_Mode, Clock_Start } },
        { false, "SyncRate", "TAP tempo", { TapTempo_Count } },
        { true, "Sequencer", "SEQUENCER SETTINGS" },
        { false, "SeqPlay", "Play", { Transposition_NextSeq } },
        { false, "SeqTransp", "Transposition", { Transposition_CenterPitch, Transposition_InputPort, Transposition_InputChannel, Transposition_Latch } },
        { false, "SeqSeq", "Tie", { Sequencer_RandomMode } },
        { true, "CvGate", "CV SIGNALS" },
        { false, "Gate", "Gate, Pitch and Mod", { Gate_Output, Pitch_Output, Pitch_ZeroVMidiNote, Pitch_NotePriority, Pitch_Range, Mod_MaxVoltage, Mod_Source } },
        { true, "Transport", "TRANSPORT" },
        { false, "TransportMode", "Transport Mode", { TrasportMode_Mode, TrasportMode_PlayPause } },
        { false, "Play", "Play", { TrasportPlay_MIDICh, TrasportPlay_CCnum } },
        { false, "Rec", "Rec", { TrasportRec_MIDICh, TrasportRec_CCnum } },
        { false, "Stop", "Stop", { TrasportStop_MIDICh, TrasportStop_CCnum } },
        { true, "Programmable knobs", "PROGRAMMABLE KNOBS" },
        { false, "Program_CCBankLabel", "CC Bank", { Program_CCBank } },
        { false, "Program_knobRespLabel", "Knob Response Mode", { program_KnobRespMode } },
        { false, "Program_Knob1PanelLabel", "Knob 1", { Program_Knob1Mode, Program_Knob1CC, Program_Knob1Channel, Program_Knob1RangeLow, Program_Knob1RangeHigh } },
        { false, "Program_Knob2PanelLabel", "Knob 2", { Program_Knob2Mode, Program_Knob2CC, Program_Knob2Channel, Program_Knob2RangeLow, Program_Knob2RangeHigh } },
        { false, "Program_Knob3PanelLabel", "Knob 3", { Program_Knob3Mode, Program_Knob3CC, Program_Knob3Channel, Program_Knob3RangeLow, Program_Knob3RangeHigh } },
        { false, "Program_Knob4PanelLabel", "Knob 4", { Program_Knob4Mode, Program_Knob4CC, Program_Knob4Channel, Program_Knob4RangeLow, Program_Knob4RangeHigh } },
        { true, "Internal Sound", "INTERNAL SOUND" },
        { false, "Internal_soundComboLabel", "Internal Sound", { Internal_sound } },
        { true, "Sequence Sound", "SEQUENCE SOUND CONFIGURATIONS" },
        { false, "sequence_presetsaving", "Presets & Effects Saving", { sequence_presetsaving, sequence_savingMode } },
        { true, "ChannelSoundPanelLabel", "CHANNEL SOUND" },
        { false, "Channel_presetPanelLabel", "Preset", { channel_sequnece, channel_channel, channel_value, P::channelValueLabel } },
        { true, "SoundEnginePanelLabel", "SOUND ENGINE" },
        { false, "Sound_VolumePanelLabel", "Volume", { Sound_VolumeValue } },
        { true, "AudioEffectsPanelLabel", "AUDIO EFFECTS" },
        { false, "Audio_effectsPanelLabel", "Effect", { Effect_FilterSlider, Effect_ResonanceSlider, Effect_ReverbSlider, Effect_ChorusSlider },
          { Effect_AttackSlider, Effect_ReleaseSlider, Effect_EQLowSlider, Effect_EQHighSlider } },
        { true, "ResetSettingsPanelLabel", "RESET SETTINGS" },
        { false, "ResetPanelLabel", "", { P::restoreButton, P::eraseButton } },
    };
    return table;
}

WrenDevSetV010000Panel::WrenDevSetV010000Panel()
{
    for (const auto& row : rows())
    {
        // Sections get their title here too, before the early continue, so rowTitles keeps one
        // entry for each row and its index matches the table's.
        auto& title = addLabel (row.name, row.text);
        rowTitles.push_back (&title);

        if (row.section)
        {
            title.setFont (juce::Font (18.0f, juce::Font::plain));
            continue;
        }

        auto items = row.items;
        items.insert (items.end(), row.secondHalf.begin(), row.secondHalf.end());

        for (int item : items)
            widgets[item] = addWidget (item);
    }
}

// Extras are dealt with first because they have no parameter entry to look up. They are also left
// out of the elements map, so elementOf gives 0 for them, while a parameter widget leads back to
// its id.
juce::Component* WrenDevSetV010000Panel::addWidget (int item)
{
    if (item == channelValueLabel)
    {
        presetName = &addLabel ("Channel_valueLabel", "Piano 1");
        return presetName;
    }

    if (item == restoreButton || item == eraseButton)
    {
        const bool isRestore = item == restoreButton;
        auto* button = buttons.add (new juce::TextButton (isRestore ? "Restore Settings" : "Erase All Data",
                                                          isRestore ? "Reset_restoreSettingsButton" : "Reset_eraseAllDataButton"));
        button->setColour (juce::TextButton::textColourOnId, buttonText);
        button->setColour (juce::TextButton::textColourOffId, buttonText);
        addAndMakeVisible (button);
        (isRestore ? restore : erase) = button;
        return button;
    }

    const auto& p = *WrenParameterTableV010000::forElement (item);
    auto* widget = addParameterWidget (p);
    elements[widget] = item;

    // The caption sits to the left of its widget and follows it when it moves, so no row places
    // it; the left margin of 118 in makeArea is the room it has.
    if (p.captionName.isNotEmpty())
        addLabel (p.captionName, p.captionText).attachToComponent (widget, true);

    return widget;
}

juce::Component* WrenDevSetV010000Panel::addParameterWidget (const WrenParameterV010000& p)
{
    if (p.isCombo())
    {
        auto* combo = combos.add (new juce::ComboBox (p.componentName));
        CompactSettingsPage::setComboChoices (combo, p.choices, p.defaultText);
        combo->setEnabled (p.element != sequence_savingMode); // follows Internal_sound, which starts "Off"
        addAndMakeVisible (combo);
        return combo;
    }

    if (p.isSlider())
    {
        auto* slider = sliders.add (new ferrocast::widgets::ClickToWheelSlider (p.componentName));
        // The range comes first because a slider clamps its value to the range it has when the
        // value is set. The step of 1.0 keeps values whole, and no listener hears the start value.
        slider->setRange (p.minimum, p.maximum, 1.0);
        slider->setValue (p.initialValue, juce::dontSendNotification);
        slider->setSliderStyle (juce::Slider::Rotary);
        slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
        addAndMakeVisible (slider);
        return slider;
    }

    auto& label = addLabel (p.componentName, {});
    label.setText (p.defaultText, juce::dontSendNotification);
    return &label;
}

WrenDevSetV010000Panel::~WrenDevSetV010000Panel()
{
    // Captions detach from their widgets before either goes.
    for (auto* label : labels)
        label->attachToComponent (nullptr, false);
}

// The array owns the label on the heap, so the reference, and the pointers kept in rowTitles and
// presetName, stay good as more labels are added.
juce::Label& WrenDevSetV010000Panel::addLabel (const juce::String& name, const juce::String& text)
{
    auto* label = labels.add (new juce::Label (name, text));
    addAndMakeVisible (label);
    return *label;
}

// Widgets hold plain pointers to their listeners, so a listener must outlive the panel or be
// removed from them first. Widgets are made in the constructor alone, so one call reaches them
// all.
void WrenDevSetV010000Panel::addWidgetListener (juce::ComboBox::Listener& comboListener, juce::Slider::Listener& sliderListener,
                                                juce::Button::Listener& buttonListener)
{
    for (auto* combo : combos)
        combo->addListener (&comboListener);

    for (auto* slider : sliders)
        slider->addListener (&sliderListener);

    for (auto* button : buttons)
        button->addListener (&buttonListener);
}

// An unknown id gives null and leaves the map as it was, where indexing would insert an empty
// entry.
juce::Component* WrenDevSetV010000Panel::getWidget (int item) const
{
    const auto found = widgets.find (item);
    return found != widgets.end() ? found->second : nullptr;
}

juce::ComboBox* WrenDevSetV010000Panel::getCombo (int element) const
{
    return element > 0 ? dynamic_cast<juce::ComboBox*> (getWidget (element)) : nullptr;
}

juce::Slider* WrenDevSetV010000Panel::getSlider (int element) const
{
    return element > 0 ? dynamic_cast<juce::Slider*> (getWidget (element)) : nullptr;
}

// The check on the sign matters here: getWidget (-1) finds the channel value label, which is a
// Label too, but this returns null for it.
juce::Label* WrenDevSetV010000Panel::getValueLabel (int element) const
{
    return element > 0 ? dynamic_cast<juce::Label*> (getWidget (element)) : nullptr;
}

int WrenDevSetV010000Panel::elementOf (const juce::Component* widget) const
{
    const auto found = elements.find (widget);
    return found != elements.end() ? found->second : 0;
}

juce::Label* WrenDevSetV010000Panel::findLabel (const juce::String& componentName) const
{
    for (auto* label : labels)
        if (label->getName() == componentName)
            return label;

    return nullptr;
}

//==============================================================================
int WrenDevSetV010000Panel::itemHeight (int item) const
{
    if (item == restoreButton || item == eraseButton)
        return buttonHeight;

    return getSlider (item) != nullptr ? sliderHeight : comboHeight;
}

// Each id must already have its widget, as the result of getWidget is dereferenced. An item takes
// 102 + 118 = 220 across, the same as minimumAreaWidth, so even the narrowest area holds one per
// line.
juce::FlexBox WrenDevSetV010000Panel::makeArea (const std::vector<int>& items) const
{
    juce::FlexBox area;
    area.flexDirection = juce::FlexBox::Direction::row;
    area.flexWrap = juce::FlexBox::Wrap::wrap;
    area.alignContent = juce::FlexBox::AlignContent::stretch;
    area.alignItems = juce::FlexBox::AlignItems::center;
    area.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    for (int item : items)
        area.items.add (juce::FlexItem (*getWidget (item))
                            .withWidth ((float) itemWidth)
                            .withHeight ((float) itemHeight (item))
                            .withMargin ({ (float) itemVerticalMargin, 0.0f, (float) itemVerticalMargin, (float) itemLeftMargin }));

    return area;
}

// Works out the flex box's wrapping ahead of the layout, because the row's height has to be known
// first. With 660 available and four combo boxes of 220 by 28, margins included, three fill the
// line exactly, the fourth goes over and closes it, and the result is 28 + 28 = 56. The line still
// open at the end is added by the return.
float WrenDevSetV010000Panel::getRowHeight (const juce::FlexBox& box, float availableWidth)
{
    float lineWidth = 0.0f, lineHeight = 0.0f, closed = 0.0f;
    bool lineOpen = false;

    for (const auto& item : box.items)
    {
        const float width = item.width + item.margin.left + item.margin.right;
        const float height = item.height + item.margin.top + item.margin.bottom;

        if (lineOpen && lineWidth + width > availableWidth)
        {
            closed += lineHeight;
            lineWidth = 0.0f;
            lineHeight = 0.0f;
        }

        lineWidth += width;
        lineHeight = juce::jmax (lineHeight, height);
        lineOpen = true;
    }

    return closed + lineHeight;
}

namespace
{
    juce::FlexBox flexBox (juce::FlexBox::Direction direction, juce::FlexBox::JustifyContent justify)
    {
        juce::FlexBox box;
        box.flexDirection = direction;
        box.flexWrap = juce::FlexBox::Wrap::noWrap;
        box.alignContent = juce::FlexBox::AlignContent::stretch;
        box.alignItems = juce::FlexBox::AlignItems::flexStart;
        box.justifyContent = justify;
        return box;
    }
} // namespace

// The boxes go into a list because flex items keep pointers to the boxes they nest, and a list
// does not move its elements as it grows; a vector could leave those pointers dangling.
juce::FlexBox& WrenDevSetV010000Panel::addWidgetArea (const Row& row, float areaWidth, std::list<juce::FlexBox>& nested, float& rowHeight) const
{
    if (row.secondHalf.empty())
    {
        auto& area = nested.emplace_back (makeArea (row.items));
        rowHeight = getRowHeight (area, areaWidth);
        return area;
    }

    auto& first = nested.emplace_back (makeArea (row.items));
    auto& second = nested.emplace_back (makeArea (row.secondHalf));
    const float firstHeight = getRowHeight (first, areaWidth), secondHeight = getRowHeight (second, areaWidth);

    auto& area = nested.emplace_back (flexBox (juce::FlexBox::Direction::column, juce::FlexBox::JustifyContent::center));
    area.items.add (juce::FlexItem (first).withWidth (areaWidth).withHeight (firstHeight));
    area.items.add (juce::FlexItem (second).withWidth (areaWidth).withHeight (secondHeight));
    // Doubling equals the sum because both halves wrap alike: at a width of 440, four sliders make
    // two lines of 70, so 140 for each half and 280 for the row. The rule breaks if the halves
    // ever differ in height.
    rowHeight = 2.0f * secondHeight; // both halves hold four sliders
    return area;
}

void WrenDevSetV010000Panel::resized()
{
    const auto area = getLocalBounds().reduced (inset).withWidth (juce::jmax (0, getWidth() - 2 * inset))
                          .withHeight (juce::jmax (0, getHeight() - 2 * inset));
    const auto W = (float) area.getWidth();
    // With a panel 900 wide, W is 880 and GW is 880 - 180 = 700, room for three items in a line.
    // From W = 400 down, GW stays at 220.
    const auto GW = (float) juce::jmax (area.getWidth() - titleWidth, minimumAreaWidth);

    // Starts from an empty box, since items left from the last resize would be laid out again.
    panelBox = {};
    panelBox.flexDirection = juce::FlexBox::Direction::column;
    panelBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    panelBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    panelBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    // The nested boxes must live while panelBox is laid out; only its own items are kept afterwards.
    std::list<juce::FlexBox> nested;
    const auto& table = rows();

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& row = table[i];
        auto& title = *rowTitles[i];

        if (row.section)
        {
            // Zero grow and shrink keep the row at its own height even when the rows together are
            // taller than the panel.
            panelBox.items.add (juce::FlexItem (title).withFlex (0.0f, 0.0f).withWidth (W).withHeight ((float) sectionHeight));
            continue;
        }

        float rowHeight = 0.0f;
        auto& widgetArea = addWidgetArea (row, GW, nested, rowHeight);

        auto& group = nested.emplace_back (flexBox (juce::FlexBox::Direction::row, juce::FlexBox::JustifyContent::flexStart));
        group.items.add (juce::FlexItem (title).withWidth ((float) titleWidth).withHeight ((float) titleHeight));
        group.items.add (juce::FlexItem (widgetArea).withWidth (GW).withHeight (rowHeight));

        panelBox.items.add (juce::FlexItem (group).withFlex (0.0f, 0.0f).withWidth (W).withMinHeight (rowHeight));
    }

    // One call places everything: laying out panelBox also lays out the boxes nested in it and
    // sets the components' bounds.
    panelBox.performLayout (area.toFloat());

    // Only the top-level items survive the pass.
    for (auto& item : panelBox.items)
        item.associatedFlexBox = nullptr;
}

void WrenDevSetV010000Panel::paint (juce::Graphics& g)
{
    g.setColour (background);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);

    // Section titles count in the alternation as well: row 0, the first section, takes evenRow and
    // the group below it oddRow. The frames lie under the widgets, as a component paints before
    // its children.
    for (int i = 0; i < panelBox.items.size(); ++i)
    {
        g.setColour (i % 2 == 0 ? evenRow : oddRow);
        g.fillRoundedRectangle (panelBox.items.getReference (i).currentBounds, 8.0f);
    }
}

// Measures the last layout, not the current size, so resized() must have run; before that the
// stored sizes are kept. The height is both insets, 20 in all, plus the height of each row.
void WrenDevSetV010000Panel::updateSize()
{
    if (panelBox.items.isEmpty())
        return;

    float height = 2.0f * inset;

    for (const auto& item : panelBox.items)
        height += item.currentBounds.getHeight() + item.margin.top + item.margin.bottom;

    const auto& last = panelBox.items.getReference (panelBox.items.size() - 1);
    contentHeight = (int) height;
    contentWidth = (int) (last.currentBounds.getWidth() + last.margin.left + last.margin.right);
}
} // namespace WrenDevSetV010000Types
} // namespace Solvane
