/*
 * Sets up the labels, toggles, combo boxes and sliders of editor bodies and converts step and gate
 * values to and from their text. The init functions give a control its starting state without
 * notification and add it to the parent, which doesn't take ownership. Later user changes reach
 * the supplied callback. The duration and gate sliders build on initSlider and write straight into
 * the caller's variables.
 */
#include "EditorControls.h"

#include <cmath>

namespace Solvane::Beluga::EditorControls
{
void initLabel (juce::Component& parent, juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colour (textGrey));
    label.setFont (juce::Font (11.0f, juce::Font::plain));
    label.setJustificationType (juce::Justification::centredLeft);
    parent.addAndMakeVisible (label);
}

void initToggle (juce::Component& parent, juce::ToggleButton& button, const juce::String& text, bool state,
                 std::function<void (bool)> onToggle)
{
    button.setButtonText (text);
    button.setColour (juce::ToggleButton::textColourId, juce::Colour (textGrey));
    button.setToggleState (state, juce::dontSendNotification);
    button.onClick = [&button, onToggle = std::move (onToggle)] {
        if (onToggle)
            onToggle (button.getToggleState());
    };
    parent.addAndMakeVisible (button);
}

void initCombo (juce::Component& parent, juce::ComboBox& box, const juce::StringArray& items, int selectedId,
                std::function<void (int)> onSelect)
{
    // Item ids start at 1 because a JUCE combo box uses 0 for no selection, so callbacks receive
    // the list index plus one.
    for (int i = 0; i < items.size(); ++i)
        box.addItem (items[i], i + 1);

    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF333333));
    // An id outside the list leaves the box without a selection instead of naming a missing item.
    box.setSelectedId (selectedId >= 1 && selectedId <= items.size() ? selectedId : 0, juce::dontSendNotification);
    box.onChange = [&box, onSelect = std::move (onSelect)] {
        if (onSelect != nullptr && box.getSelectedId() != 0)
            onSelect (box.getSelectedId());
    };
    parent.addAndMakeVisible (box);
}

void initSlider (juce::Component& parent, juce::Slider& slider, double minimum, double maximum, double interval,
                 double value, juce::uint32 trackColour, int textBoxWidth, std::function<void (double)> onChange)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, textBoxWidth, 16);
    slider.setTextBoxIsEditable (true);
    // The range has to be set before the value, since the slider limits a value to the range it
    // has at that time.
    slider.setRange (minimum, maximum, interval);
    slider.setColour (juce::Slider::trackColourId, juce::Colour (trackColour));
    slider.setValue (value, juce::dontSendNotification);
    slider.onValueChange = [&slider, onChange = std::move (onChange)] {
        if (onChange)
            onChange (slider.getValue());
    };
    parent.addAndMakeVisible (slider);
}

juce::String stepText (double value)
{
    // The fraction is dropped and the index held to 0 to 9, so any slider value finds an entry in
    // the name table.
    return Length::stepName[juce::jlimit (0, 9, (int) value)];
}

int stepFromText (const juce::String& text)
{
    const auto typed = text.trim();

    for (int i = 0; i < 10; ++i)
        if (typed.equalsIgnoreCase (Length::stepName[i]))
            return i;

    // -1 can't be a step, so callers can tell unknown text from step 0.
    return -1;
}

juce::String gateText (double value)
{
    return juce::String ((long long) std::llround (value * 100.0)) + "%";
}

double gateFromText (const juce::String& text)
{
    // "150%" and "150" both give 1.5. Text without a number reads as 0 and becomes the minimum
    // 0.01, and "500%" is held to 4.0.
    return juce::jlimit (0.01, 4.0, text.upToFirstOccurrenceOf ("%", false, false).trim().getDoubleValue() / 100.0);
}

// Binds the slider to the caller's time, which is captured by reference and must outlive the
// slider's callbacks. While mode is false the box shows the free time in ms, and picking or typing
// a step sets mode.
void initDurationSlider (juce::Component& parent, juce::Slider& slider, Time& time, std::function<void()> onChange)
{
    // The texts are set before the value so that the box never shows a plain number.
    slider.textFromValueFunction = [&time, &slider] (double value) {
        // A free time is shown as it runs until the user picks a step.
        if (! time.mode && juce::approximatelyEqual (value, slider.getValue()))
            return juce::String (time.free) + " ms";
        return stepText (value);
    };
    slider.valueFromTextFunction = [&time] (const juce::String& text) {
        const auto step = stepFromText (text);
        // Unknown text falls back to the stored step and leaves mode alone, so a typing mistake
        // doesn't turn a free time into a step.
        if (step < 0)
            return (double) time.step;
        time.mode = true; // a typed step name is a choice even when it names the stored step
        return (double) step;
    };
    // The starting value is set without notification, so merely opening an editor on a free time
    // doesn't switch its mode.
    initSlider (parent, slider, 0.0, 9.0, 1.0, (double) juce::jlimit (0, 9, time.step), 0xFFFF7A1A, 48,
                [&time, &slider, onChange = std::move (onChange)] (double value) {
                    time.mode = true;
                    if (const auto step = (int) value; step >= 0 && step <= 9)
                        time.step = step;
                    // The text function reads mode, so text formed before mode was set could still
                    // show ms; it is built again now that mode and step are stored.
                    slider.updateText();
                    if (onChange)
                        onChange();
                });
    // Setting a value the slider already holds doesn't refresh its text, so this makes the box use
    // the text function from the start.
    slider.updateText();
}

void initGateSlider (juce::Component& parent, juce::Slider& slider, double& gate)
{
    slider.textFromValueFunction = [] (double value) { return gateText (value); };
    slider.valueFromTextFunction = [] (const juce::String& text) { return gateFromText (text); };
    // The range equals the limits in gateFromText, 1 % to 400 % in steps of 1 %. The gate is
    // captured by reference, must outlive the slider and is written only when the slider's value
    // changes.
    initSlider (parent, slider, 0.01, 4.0, 0.01, gate, 0xFF1AA3FF, 48, [&gate] (double value) { gate = value; });
    slider.updateText();
}

void placeRow (juce::Rectangle<int> row, juce::Component& label, juce::Component& control, int labelWidth)
{
    // removeFromLeft also shrinks the row, so the control gets the rest: a 100 px row with a 60 px
    // label leaves 40. In a row narrower than the label the control's width is zero.
    label.setBounds (row.removeFromLeft (juce::jmin (labelWidth, row.getWidth())));
    control.setBounds (row);
}
} // namespace Solvane::Beluga::EditorControls
