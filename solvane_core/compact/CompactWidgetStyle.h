#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    How a compact settings page builds and treats the widget of one kind of
    parameter: the widget, its JUCE set-up, whether it only shows what the
    controller reports, its value at construction and its default.
*/
struct CompactWidgetStyle
{
    enum class Kind
    {
        slider,
        comboBox, // item texts with a parallel list of MIDI values
        keyboard,  // shows the notes the controller plays; carries no value
        valueLabel // a text the controller reports; "--" until it has
    };

    Kind kind = Kind::slider;
    juce::Slider::SliderStyle sliderStyle = juce::Slider::LinearHorizontal;
    juce::Slider::TextEntryBoxPosition textBox = juce::Slider::NoTextBox;
    bool textBoxReadOnly = false;
    int textBoxWidth = 40, textBoxHeight = 24;
    double minimum = 0.0, maximum = 127.0, interval = 1.0;
    juce::String suffix;
    bool enabled = true;
    bool displayOnly = false; // shows what the controller reports and never writes to it
    double initialValue = 0.0;
    int defaultValue = 0;     // what the defaults put back, and what a tree of defaults holds

    static CompactWidgetStyle slider (juce::Slider::SliderStyle style, double minimum, double maximum, double interval)
    {
        CompactWidgetStyle s;
        s.sliderStyle = style;
        s.minimum = minimum;
        s.maximum = maximum;
        s.interval = interval;
        return s;
    }

    static CompactWidgetStyle comboBox() { CompactWidgetStyle s; s.kind = Kind::comboBox; return s; }
    static CompactWidgetStyle keyboard() { CompactWidgetStyle s; s.kind = Kind::keyboard; s.displayOnly = true; return s; }
    static CompactWidgetStyle valueLabel() { CompactWidgetStyle s; s.kind = Kind::valueLabel; s.displayOnly = true; return s; }

    CompactWidgetStyle withTextBox (juce::Slider::TextEntryBoxPosition position, bool readOnly, int width, int height) const
    {
        auto s = *this;
        s.textBox = position;
        s.textBoxReadOnly = readOnly;
        s.textBoxWidth = width;
        s.textBoxHeight = height;
        return s;
    }

    CompactWidgetStyle withSuffix (const juce::String& text) const { auto s = *this; s.suffix = text; return s; }
    CompactWidgetStyle withValue (int value) const { auto s = *this; s.initialValue = value; s.defaultValue = value; return s; }

    /** Disabled and never written: it shows what the controller reports. */
    CompactWidgetStyle asDisplay() const { auto s = *this; s.enabled = false; s.displayOnly = true; return s; }

    /** Disabled for the person, yet its value is written to the controller. */
    CompactWidgetStyle asLocked() const { auto s = *this; s.enabled = false; return s; }
};
} // namespace Solvane
