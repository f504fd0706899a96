/*
 * Builds a caption and a widget for each row of getRows() and carries values between the widgets
 * and the dialog. An edit arrives in a JUCE listener callback, which finds the row by its widget
 * and sends the value through the dialog. A reported value enters through showControllerValue(),
 * which sets the widget without notification so that it is not echoed to the controller. Both
 * paths meet in showType(), which enables or disables the other settings and starts their read.
 * Widgets are found by row index, so their order must stay that of the rows.
 */
#include "ControllerButtonOptionsV010000.h"
#include "ClickToWheelSlider.h"
#include "ControllerButtonDialogV010000.h"
#include "PloverWidgetValues.h"

namespace Solvane
{
namespace
{
    using namespace PloverProtocolV010000;

    // typeCC is the number sent for "CC", which sits at index 1 of its list, so Type needs a
    // conversion in both directions. For Mode the number and the list index are the same.
    constexpr int typeOff = 0, typeCC = 2, modeInc = 2;
    // Room on the left for the widest caption ("Display", "Value 1"), so that four settings share a line in a
    // dialog that fits the smallest main window.
    const juce::FlexItem::Margin widgetMargin (4.0f, 0.0f, 4.0f, (float) ControllerButtonOptionsV010000::captionWidth);

} // namespace

// A row with choices becomes a combo box and uses initialChoice; a row without them becomes a knob
// and uses initialValue. A new row's command must lie between Type and Display, or
// showControllerValue() ignores its reports.
const std::vector<ControllerButtonOptionsV010000::Row>& ControllerButtonOptionsV010000::getRows()
{
    static const std::vector<Row> rows {
        { "Type", "type_combobox", "OFF,CC", "OFF", 0, Type, "Controller Type" },
        { "Channel", "channel_combobox", "CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16",
          "CH 1", 0, Channel, "Controller Channel" },
        { "Param", "param_slider", nullptr, nullptr, 0, Parameter, "Controller Parameter" },
        { "Value 1", "value1_slider", nullptr, nullptr, 0, Value_Min, "Controller Value 1" },
        { "Value 2", "value2_slider", nullptr, nullptr, 127, Value_Max, "Controller Value 2" },
        { "Mode", "mode_combobox", "TOG-ON,TOG-OFF,INC", "TOG-ON", 0, Mode, "Controller Mode" },
        { "Option", "option_slider", nullptr, nullptr, 1, Option, "Controller Option" },
        // A combo box despite its name.
        { "Display", "display_slider", "OFF,ON", "OFF", 0, Display, "Controller Display" },
    };
    return rows;
}

ControllerButtonOptionsV010000::ControllerButtonOptionsV010000 (ControllerButtonDialogV010000* owner, int controlNumber)
    : dialog (owner),
      control (controlNumber)
{
    for (const auto& row : getRows())
    {
        auto* label = labels.add (new juce::Label (row.caption, row.caption));
        juce::Component* widget = nullptr;

        if (row.choices != nullptr)
        {
            auto* combo = new juce::ComboBox (row.name);
            setComboChoices (combo, row.choices, row.initialChoice);
            combo->addListener (this);
            widget = combo;
        }
        else
        {
            auto* slider = new ferrocast::widgets::ClickToWheelSlider (row.name);
            // The range comes before the value because a slider clamps to its current range: with
            // JUCE's default of 0 to 10, the initial 127 of "Value 2" would become 10.
            slider->setRange (0.0, 127.0, 1.0);
            slider->setValue (row.initialValue, juce::dontSendNotification);
            slider->setSliderStyle (juce::Slider::Rotary);
            slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
            if (row.command == Value_Max)
            {
                slider->textFromValueFunction = valueTwoText;
                slider->valueFromTextFunction = valueTwoFromText;
                // The text box was filled before the text functions were set, so it is refreshed
                // here.
                slider->updateText();
            }
            slider->addListener (this);
            widget = slider;
        }

        widgets.add (widget);
        addAndMakeVisible (label);
        // An attached label follows its widget's position and visibility. resized() therefore
        // places the widgets alone, and hiding the Option knob hides its caption too.
        label->attachToComponent (widget, true);

        if (row.command == Option)
            addChildComponent (widget); // shown in the mode "INC" only
        else
            addAndMakeVisible (widget);
    }

    setSize (defaultWidth, defaultHeight);
}

ControllerButtonOptionsV010000::~ControllerButtonOptionsV010000()
{
    // Runs from the back so that the remaining indexes stay valid, deleting each widget together
    // with its label.
    for (int i = widgets.size(); --i >= 0;)
    {
        widgets.remove (i);
        labels.remove (i);
    }
}

void ControllerButtonOptionsV010000::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF605E5F));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 7.0f);
}

void ControllerButtonOptionsV010000::resized()
{
    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::row;
    box.flexWrap = juce::FlexBox::Wrap::wrap;
    box.alignContent = juce::FlexBox::AlignContent::stretch;
    box.alignItems = juce::FlexBox::AlignItems::center;
    box.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    for (auto* widget : widgets)
    {
        // With its margin each widget takes 72 + 102 = 174 across, so four (696) fit in the
        // dialog's width of 720 and the fifth wraps to the second line. The Option knob is laid
        // out even while hidden, so Display does not move when it appears.
        const float height = dynamic_cast<juce::Slider*> (widget) != nullptr ? 62.0f : 20.0f;
        box.items.add (juce::FlexItem (*widget).withWidth ((float) widgetWidth).withHeight (height).withMargin (widgetMargin));
    }

    box.performLayout (getLocalBounds());
}

//==============================================================================
juce::Component* ControllerButtonOptionsV010000::getWidget (int command) const
{
    // Relies on the constructor having added exactly one widget per row, in row order.
    const auto& rows = getRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].command == command)
            return widgets[(int) i];
    return nullptr;
}

juce::ComboBox* ControllerButtonOptionsV010000::getCombo (int command) const
{
    // Gives null both for an unknown command and for a setting shown as a knob. Callers use this,
    // and the same behaviour of getSlider(), to tell the two kinds apart.
    return dynamic_cast<juce::ComboBox*> (getWidget (command));
}

juce::Slider* ControllerButtonOptionsV010000::getSlider (int command) const
{
    return dynamic_cast<juce::Slider*> (getWidget (command));
}

void ControllerButtonOptionsV010000::setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& initial)
{
    PloverWidgetValues::setComboChoices (combo, choices, initial);
}

juce::uint8 ControllerButtonOptionsV010000::convertOutValue (const juce::var& value, const juce::String& choices, const juce::String& values)
{
    return PloverWidgetValues::convertOutValue (value, "combo_stringlist", choices, values);
}

juce::String ControllerButtonOptionsV010000::valueTwoText (double value)
{
    return (int) value == -1 ? juce::String ("OFF") : juce::String ((int) value);
}

double ControllerButtonOptionsV010000::valueTwoFromText (const juce::String& text)
{
    // Other text is read as a number: "64" gives 64, and text that does not start with a number
    // gives 0.
    return text.trim().equalsIgnoreCase ("OFF") ? -1.0 : text.getDoubleValue();
}

juce::int16 ControllerButtonOptionsV010000::getGuiElemMidiValue (PloverProtocolV010000::ControllerMidiCmd command) const
{
    // Handled before the general combo case, which would send the index: choosing "CC" selects
    // index 1 but must send 2.
    if (command == Type)
        return (juce::int16) (getCombo (Type)->getSelectedItemIndex() == 1 ? typeCC : typeOff);

    if (auto* combo = getCombo (command))
        return (juce::int16) combo->getSelectedItemIndex();

    // The knobs move in steps of 1, so the cast drops no fraction.
    if (auto* slider = getSlider (command))
        return (juce::int16) (int) slider->getValue();

    return 0;
}

//==============================================================================
void ControllerButtonOptionsV010000::send (int command, int value)
{
    if (dialog != nullptr)
        dialog->edit (command, value);
}

void ControllerButtonOptionsV010000::comboBoxChanged (juce::ComboBox* combo)
{
    // The new type is sent here before showType() below starts the read, so the controller is told
    // of "CC" before it is asked for the settings that go with it.
    for (const auto& row : getRows())
        if (getWidget (row.command) == combo)
            send (row.command, getGuiElemMidiValue ((ControllerMidiCmd) row.command));

    // The person's "CC" opens the other settings at once, read from the controller as a reported "CC" has them
    // read; "OFF" closes them.
    if (combo == getCombo (Type))
        showType (getGuiElemMidiValue (Type) == typeCC);
}

void ControllerButtonOptionsV010000::showType (bool cc)
{
    // Type itself stays enabled, otherwise "OFF" could not be changed back to "CC".
    for (const auto& row : getRows())
        if (row.command != Type)
            getWidget (row.command)->setEnabled (cc);

    // Each call with "CC" starts a new read, even if the type was "CC" already, and replaces one
    // still running.
    if (cc && dialog != nullptr)
        dialog->startSync();
}

void ControllerButtonOptionsV010000::sliderValueChanged (juce::Slider* slider)
{
    // Knobs have no counterpart to the Type handling in comboBoxChanged(): the edit is sent and
    // nothing else changes.
    for (const auto& row : getRows())
        if (getWidget (row.command) == slider)
            send (row.command, getGuiElemMidiValue ((ControllerMidiCmd) row.command));
}

//==============================================================================
void ControllerButtonOptionsV010000::showControllerValue (int command, int value)
{
    // The commands run without a gap from 0x31 to 0x38, so two comparisons cover them all.
    if (command < Type || command > Display)
        return;

    if (command == Type)
    {
        // Any type other than 2 is shown as "OFF" and disables the other settings.
        const bool cc = value == typeCC;
        getCombo (Type)->setSelectedItemIndex (cc ? 1 : 0, juce::dontSendNotification);
        showType (cc);
        return;
    }

    if (auto* combo = getCombo (command))
    {
        // An index the list lacks leaves the choice as it is.
        if (value < 0 || value >= combo->getNumItems())
            return;

        combo->setSelectedItemIndex (value, juce::dontSendNotification);
        if (command == Mode)
            getWidget (Option)->setVisible (value == modeInc);
        return;
    }

    // A value outside 0 to 127 is clamped by the slider, so a reported 200 shows as 127.
    if (auto* slider = getSlider (command))
        slider->setValue (value, juce::dontSendNotification); // the knob keeps its range
}
} // namespace Solvane
