#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Solvane
{
/**
    Fits a message box's text to a width. JUCE's boxes break lines only at spaces, so a long path
    made one line as wide as itself and the box ran off the screen: every line here is at most
    the width, a word too wide for it (a path) breaks after a '/' where one fits, else anywhere,
    and a word that would take more than maxLinesPerWord lines loses its middle to an ellipsis,
    a path whole folders of it, keeping its start and its file's name. A quoted path is one word,
    spaces in its folders' names and all. Line breaks already in the text stay; the box shows
    these lines as they are, without wrapping them again.
*/
class MessageFitter
{
public:
    static juce::String fit (const juce::String& text, const juce::Font& font, float maxWidth, int maxLinesPerWord = 6);

    /** The widest text line of the message boxes, in pixels: the box with its icon and margins stays
        well within 800 pixels. */
    static constexpr float boxTextWidth = 420.0f;
};
} // namespace Solvane
