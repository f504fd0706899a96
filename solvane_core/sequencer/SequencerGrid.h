#pragma once

#include "SequencerTabBar.h"
#include "PianoRollComponent.h"

namespace Solvane
{
class SequencerPage;

/**
    One sequence's tab: its tab bar above a scrolling piano roll set up for step
    sequencing (one bar per step, one row per MIDI note), and the grid's listener,
    which allows or refuses each mouse edit and sends an allowed one to the
    controller at once. Notes the page adds from controller or file data are not
    reported and send nothing; while the page removes notes for the controller, the
    removals are not sent back either.
*/
class SequencerGrid : public juce::Component,
                      public ferrocast::widgets::PianoGridListener,
                      public juce::ScrollBar::Listener
{
public:
    SequencerGrid (int sequence, SequencerPage& page);
    ~SequencerGrid() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    bool noteAttribute (ferrocast::widgets::PianoNoteAttribute action, int value, ferrocast::widgets::PianoGridNote* note) override;
    bool noteAdded (int row, float start, float length, float velocity, float ratchet,
                    ferrocast::widgets::PianoNoteAttribute attribute) override;
    bool noteRemoved (int row, float start, float length, ferrocast::widgets::PianoNoteAttribute attribute) override;
    bool noteMoved (int oldRow, float oldStart, int newRow, float newStart, float length, float velocity,
                    ferrocast::widgets::PianoNoteAttribute attribute, int ratchet) override;
    bool noteResized (int row, float start, float length, ferrocast::widgets::PianoNoteAttribute attribute) override;
    bool allNotesRemoved() override { return true; }
    bool noteCanBeAdded (ferrocast::widgets::PianoGridNote* note) override;

    void scrollBarMoved (juce::ScrollBar*, double) override {}

    void init();

    /** Scrolls the roll to the tab's notes, its highest note near the top (middle C when it has
        none); a roll not laid out yet scrolls once it is. */
    void showNotes();

    ferrocast::widgets::PianoGrid& getGrid() noexcept { return *roll.grid; }
    SequencerTabBar& getTabBar() noexcept { return *tabBar; }
    int getSequence() const noexcept { return sequence; }

    /** While set, removals are allowed without telling the controller (it asked for them). */
    bool quietRemovals = false;

    static constexpr float insertedNoteLength = 0.9f;

private:
    void send (const juce::MidiMessage& message);
    void sendAttribute (const ferrocast::widgets::PianoGridNote& note);
    void sendAddition (int step, int note, int attribute, int velocity, int ratchet);
    bool extendChain (ferrocast::widgets::PianoGridNote* note, bool fromTieStart);

    /** A note of the row starting on the step of start, other than the one given; null when none. */
    ferrocast::widgets::PianoGridNote* noteOnStep (int row, float start, const ferrocast::widgets::PianoGridNote* other) const;

    void scrollToNotes();

    const int sequence;
    SequencerPage& page;
    ferrocast::widgets::PianoRollComponent roll;
    std::unique_ptr<SequencerTabBar> tabBar;
    bool notesWanted = false; // showNotes came before the roll had a size

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerGrid)
};
} // namespace Solvane
