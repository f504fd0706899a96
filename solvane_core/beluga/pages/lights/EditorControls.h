#pragma once

#include "beluga/lights/Time.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Solvane::Beluga::EditorControls
{
/** The grey of every editor label and toggle text. */
constexpr juce::uint32 textGrey = 0xFFBDBDBD;

/** A label in the editors' look: grey, plain, 11 px; shown on the parent. */
void initLabel (juce::Component& parent, juce::Label& label, const juce::String& text);

/** A toggle in the editors' look; a click hands its new state to `onToggle`. */
void initToggle (juce::Component& parent, juce::ToggleButton& button, const juce::String& text, bool state,
                 std::function<void (bool)> onToggle);

/** A combo box of the given items (ids from 1), white on dark; `selectedId` is set without a notification,
    so a stored value without an item leaves the box empty. */
void initCombo (juce::Component& parent, juce::ComboBox& box, const juce::StringArray& items, int selectedId,
                std::function<void (int)> onSelect);

/** A linear horizontal slider with an editable text box on its right, set without a notification. */
void initSlider (juce::Component& parent, juce::Slider& slider, double minimum, double maximum, double interval,
                 double value, juce::uint32 trackColour, int textBoxWidth, std::function<void (double)> onChange);

/** The step name shown for a slider value: truncated and clamped to the ten steps. */
juce::String stepText (double value);

/** The index of a typed step name (trimmed, any case), or -1 when it names no step. */
int stepFromText (const juce::String& text);

/** "100%" for 1.0; halves round away from zero. */
juce::String gateText (double value);

/** The text up to the first "%" as a percentage, limited to 0.01 .. 4.0. */
double gateFromText (const juce::String& text);

/** A duration slider over the ten steps of a Time. Building it leaves the Time as it is: a free time shows
    as its milliseconds until the user moves the slider, which makes the time tempo-synced. */
void initDurationSlider (juce::Component& parent, juce::Slider& slider, Time& time, std::function<void()> onChange = {});

/** A gate slider (0.01 .. 4.0, shown as a percentage) writing `gate`. */
void initGateSlider (juce::Component& parent, juce::Slider& slider, double& gate);

/** Lays a label and its control side by side in a row: the label takes at most `labelWidth`. */
void placeRow (juce::Rectangle<int> row, juce::Component& label, juce::Component& control, int labelWidth);
} // namespace Solvane::Beluga::EditorControls
