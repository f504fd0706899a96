#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ferrocast::widgets
{
/** Whether the text typed into a number field names a value. A field left empty, or holding text that is no
    number, names none: the field keeps its value, shows it again and sends nothing, whichever way the typing
    ends (Return, Tab, a click elsewhere). Every number field asks here: the slider's text box
    (ClickToWheelSlider) and the fields typed into on their own. */
class TypedNumber
{
public:
    /** The text names a value when it starts with a number (a sign before it is allowed), or when it is the
        field's own text of what it parsed to (a word a field shows for a value, such as "OFF"). */
    static bool namesValue (const juce::String& typed, double parsed, const std::function<juce::String (double)>& textOf);

    /** The same for a field that knows only plain numbers. */
    static bool isNumber (const juce::String& typed);
};
} // namespace ferrocast::widgets
