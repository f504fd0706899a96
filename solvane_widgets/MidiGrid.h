#pragma once

#include "MidiGridItem.h"
#include "MidiGridListener.h"
#include "MidiGridSelectedItems.h"
#include "PianoGridHeader.h"
#include "PianoGridIndicator.h"

namespace ferrocast::widgets
{

/** The generic part of the piano roll: items laid out in bars of a fixed pixel width, bar
    lines, a bar ruler, a play-position line and a lasso selection.

    Positions are in steps: a bar holds timeDivision steps and is barWidth pixels wide, and
    bar 1 begins xOffset pixels from the left edge (room for a key column).
*/
class MidiGrid : public juce::Component,
                 public juce::LassoSource<MidiGridItem*>
{
public:
    /** Colours of the whole piano roll; the application's look and feel gives them values. */
    enum ColourIds : int
    {
        blackKeyRowColourId      = (int) 0x99002001u,
        blackKeyRowLineColourId  = (int) 0x99002002u,
        whiteKeyRowColourId      = (int) 0x99002003u,
        whiteKeyRowLineColourId  = (int) 0x99002004u,
        barLineColourId          = (int) 0x99002005u,
        headerBackgroundColourId = (int) 0x99002006u,
        indicatorColourId        = (int) 0x99002007u,
        noteColourId             = (int) 0x99002008u,
        legatoNoteColourId       = (int) 0x99002009u,
        tiedNoteColourId         = (int) 0x9900200Au,
        noteOutlineColourId      = (int) 0x9900200Bu,
        barNumberColourId        = (int) 0x9900200Cu
    };
    // The identifiers lie above INT_MAX; JUCE takes colour identifiers as int, so they are
    // stored as the int values JUCE will see.

    static constexpr int headerHeight = 12;
    static constexpr int indicatorWidth = 2;

    MidiGrid();
    ~MidiGrid() override;

    //==============================================================================
    /** Sets the bar count and widens the grid to numBars x barWidth + xOffset. */
    void setNumBars (int newNumBars);
    void setBarWidth (int newBarWidth);
    /** Resizes the grid to its bars with the current values; the height stays. */
    void updateSize();

    void setTimeDivision (int stepsPerBar) noexcept         { timeDivision = stepsPerBar; }
    int getTimeDivision() const noexcept                    { return timeDivision; }
    void setSnapQuantize (int snapUnitsPerBar) noexcept     { snapQuantize = snapUnitsPerBar; }
    int getSnapQuantize() const noexcept                    { return snapQuantize; }

    /** Number of steps a note may start on (numBars x timeDivision). */
    int getNumSteps() const noexcept                        { return numBars * timeDivision; }

    void setHeaderXOffset (int x);
    void setHeaderVisible (bool shouldBeVisible);
    void showIndicator (bool shouldBeVisible);

    /** Places the play-position line; the position is a fraction of the bar area, so 0 is the
        start of bar 1 and 1 the end of the last bar. */
    void setIndicatorPosition (float position);
    float getIndicatorPosition() const noexcept             { return indicatorPosition; }

    /** The index of the first bar that begins beyond the grid's width, or numBars. */
    int getVisibleBars() const;

    void selectNote (MidiGridItem* item, bool deselectOthers);
    void clearNotesSelection();

    static bool isAddOrResizeEvent (const juce::MouseEvent& e) noexcept;
    static bool isLassoEvent (const juce::MouseEvent& e) noexcept;

    void notifyListenersOfTimeSignatureChange();
    void notifyListenersOfPlayingPositionChanged (float position);

    //==============================================================================
    void findLassoItemsInArea (juce::Array<MidiGridItem*>& results, const juce::Rectangle<int>& area) override;
    juce::SelectedItemSet<MidiGridItem*>& getLassoSelection() override;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Draws the bar and step lines from y = top down to the bottom edge. */
    void paintBarLines (juce::Graphics& g, float top);

    //==============================================================================
    std::unique_ptr<PianoGridHeader> header;
    juce::OwnedArray<MidiGridItem> items;
    int timeDivision = 4;
    int snapQuantize = 1;
    int numBars = 1;
    int barWidth = 12;
    bool subdivisionLines = false;
    int xOffset = 0;
    std::unique_ptr<PianoGridIndicator> indicator;
    MidiGridSelectedItems selection;
    std::unique_ptr<juce::LassoComponent<MidiGridItem*>> lasso;
    MidiGridListener* listener = nullptr;

protected:
    /** Deselects everything and deletes all items. */
    void deleteAllItems();

private:
    void placeIndicator();

    float indicatorPosition = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiGrid)
};

} // namespace ferrocast::widgets
