#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace Solvane
{
/**
    The help on the grid's mouse gestures, right of a sequence's controls. Where its
    width holds the whole help it shows it in full; where not, it shows each gesture
    in short, and the full text as its tooltip. Only whole lines are drawn: a column
    that does not fit is left out, never cut.
*/
class SequencerGestureHelp : public juce::Component,
                             public juce::SettableTooltipClient
{
public:
    /** withRatchet: the controller has ratchets, so their gesture is shown. */
    explicit SequencerGestureHelp (bool withRatchet);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** One line as laid out for the current width: its text, box and font height. */
    struct Line
    {
        juce::String text;
        juce::Rectangle<int> box;
        float fontHeight;
    };

    const std::vector<Line>& getLines() const noexcept { return lines; }

    /** Whether the short form is shown (the full text is then the tooltip). */
    bool isShortened() const noexcept { return shortened; }

    /** Whether every gesture has its line at the current width. */
    bool isComplete() const noexcept { return lines.size() == entries.size(); }

    /** The width the full help needs, and the narrowest that holds all of the short one. */
    int getFullWidth() const noexcept { return fullWidth; }
    int getShortWidth() const;

    static juce::Font fontOf (float height);

    static constexpr float fullFontHeight = 14.0f;
    static constexpr float shortFontHeight = 12.0f;

private:
    struct Entry
    {
        const char* text;
        const char* shortText;
        int x, y; // the full help's place
    };

    void layOut();

    std::vector<Entry> entries;
    std::vector<Line> lines;
    int fullWidth = 0;
    bool shortened = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerGestureHelp)
};
} // namespace Solvane
