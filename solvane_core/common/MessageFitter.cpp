#include "MessageFitter.h"

namespace Solvane
{
namespace
{
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));

    /** The longest start of the text no wider than the width (one character at least). */
    int fittingLength (const juce::String& text, const juce::Font& font, float maxWidth)
    {
        // Widths grow with the length: halving finds it in a few measures, even for a path of thousands.
        int low = 1, high = text.length();
        while (low < high)
        {
            const auto middle = (low + high + 1) / 2;
            if (font.getStringWidthFloat (text.substring (0, middle)) <= maxWidth)
                low = middle;
            else
                high = middle - 1;
        }
        return juce::jmax (1, low);
    }

    /** A word wider than the width in pieces that each fit: after the last '/' that fits, else where it must. */
    juce::StringArray breakWord (juce::String word, const juce::Font& font, float maxWidth)
    {
        juce::StringArray pieces;
        while (font.getStringWidthFloat (word) > maxWidth)
        {
            auto length = fittingLength (word, font, maxWidth);
            const auto slash = word.substring (0, length).lastIndexOfChar ('/');
            if (slash > 0)
                length = slash + 1;
            pieces.add (word.substring (0, length));
            word = word.substring (length);
        }
        pieces.add (word);
        return pieces;
    }

    /** Its start and its end around an ellipsis, within so many lines. */
    juce::String shorten (const juce::String& word, const juce::Font& font, float maxWidth, int lines)
    {
        const auto half = (maxWidth * (float) lines - font.getStringWidthFloat (ellipsis)) / 2.0f - maxWidth * 0.1f;
        const auto head = fittingLength (word, font, half);
        int low = 0, high = word.length() - head;
        while (low < high)
        {
            const auto middle = (low + high + 1) / 2;
            if (font.getStringWidthFloat (word.substring (word.length() - middle)) <= half)
                low = middle;
            else
                high = middle - 1;
        }
        const auto tail = low;
        return word.substring (0, head) + ellipsis + word.substring (word.length() - tail);
    }
} // namespace

juce::String MessageFitter::fit (const juce::String& text, const juce::Font& font, float maxWidth, int maxLinesPerWord)
{
    juce::StringArray paragraphs;
    paragraphs.addTokens (text, "\n", {});

    juce::StringArray out;
    for (const auto& paragraph : paragraphs)
    {
        juce::StringArray words;
        words.addTokens (paragraph, " ", {});

        juce::String line;
        for (auto word : words)
        {
            if (font.getStringWidthFloat (word) > maxWidth * (float) maxLinesPerWord)
                word = shorten (word, font, maxWidth, maxLinesPerWord);

            const auto joined = line.isEmpty() ? word : line + " " + word;
            if (font.getStringWidthFloat (joined) <= maxWidth)
            {
                line = joined;
                continue;
            }

            if (line.isNotEmpty())
                out.add (line);

            auto pieces = breakWord (word, font, maxWidth);
            line = pieces[pieces.size() - 1];
            pieces.remove (pieces.size() - 1);
            out.addArray (pieces);
        }
        out.add (line);
    }
    return out.joinIntoString ("\n");
}
} // namespace Solvane
