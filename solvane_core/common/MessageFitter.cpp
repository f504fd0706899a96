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

    /** Its start and its end around an ellipsis, within so many lines. A path keeps its file's name, what
        tells one file from another, and loses folders from its middle, never part of one. */
    juce::String shorten (const juce::String& word, const juce::Font& font, float maxWidth, int lines)
    {
        // Each line may end short of the width where it breaks after a '/'.
        const auto budget = (maxWidth * 0.8f) * (float) lines - font.getStringWidthFloat (ellipsis);
        const auto endOfLastEnd = [&] (float width)
        {
            int low = 0, high = word.length() - 1;
            while (low < high)
            {
                const auto middle = (low + high + 1) / 2;
                if (font.getStringWidthFloat (word.substring (word.length() - middle)) <= width)
                    low = middle;
                else
                    high = middle - 1;
            }
            return low;
        };

        const auto slash = word.lastIndexOfChar ('/');
        auto tail = slash > 0 ? word.length() - slash : 0;
        if (tail == 0 || font.getStringWidthFloat (word.substring (slash)) > budget - maxWidth)
            tail = endOfLastEnd (budget / 2.0f);

        auto head = fittingLength (word, font, budget - font.getStringWidthFloat (word.substring (word.length() - tail)));
        head = juce::jmin (head, word.length() - tail);
        if (const auto lastSlash = word.substring (0, head).lastIndexOfChar ('/'); lastSlash > 0)
            head = lastSlash + 1;

        return word.substring (0, head) + ellipsis + word.substring (word.length() - tail);
    }

    /** The paragraph's words, split at spaces, except that a quoted path is one word with its spaces
        (and what follows its closing quote, up to the next space): its folders' names may hold spaces,
        and a path breaks only after a '/'. */
    juce::StringArray wordsOf (const juce::String& paragraph)
    {
        juce::StringArray words;
        juce::String word;
        for (int i = 0; i < paragraph.length(); ++i)
        {
            const auto c = paragraph[i];
            if (c == '"' && paragraph[i + 1] == '/')
            {
                const auto close = paragraph.indexOfChar (i + 1, '"');
                if (close > i)
                {
                    word << paragraph.substring (i, close + 1);
                    i = close;
                    continue;
                }
            }
            if (c == ' ')
            {
                if (word.isNotEmpty())
                    words.add (word);
                word.clear();
                continue;
            }
            word << juce::String::charToString (c);
        }
        if (word.isNotEmpty())
            words.add (word);
        return words;
    }
} // namespace

juce::String MessageFitter::fit (const juce::String& text, const juce::Font& font, float maxWidth, int maxLinesPerWord)
{
    juce::StringArray paragraphs;
    paragraphs.addTokens (text, "\n", {});

    juce::StringArray out;
    for (const auto& paragraph : paragraphs)
    {
        const auto words = wordsOf (paragraph);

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
