#pragma once

#include "SequencerGrid.h"
#include "SequencerModel.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "ScopedTooltipWindow.h"

#include <array>
#include <functional>

namespace Solvane
{
/**
    The "Sequencer" page of a step-sequencer controller: eight tabs, one grid and
    tab bar per sequence. The rest of the editor writes controller and file data
    into the grids and controls through it, reads the controls for a transfer, and
    keeps sequences in the device value tree and in sequence files.
*/
class SequencerPage : public juce::Component,
                      private juce::ChangeListener
{
public:
    SequencerPage (AppEnvironment* environment, Device* device, const SequencerModel& model);
    ~SequencerPage() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Empties all eight grids; none is known any more. */
    void init();

    /** Empties one grid, which is no longer known (a fetch refills it). */
    void forgetSequence (int seq);

    /** Whether every value of a sequence's tab (its Length, Swing, Gate and notes) is known: read from the
        controller, loaded from a file and written to it, or set by the person (File > New sets them all). Only
        such a sequence is saved as known and written by a load. The device's values origin keeps it, value by
        value, under the keys partKey() names. */
    bool isSequenceKnown (int seq) const;
    /** Every value of the sequence known, as a loaded file leaves it, or none. */
    void setSequenceKnown (int seq, bool known);

    /** Whether the value of one control code (length, swing, gate) of a sequence's tab is known. */
    bool isValueKnown (int seq, int code) const;

    /** The person set a control of the sequence's tab (typed, turned or chosen): its value is theirs, known. */
    void valueSet (int seq, int code);

    /** The key in the values origin of a sequence's control code ("Seq1/" and its row's id), or of its notes
        (code 0: "Seq1/notes"). */
    juce::String partKey (int seq, int code) const;

    /** The record the sequences' values are kept in: the device's, or the page's own without a device. */
    ValuesOrigin& getValuesOrigin() const noexcept { return *origin; }

    /** A fetch or sync has read the whole sequence: it is known, and its grid scrolls to its notes. */
    void sequenceRead (int seq);

    SequencerGrid& getSequence (int seq) { return *grids[juce::jlimit (0, numSequences - 1, seq)]; }
    ferrocast::widgets::PianoGrid& getGrid (int seq) { return getSequence (seq).getGrid(); }
    juce::TabbedComponent& getTabs() noexcept { return tabs; }
    const SequencerModel& getModel() const noexcept { return model; }
    Device* getDevice() const noexcept { return device; }
    AppEnvironment* getEnvironment() const noexcept { return environment; }

    //==============================================================================
    /** Adds a note from controller or file data: nothing is sent; the grid's limits may refuse it. */
    bool addNote (int seq, int row, float start, int ratchet, float length, float velocity, ferrocast::widgets::PianoNoteAttribute);

    /** A note the controller added on its own (it sends only its step and number); nothing is sent back. */
    void addControllerNote (int seq, int step, int note);

    /** Removes, for the controller, the last note on the row covering the position; nothing is sent back. */
    void removeNote (int seq, int row, float start);

    /** Removes, for the controller, every note starting on the step; nothing is sent back. */
    void removeNotesAt (int seq, int step);

    /** Brings a step into view; a step past the sequence's end (its length) shows the first step. */
    void showAtBeat (int seq, int step);

    /** Gives the notes of seq the lengths its Gate draws them with (tied notes a whole step). */
    void relengthNotes (int seq);

    /** The widget of a control code (length, swing, gate) in the tab bar of seq; null when none. */
    juce::Component* findElement (int code, int seq);

    /** Applies a number from the controller to a control. */
    void updateGuiElement (int code, const juce::var& value, int seq, juce::NotificationType notification);

    /** Applies a stored value (slider number or choice text) to a control. */
    /** False when the control has no such value to show (a combo box without that item): it keeps its own. */
    bool setComponentByValue (int seq, int code, const juce::var& value);

    /** A slider's value, a combo box's selected text (empty when none). */
    juce::var getCurrentValue (int code, int seq);

    /** The Gate choice as a percentage; "RAND" and no choice give 0. */
    int gatePercent (int seq);

    /** The length of a note that is not tied over: the gate fraction, or when none is known the default 80 %, RAND 0.9. */
    float noteLengthFor (int seq);

    //==============================================================================
    /** Fills a written step record: notes 0-7, velocities 8-15, attributes 16-23, ratchet at 24. */
    void fillStepRecord (int seq, int step, unsigned char (&record)[25]);

    /** Applies a step record from the controller: sequence, step, ratchet, then n notes, velocities, attributes. */
    void applyStepRecord (const unsigned char* data, int length);

    //==============================================================================
    /** Writes the eight sequences into the device tree's children ("Seq1" to "Seq8"). */
    void writeSequences (juce::ValueTree& tree, bool defaults);

    /** Reads every sequence child found by its "name" into its tab (the model says what becomes of a tab
        without one); returns the notes the grids refused. */
    int readSequences (const juce::ValueTree& tree);

    /** The notes of a file that a tab could not take, counted by why. */
    struct LeftOut
    {
        int notANote = 0;     // no list of a note's values
        int row = 0;          // a row outside 0 to 127
        int step = 0;         // not on one of the steps
        int value = 0;        // a velocity, kind or ratchet the controller has no place for
        int samePitch = 0;    // a second note of one pitch on a step
        int stepFull = 0;     // over the notes a step holds
        int sequenceFull = 0; // over the notes a sequence holds

        int total() const noexcept { return notANote + row + step + value + samePitch + stepFull + sequenceFull; }

        /** Each reason with its count, in the person's words ("2 on a row outside 0 to 127, ..."). */
        juce::String describe (int maxNotesPerSequence) const;

        /** The file's settings the tab could not show, which kept (and sent) its own: one sentence each. */
        juce::StringArray keptSettings;
    };

    /** One sequence from a tree of its properties (a "Seq" child or a sequence file); returns the notes refused. */
    int readSequence (int seq, const juce::ValueTree& sequenceTree);
    int readSequence (int seq, const juce::ValueTree& sequenceTree, LeftOut& leftOut);

    /** The tree of one sequence's properties, as in the device tree. */
    juce::ValueTree makeSequenceTree (int seq, const juce::Identifier& type);

    /** A default sequence child: the rows' defaults, no notes. */
    juce::ValueTree makeDefaultSequenceTree (const juce::String& name);

    //==============================================================================
    /** The tree of a sequence file's bytes; invalid, with the reason, for anything that is no sequence file. */
    static juce::ValueTree parseSequenceFile (const void* data, size_t size, juce::String& error);

    void exportSequence (int seq);
    void importSequence (int seq);

    /** Fetches one sequence from the controller (models that fetch one at a time); the implementation runs it. */
    void fetchSequence (int seq);
    std::function<void (int seq)> onFetchSequence;

    /** The device is ready again (the hub enables the pages): a fetch the shown page wanted while
        the device was busy, such as during a sync, is made now. */
    void deviceReadyAgain();

    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** Writes one sequence to the controller; the implementation runs it. */
    void update (int seq);
    std::function<void (int seq)> onUpdateSequence;

    /** Called each time a sequence is made known or not known (read, loaded, emptied, cut short). */
    std::function<void (int seq)> onSequenceKnownChanged;

    /** The write of one sequence has ended: the steps sent of those it had to write, short of them
        when it was cancelled or cut short (cause, when not empty, says why first). An import is
        reported now, saying how it ended; a write cut short leaves the tab showing only the steps
        sent, as not read from the controller, since nothing confirms what it took. */
    void sequenceWritten (int seq, int sent, int total, bool anythingSent, const juce::String& cause = {});

    //==============================================================================
    void send (const juce::MidiMessage& message, const juce::String& description);
    void applyChanges();
    bool isUpdateInProgress() const noexcept { return updateInProgress; }

    static constexpr int numSequences = SequencerMessages::numSequences;
    static juce::String sequenceName (int seq) { return "Seq" + juce::String (seq + 1); }

    /** Whether a project's tree holds the sequence as its editor knew it (present and not marked never read). */
    static bool holdsSequenceAsKnown (const juce::ValueTree& tree, int seq);

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    int placeSequence (int seq, const juce::ValueTree& sequenceTree, LeftOut& leftOut);
    void fetchShownWhenReady();
    void countRefusal (int seq, int row, float start, LeftOut& leftOut);
    void shownStateChanged();

    AppEnvironment* environment; // not owned
    Device* device;              // not owned
    const SequencerModel& model;

    // Set only while a change made for the controller or a file runs its handler, so it is not sent back.
    bool updateInProgress = false;

    // Visible with a parent: the hub shows the page by adding it.
    bool shown = false;

    // The shown tab wanted a fetch while the device was busy; it is made once the device is ready.
    bool fetchMissed = false;

    /** Marks every value of the sequence with one source. */
    void markSequence (int seq, ValuesOrigin::Source source);

    ValuesOrigin ownOrigin; // the record of a page made without a device (a test's)
    ValuesOrigin* origin;   // the device's, or ownOrigin

    /** An import whose write runs: what the file held and what was left out, told when it ends. */
    struct PendingImport
    {
        int seq = -1;
        juce::String fileName;
        int notes = 0;
        LeftOut leftOut;
    };
    PendingImport pendingImport;

    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    std::vector<SequencerGrid*> grids; // owned by the tabs

    // Shows the full gesture help over a tab bar too narrow for it.
    ferrocast::widgets::ScopedTooltipWindow tooltips { *this, 700 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerPage)
};
} // namespace Solvane
