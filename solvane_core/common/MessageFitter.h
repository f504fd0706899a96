#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Solvane
{
/**
    Fits a message box's text to a width. JUCE's boxes break lines only at spaces, so a long path
    made one line as wide as itself and the box ran off the screen: every line here is at most
    the width, a word too wide for it (a path) breaks after a '/' where one fits, else anywhere,
    and a word that would take more than maxLinesPerWord lines keeps its start and its end around
    an ellipsis. Line breaks already in the text stay.
*/
class MessageFitter
{
public:
    static juce::String fit (const juce::String& text, const juce::Font& font, float maxWidth, int maxLinesPerWord = 8);

    /** The widest text line of the message boxes, in pixels: the box with its icon and margins stays
        well within 800 pixels. */
    static constexpr float boxTextWidth = 420.0f;
};
} // namespace Solvane
