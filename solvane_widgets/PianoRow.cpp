/*
 * Paints a vertical piano keyboard with the highest note on top. Each paint takes the row count
 * from the grid and walks the rows downward, drawing only those near the clip area. Key sizes come
 * from the component's own fields.
 */
#include "PianoRow.h"
#include "PianoGrid.h"
#include "PianoKeyLayout.h"

namespace ferrocast::widgets
{

PianoRow::PianoRow (PianoGrid* owner)
    : grid (owner)
{
}

PianoRow::~PianoRow() = default;

void PianoRow::resized()
{
    repaint();
}

void PianoRow::paint (juce::Graphics& g)
{
    if (grid == nullptr || keyHeight <= 0.0f)
        return;

    const int numKeys = grid->numRows;
    const int h = (int) keyHeight;
    const int w = (int) keyWidth;
    const float blackLength = blackKeyRatio * keyWidth;
    const auto clip = g.getClipBounds();

    g.setFont (juce::Font (juce::jmin (12.0f, keyHeight * 0.75f)));

    float y = 0.0f;

    // Truncating at each step keeps y whole and in step with h: a keyHeight of 24.5 gives 0, 24,
    // 48.
    for (int i = 0; i < numKeys; ++i, y = std::trunc (y + keyHeight))
    {
        const int top = (int) y;

        // The extra pixel allows for black keys, whose white backing reaches one pixel beyond the
        // row.
        if (top - 1 > clip.getBottom())
            break;

        if (top + h + 1 < clip.getY())
            continue;

        // With 128 rows, the top row is note 127.
        const int note = numKeys - 1 - i;
        const int pitch = PianoKeyLayout::pitchClass (note);

        if (PianoKeyLayout::isBlackKey (note))
        {
            g.setColour (juce::Colours::white);
            g.fillRect (-1, top - 1, w + 2, h + 2);

            g.setColour (juce::Colours::black);
            g.fillRect (0, top, (int) blackLength, h);

            // The border between the two white keys beside the black one.
            const float middle = y + keyHeight / 2.0f;
            g.drawLine (blackLength, middle, keyWidth, middle);
            g.drawLine (keyWidth, y, keyWidth, y + keyHeight);
        }
        else
        {
            g.setColour (juce::Colours::white);
            g.fillRect (0, top, w, h);

            g.setColour (juce::Colours::black);

            // The 3 makes note 60 read C3. E and B have a white key directly above, so they draw
            // that border themselves.
            if (pitch == 0)
                g.drawText (juce::MidiMessage::getMidiNoteName (note, true, true, 3),
                            juce::Rectangle<int> (0, top, w, h), juce::Justification::centredRight, true);
            else if (pitch == 4 || pitch == 11)
                g.drawLine (0.0f, y, keyWidth, y);
        }
    }
}

} // namespace ferrocast::widgets
