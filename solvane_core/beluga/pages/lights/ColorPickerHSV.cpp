/*
 * Holds the choice as hue, saturation and value, and derives the 6-bit colour from them when it is
 * needed. Mouse events reach handle() through the inner field, which turns a position into new
 * values; keys change the values directly. Both paths end in fire(), which refreshes the hex text,
 * repaints and calls onChange. Typed text goes through parseHex(), while setColour() loads a
 * colour without calling back. The areas set in resized() are used for both drawing and hit
 * testing, so the two stay aligned.
 */
#include "ColorPickerHSV.h"

#include <cmath>

namespace Solvane::Beluga
{
namespace
{
    // Rounds to the nearest level and clamps, so a component stays within 0 to 63.
    int channel (double v) { return juce::jlimit (0, 63, (int) std::lround (v)); }

    juce::Colour shown (Color c) { return juce::Colour ((juce::uint8) (c.r * 255 / 63), (juce::uint8) (c.g * 255 / 63), (juce::uint8) (c.b * 255 / 63)); }
} // namespace

ColorPickerHSV::ColorPickerHSV()
{
    addAndMakeVisible (field);
    hexEditor.setJustification (juce::Justification::centred);
    hexEditor.setInputRestrictions (6, "0123456789abcdefABCDEF");
    hexEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFF222222));
    hexEditor.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    hexEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xFF444444));
    hexEditor.onReturnKey = [this] { parseHex(); };
    hexEditor.onFocusLost = [this] { parseHex(); };
    addAndMakeVisible (hexEditor);
    updateHexText();
}

Color ColorPickerHSV::fromHsv (double h, double s, double v)
{
    // Splits the hue into a 60 degree sector and the fraction f inside it. Hue 90 at full
    // saturation and value gives sector 1 and f 0.5, so q is 31.5, rounded to 32, and the result
    // is { 32, 63, 0 }. Hue 360 wraps to sector 0 and gives the same red as 0.
    const double sector = std::floor (h / 60.0);
    int i = (int) std::fmod (sector, 6.0);
    // fmod keeps the sign, so hue -30 gives -1 here and becomes sector 5.
    if (i < 0)
        i += 6;
    const double f = h / 60.0 - sector;
    const double V = v * 63.0;
    const int vv = channel (V);
    const int p = channel ((1.0 - s) * V);
    const int q = channel ((1.0 - f * s) * V);
    const int t = channel ((1.0 - (1.0 - f) * s) * V);

    switch (i)
    {
        case 0: return { vv, t, p };
        case 1: return { q, vv, p };
        case 2: return { p, vv, t };
        case 3: return { p, q, vv };
        case 4: return { t, p, vv };
        default: return { vv, p, q };
    }
}

void ColorPickerHSV::toHsv (Color c, double& h, double& s, double& v)
{
    const double r = c.r / 63.0, g = c.g / 63.0, b = c.b / 63.0;
    const double mx = juce::jmax (r, g, b), mn = juce::jmin (r, g, b), delta = mx - mn;
    v = mx;
    s = mx > 0.0 ? delta / mx : 0.0;

    // A grey has no hue, and delta would be a zero divisor below, so it gets hue 0.
    if (delta <= 0.0)
        h = 0.0;
    else if (r >= mx)
        h = 60.0 * ((g - b) / delta + (g < b ? 6.0 : 0.0));
    else if (g >= mx)
        h = 60.0 * ((b - r) / delta + 2.0);
    else
        h = 60.0 * ((r - g) / delta + 4.0);
}

Color ColorPickerHSV::colour() const { return fromHsv (hue, saturation, value); }

void ColorPickerHSV::setColour (Color c)
{
    toHsv (c, hue, saturation, value);
    updateHexText();
    repaint();
}

void ColorPickerHSV::updateHexText()
{
    const auto c = colour();
    // The digits are the 6-bit levels themselves, so white reads 3F3F3F. The false argument keeps
    // setText from sending a change message.
    hexEditor.setText (juce::String::toHexString (c.r).paddedLeft ('0', 2).toUpperCase()
                           + juce::String::toHexString (c.g).paddedLeft ('0', 2).toUpperCase()
                           + juce::String::toHexString (c.b).paddedLeft ('0', 2).toUpperCase(),
                       false);
}

void ColorPickerHSV::parseHex()
{
    const auto text = hexEditor.getText();

    // Incomplete text is dropped and the current colour's digits come back, without calling
    // onChange.
    if (text.length() < 6)
    {
        updateHexText();
        return;
    }

    // Pairs above 3F are held at 63, so FF2000 becomes { 63, 32, 0 }.
    const auto part = [&text] (int at) { return juce::jmin (63, text.substring (at, at + 2).getHexValue32()); };
    toHsv ({ part (0), part (2), part (4) }, hue, saturation, value);
    updateHexText();
    repaint();

    if (onChange)
        onChange (colour());
}

void ColorPickerHSV::fire()
{
    updateHexText();
    repaint();

    if (onChange)
        onChange (colour());
}

// A drag that starts in the square sets draggingSV, so it goes on changing saturation and value
// after the pointer leaves, with the limits holding it at the edge. mouseUp() clears both flags;
// without that the next click on the hue bar would still move the square's mark.
void ColorPickerHSV::handle (juce::Point<int> point)
{
    if (svArea.contains (point) || draggingSV)
    {
        draggingSV = true;
        // A divisor of 1 stands in while the area has no usable size, which avoids dividing by
        // zero.
        const double w = svArea.getWidth() < 2 ? 1.0 : svArea.getWidth();
        const double h = svArea.getHeight() < 2 ? 1.0 : svArea.getHeight();
        saturation = juce::jlimit (0.0, 1.0, (point.x - svArea.getX()) / w);
        // Screen y grows downwards, so the top edge is value 1 and the bottom edge is 0.
        value = juce::jlimit (0.0, 1.0, 1.0 - (point.y - svArea.getY()) / h);
        fire();
    }
    else if (hueArea.contains (point) || draggingHue)
    {
        draggingHue = true;
        const double h = hueArea.getHeight() < 2 ? 1.0 : hueArea.getHeight();
        hue = juce::jlimit (0.0, 360.0, (point.y - hueArea.getY()) / h * 360.0);
        fire();
    }
}

void ColorPickerHSV::mouseDown (const juce::MouseEvent& e) { handle (e.getPosition()); }
void ColorPickerHSV::mouseDrag (const juce::MouseEvent& e) { handle (e.getPosition()); }

void ColorPickerHSV::mouseUp (const juce::MouseEvent&)
{
    draggingSV = false;
    draggingHue = false;
}

ColorPickerHSV::Field::Field (ColorPickerHSV& owner) : picker (owner)
{
    setWantsKeyboardFocus (true);
}

// The picker's areas are in its own coordinates, so the event is converted before it is passed on.
void ColorPickerHSV::Field::mouseDown (const juce::MouseEvent& e) { picker.mouseDown (e.getEventRelativeTo (&picker)); }
void ColorPickerHSV::Field::mouseDrag (const juce::MouseEvent& e) { picker.mouseDrag (e.getEventRelativeTo (&picker)); }
void ColorPickerHSV::Field::mouseUp (const juce::MouseEvent& e) { picker.mouseUp (e.getEventRelativeTo (&picker)); }

bool ColorPickerHSV::Field::keyPressed (const juce::KeyPress& key)
{
    // A step of one of the 64 levels a channel has.
    constexpr double step = 1.0 / 63.0;
    if (key.isKeyCode (juce::KeyPress::leftKey) || key.isKeyCode (juce::KeyPress::rightKey))
        picker.saturation = juce::jlimit (0.0, 1.0, picker.saturation + (key.isKeyCode (juce::KeyPress::leftKey) ? -step : step));
    else if (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey))
        picker.value = juce::jlimit (0.0, 1.0, picker.value + (key.isKeyCode (juce::KeyPress::downKey) ? -step : step));
    else if (key.isKeyCode (juce::KeyPress::pageUpKey) || key.isKeyCode (juce::KeyPress::pageDownKey))
        picker.hue = juce::jlimit (0.0, 360.0, picker.hue + (key.isKeyCode (juce::KeyPress::pageUpKey) ? -6.0 : 6.0));
    else
        return false;
    picker.fire();
    return true;
}

void ColorPickerHSV::resized()
{
    const auto b = getLocalBounds();
    const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    const int strip = juce::jmin (h, 24);
    // The 26 is the 8 pixel gap plus the 18 pixel hue bar. In 180 by 200 the strip takes 24 and
    // its gap 6, so side is min (154, 170) = 154 and the bar ends exactly at 180.
    int side = juce::jmin (w - 26, h - strip - juce::jmin (h - strip, 6));
    if (side < 2)
        side = 1;

    svArea = { x + juce::jmax ((w - 26 - side) / 2, 0), y, side, side };
    hueArea = { svArea.getRight() + 8, y, 18, side };
    field.setBounds (svArea.getUnion (hueArea).expanded (2).getIntersection (getLocalBounds()));

    const int stripTop = y + h - strip;
    // The text box is centred together with the swatch and its gap, again 26 pixels. A width of
    // 180 gives a 90 pixel box at x 32 and the swatch at 130.
    const int e = w < 80 ? 40 : juce::jmin (w, 130) - 40;
    hexEditor.setBounds (x + juce::jmax ((w - 26 - e) / 2, 0), stripTop + (strip - 22) / 2, e, 22);
    swatchArea = { hexEditor.getRight() + 8, stripTop + (strip - 18) / 2, 18, 18 };
}

void ColorPickerHSV::paint (juce::Graphics& g)
{
    const auto sv = svArea.toFloat();
    const auto pure = juce::Colour::fromHSV ((float) (hue / 360.0), 1.0f, 1.0f, 1.0f);
    // Two layers make the square: white to the pure hue from left to right, then clear to black
    // from top to bottom. The second must be drawn over the first.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white, sv.getX(), sv.getY(), pure, sv.getRight(), sv.getY(), false));
    g.fillRect (sv);
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, sv.getX(), sv.getY(), juce::Colours::black, sv.getX(), sv.getBottom(), false));
    g.fillRect (sv);
    g.setColour (juce::Colour (0xFF444444));
    g.drawRect (svArea, 1);

    const float mx = sv.getX() + (float) saturation * sv.getWidth();
    const float my = sv.getY() + (float) (1.0 - value) * sv.getHeight();
    // A black ring around a white one keeps the mark visible on both light and dark colours.
    g.setColour (juce::Colours::black);
    g.drawEllipse (mx - 5.0f, my - 5.0f, 10.0f, 10.0f, 1.5f);
    g.setColour (juce::Colours::white);
    g.drawEllipse (mx - 4.0f, my - 4.0f, 8.0f, 8.0f, 1.5f);

    const auto hb = hueArea.toFloat();
    juce::ColourGradient bar (juce::Colour::fromHSV (0.0f, 1.0f, 1.0f, 1.0f), hb.getX(), hb.getY(),
                              juce::Colour::fromHSV (1.0f, 1.0f, 1.0f, 1.0f), hb.getX(), hb.getBottom(), false);
    // Both ends of the bar are red, so without these inner stops it would be red all the way down.
    for (int i = 1; i < 6; ++i)
        bar.addColour (i / 6.0, juce::Colour::fromHSV ((float) i / 6.0f, 1.0f, 1.0f, 1.0f));
    g.setGradientFill (bar);
    g.fillRect (hb);
    g.setColour (juce::Colour (0xFF444444));
    g.drawRect (hueArea, 1);

    const float hy = hb.getY() + (float) (hue / 360.0) * hb.getHeight();
    juce::Path marks;
    marks.addTriangle (hb.getX() - 1.0f, hy - 4.0f, hb.getX() - 1.0f, hy + 4.0f, hb.getX() + 4.0f, hy);
    marks.addTriangle (hb.getRight() + 1.0f, hy - 4.0f, hb.getRight() + 1.0f, hy + 4.0f, hb.getRight() - 4.0f, hy);
    g.setColour (juce::Colours::black);
    g.fillPath (marks);

    g.setColour (shown (colour()));
    g.fillEllipse (swatchArea.toFloat());
    g.setColour (juce::Colour (0xFF222222));
    g.drawEllipse (swatchArea.toFloat(), 1.0f);
}
} // namespace Solvane::Beluga
