#pragma once

#include "DeviceLedLayout.h"
#include "beluga/lights/Color.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace Solvane::Beluga
{
/** Paints one frame of a Pattern on a picture of the controller: a click toggles a light between the
    paint colour and off, a drag paints, the right button erases. From the keyboard, the arrows move a
    cursor from light to light and Space or Return toggles the light under it. */
class PatternGrid : public juce::Component
{
public:
    PatternGrid();

    std::function<void()> onEdited;
    std::function<void (int, Color)> onCellPainted;

    Color paintColour { 63, 0, 0 };
    std::array<Color, 101>* frame = nullptr;
    int* rootKey = nullptr;
    bool editable = true;

    juce::Rectangle<int> deviceArea;
    std::array<juce::Rectangle<int>, DeviceLedLayout::numLeds> leds {};

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    void applyAt (const juce::MouseEvent& e, bool isDown);

    /** The LED the keyboard cursor is on. */
    int cursor = 0;

private:
    /** Toggles a light between the paint colour and off, as a click does. */
    void toggle (int led);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternGrid)
};
} // namespace Solvane::Beluga
