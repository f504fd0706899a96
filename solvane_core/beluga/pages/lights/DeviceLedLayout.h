#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Solvane::Beluga
{
/** The geometry of the controller picture shared by the pattern grid, the root-key grid and the thumbnails:
    its 80 LEDs (the top row, the 8 x 8 pads and the side buttons) and the positions they show. */
namespace DeviceLedLayout
{
    constexpr int numLeds = 80;

    /** The frame position (10 x row + column) an LED index shows. */
    int positionForLed (int led);

    /** Fits a picture of aspect 1.95 : 1 into the bounds less an inset on each side, centred. */
    juce::Rectangle<int> fitPicture (juce::Rectangle<int> bounds, int inset);
} // namespace DeviceLedLayout

/** Writes the 80 LED rectangles of a controller picture that fills `area`; nothing when the area is
    less than 1 px wide or high. */
void layoutDeviceLeds (juce::Rectangle<int> area, juce::Rectangle<int>* leds);

/** The LED a keyboard cursor on `from` moves to with an arrow (dx, dy of -1, 0 or 1): the nearest whose centre
    lies that way, the distance across the arrow counting double; `from` itself when none lies that way. */
int ledBeside (const juce::Rectangle<int>* leds, int from, int dx, int dy);

/** What a grid of the controller's lights does with a key: an arrow moves the keyboard cursor to the light beside
    it (the grid repainted), Space or Return acts on the light under it. Whether the key was one of these. */
bool ledCursorKey (const juce::KeyPress& key, const juce::Rectangle<int>* leds, int& cursor, juce::Component& grid,
                   const std::function<void (int led)>& act);

/** A 6-bit light channel widened for the screen: 63 gives 255. */
juce::uint8 widenChannel (int channel);
} // namespace Solvane::Beluga
