/*
 * Lays out and draws the list of mouse gestures in one of two forms. The constructor picks the
 * entries and works out the width the full form needs; after that a resize rebuilds the lines, and
 * painting just draws what the last layout left. Until the first resize there are no lines to
 * draw.
 */
#include "SequencerGestureHelp.h"

namespace Solvane
{
namespace
{
    constexpr int fullBoxWidth = 200;
    constexpr int lineHeight = 14;
    constexpr int shortRows = 4;
    constexpr int shortTop = 2;
    constexpr int columnGap = 12;
} // namespace

SequencerGestureHelp::SequencerGestureHelp (bool withRatchet)
{
    // The numbers are x and y in the full form; the short form ignores them and places entries by
    // their order here, four to a column.
    static const Entry all[] = {
        { "SELECT/DRAG: Shift + Left Click", "DRAG: Shift+Left", 0, 12 },
        { "INSERT: Ctrl/Command + Left Click", "INSERT: Ctrl+Left", 0, 26 },
        { "DELETE: Right Click", "DELETE: Right", 0, 40 },
        { "LEGATO: Shift + Right Click", "LEGATO: Shift+Right", 200, 26 },
        { "TIE: Ctrl/Command + Right Click", "TIE: Ctrl+Right", 200, 40 },
        { "VELOCITY: Alt/Option + Left Click", "VELOCITY: Alt+Left", 400, 26 },
        { "RATCHET: Alt/Option + Right Click", "RATCHET: Alt+Right", 400, 40 },
    };

    // The ratchet entry is recognised by how its full text begins, so rewording that text would
    // break the filter.
    for (const auto& entry : all)
        if (withRatchet || ! juce::String (entry.text).startsWith ("RATCHET"))
            entries.push_back (entry);

    // The right edge of the furthest box: 400 + 200 = 600, with or without the ratchet entry, as
    // VELOCITY stands in the same column.
    for (const auto& entry : entries)
        fullWidth = juce::jmax (fullWidth, entry.x + fullBoxWidth);

    // The component itself must receive the mouse, or its tooltip would not appear.
    setInterceptsMouseClicks (true, false);
}

juce::Font SequencerGestureHelp::fontOf (float height)
{
    return juce::Font ("Myriad Pro", "Light", height);
}

int SequencerGestureHelp::getShortWidth() const
{
    const auto font = fontOf (shortFontHeight);
    int column = 0;
    for (const auto& entry : entries)
        column = juce::jmax (column, (int) std::ceil (font.getStringWidthFloat (entry.shortText)));

    // Division rounded up: 7 entries give (7 + 3) / 4 = 2 columns, and so do 6.
    const int columns = ((int) entries.size() + shortRows - 1) / shortRows;
    return columns * column + (columns - 1) * columnGap;
}

void SequencerGestureHelp::layOut()
{
    lines.clear();
    shortened = getWidth() < fullWidth;

    if (! shortened)
    {
        for (const auto& entry : entries)
            lines.push_back ({ entry.text, { entry.x, entry.y, fullBoxWidth, lineHeight }, fullFontHeight });

        // Clears the tooltip a narrower layout may have left.
        setTooltip ({});
        return;
    }

    // Four short lines a column, as many whole columns as the width holds.
    const auto font = fontOf (shortFontHeight);
    int columnWidth = 0;
    for (const auto& entry : entries)
        columnWidth = juce::jmax (columnWidth, (int) std::ceil (font.getStringWidthFloat (entry.shortText)));

    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Entry 5 falls in column 1, row 1, so its y is 2 + 14 = 16.
        const int column = (int) i / shortRows;
        const int x = column * (columnWidth + columnGap);
        // Later entries lie in this column or further right, so none of them could fit either.
        if (x + columnWidth > getWidth())
            break;

        lines.push_back ({ entries[i].shortText, { x, shortTop + ((int) i % shortRows) * lineHeight, columnWidth, lineHeight },
                           shortFontHeight });
    }

    juce::StringArray full;
    for (const auto& entry : entries)
        full.add (entry.text);
    setTooltip (full.joinIntoString ("\n"));
}

void SequencerGestureHelp::resized()
{
    layOut();
    repaint();
}

void SequencerGestureHelp::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);

    // A full line keeps its 200-pixel box: a face wider than the one the boxes were drawn for
    // squeezes its text a little rather than cutting it.
    for (const auto& line : lines)
    {
        g.setFont (fontOf (line.fontHeight));
        g.drawFittedText (line.text, line.box, juce::Justification::centredLeft, 1, 0.75f);
    }
}
} // namespace Solvane
