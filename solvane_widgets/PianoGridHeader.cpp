/*
 * Draws bar numbers and beat fractions from the grid's numBars and timeDivision, and turns a mouse
 * release into a play position from 0 to 1. Painting also updates barWidth when autoBarWidth is
 * set, whereas mouseUp works from the component's width and xOffset alone.
 */
#include "PianoGridHeader.h"
#include "MidiGrid.h"
#include "PianoGridColours.h"

namespace ferrocast::widgets
{

PianoGridHeader::PianoGridHeader (MidiGrid* owner)
    : grid (owner)
{
    setOpaque (true);
}

PianoGridHeader::~PianoGridHeader() = default;

void PianoGridHeader::paint (juce::Graphics& g)
{
    const int numBars = grid != nullptr ? grid->numBars : 0;
    const int timeDivision = grid != nullptr ? grid->timeDivision : 0;

    if (autoBarWidth && numBars > 0)
        barWidth = (getWidth() + xOffset) / numBars;

    // Integer division drops the fraction: a barWidth of 130 with four steps gives 32, so the
    // label 4/4 starts 3 * 32 - 2 = 94 pixels into its bar.
    const int stepWidth = timeDivision > 0 ? barWidth / timeDivision : 0;

    const auto background = PianoGridColours::find (*this, MidiGrid::headerBackgroundColourId);
    g.fillAll (background);
    g.setColour (background.contrasting (1.0f));
    g.setFont (juce::Font (11.0f));

    if (barWidth <= 0)
        return;

    const auto clip = g.getClipBounds();
    const bool showBeats = timeDivision >= 2 && barWidth >= 80;

    for (int i = 0; i < numBars; ++i)
    {
        const int barX = xOffset + i * barWidth;

        // Bars run left to right, so the first one beyond the clip ends the loop.
        if (barX > clip.getRight())
            break;

        if (barX + barWidth < clip.getX())
            continue;

        g.drawText (juce::String (i + 1), barX + 1, 0, 22, getHeight(), juce::Justification::centredLeft, false);

        // Wide bars also name their beats: 2/4, 3/4 and 4/4 for four steps.
        if (showBeats)
            for (int k = 2; k <= timeDivision; ++k)
                g.drawText (juce::String (k) + "/" + juce::String (timeDivision),
                            barX + (k - 1) * stepWidth - 2, 0, 18, getHeight(),
                            juce::Justification::bottomLeft, false);
    }
}

void PianoGridHeader::mouseUp (const juce::MouseEvent& e)
{
    if (grid == nullptr || grid->listener == nullptr)
        return;

    const int barArea = getWidth() - xOffset;

    if (barArea <= 0)
        return;

    // With a width of 452 and an xOffset of 52, a release at x = 152 gives 100 / 400 = 0.25; one
    // left of xOffset gives 0.
    const float position = juce::jlimit (0.0f, 1.0f, (float) (e.x - xOffset) / (float) barArea);
    grid->notifyListenersOfPlayingPositionChanged (position);
}

} // namespace ferrocast::widgets
