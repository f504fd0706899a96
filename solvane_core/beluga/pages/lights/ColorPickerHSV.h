#pragma once

#include "beluga/lights/Color.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Solvane::Beluga
{
/** Chooses a 6-bit light colour by hue, saturation and value, or as typed hex text. Owners load a colour
    with `setColour` (no notification) and learn the user's choices through `onChange`. The colour field (the
    saturation and value square with the hue bar beside it) is a control of its own: a click or Tab gives it the
    keys, Left and Right then change the saturation, Up and Down the value, and Page Up and Page Down the hue. */
class ColorPickerHSV : public juce::Component
{
public:
    ColorPickerHSV();

    std::function<void (Color)> onChange;

    double hue = 0.0;
    double saturation = 0.0;
    double value = 1.0;

    /** The square and the hue bar as the control that takes their clicks and keys; the picker draws them. */
    class Field : public juce::Component
    {
    public:
        explicit Field (ColorPickerHSV& owner);
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&) override;

    private:
        ColorPickerHSV& picker;
    };

    Field field { *this };
    juce::TextEditor hexEditor;
    juce::Rectangle<int> svArea, hueArea, swatchArea;

    /** The colour of the current hue, saturation and value. */
    Color colour() const;

    /** Shows a colour without telling `onChange`. */
    void setColour (Color c);

    static Color fromHsv (double hue, double saturation, double value);
    /** Hue in degrees, saturation and value of a colour; converting back gives the same colour. */
    static void toHsv (Color c, double& hue, double& saturation, double& value);

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void handle (juce::Point<int> point);
    void fire();
    void parseHex();
    void updateHexText();

private:
    bool draggingSV = false;
    bool draggingHue = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorPickerHSV)
};
} // namespace Solvane::Beluga
