/*
 * Shows each sequence in its own tab, as a note grid with controls, and carries its content
 * between those widgets, value trees and the controller's step records. A shared origin record
 * keeps, for each control and for the notes of a sequence, whether the value was read, loaded, set
 * or is not known; that mark decides what a project saves as unread and whether showing a tab
 * fetches. Imports run in a fixed order: the file is checked, placed in the tab and remembered in
 * pendingImport, then update starts the write, and sequenceWritten later reports the result. The
 * reads and writes themselves go out through callbacks.
 */
#include "SequencerPage.h"
#include "SequencerSyncJob.h"
#include "common/BootloaderWriteGuard.h"
#include "common/ModelName.h"
#include "ComboItems.h"
#include "common/SaveFileChooser.h"
#include "common/UnreadWriteGuard.h"
#include "common/UserFileWriter.h"
#include "common/UserPrompts.h"
#include "common/WriteQuestion.h"
#include "common/ValueTreeStreamReader.h"

#include <utility>

namespace Solvane
{
using namespace ferrocast::widgets;

namespace
{
    // Serves twice: as the tree property holding the note array, and in partKey as the name under
    // which the notes' origin is recorded.
    const juce::Identifier notesKey ("notes");
    const juce::Identifier nameKey ("name");

    // Marks a sequence child the editor never read: a load leaves that sequence on the controller alone.
    const juce::Identifier unreadKey ("unread");

    // A sequence file is a few kilobytes at most; anything far larger is no sequence.
    constexpr juce::int64 maxSequenceFileSize = 4 * 1024 * 1024;

    // Relies on the attributes from Legato to TieEnd being consecutive. Numbers from a file or a
    // step record pass this test before they are cast to PianoNoteAttribute.
    bool isAttribute (int a) noexcept { return a >= Legato && a <= TieEnd; }

    // Text gives its leading number, so "75%" becomes 75 and text that starts with no digit
    // becomes 0.
    int numberOf (const juce::var& value)
    {
        return value.isString() ? value.toString().getIntValue() : (int) value;
    }
} // namespace

// Without a device the page keeps its own origin record, so the rest of the code can use origin
// without a null check.
SequencerPage::SequencerPage (AppEnvironment* environmentToUse, Device* deviceToUse, const SequencerModel& modelToUse)
    : environment (environmentToUse), device (deviceToUse), model (modelToUse),
      origin (deviceToUse != nullptr ? &deviceToUse->getValuesOrigin() : &ownOrigin)
{
    // Each sequence's values are named to the record; as no setting, they count in none of its counts.
    juce::StringArray parts;
    for (int seq = 0; seq < numSequences; ++seq)
    {
        for (int code : model.controlCodes)
            parts.add (partKey (seq, code));
        // Code 0 names no control here: partKey turns it into the key of the sequence's notes.
        parts.add (partKey (seq, 0));
    }
    origin->trackParts (parts);

    juce::Logger::writeToLog ("[" + juce::String (model.word) + "SeqTabbedComponent] creating component");
    tabs.setTabBarDepth (30);

    for (int seq = 0; seq < numSequences; ++seq)
    {
        // The tabbed component owns the grid, because addTab is told to delete it; grids keeps
        // only a plain pointer, whose position is the sequence number.
        auto* grid = new SequencerGrid (seq, *this);
        grids.push_back (grid);
        tabs.addTab (juce::String (seq + 1), getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId), grid, true);
        // Tab reaches every sequence's tab, and Return shows it.
        if (auto* tab = tabs.getTabbedButtonBar().getTabButton (seq))
            tab->setWantsKeyboardFocus (true);
    }

    // JUCE makes the tab bar a focus container of its own, whose first tab is the default: a tab hidden or
    // taken away while it holds the focus would hand it to the first one. The page's holder decides instead.
    tabs.getTabbedButtonBar().setFocusContainerType (juce::Component::FocusContainerType::none);
    addAndMakeVisible (tabs);
    tabs.getTabbedButtonBar().addChangeListener (this);
    setName ("Sequencer");
    setSize (1200, 1000);
}

SequencerPage::~SequencerPage()
{
    // The listener goes first, so that emptying the tabs cannot call back into a page being
    // destroyed. clearTabs then deletes the grids while the page they refer to still has all its
    // members.
    tabs.getTabbedButtonBar().removeChangeListener (this);
    tabs.clearTabs();
}

// The read itself belongs to whoever set onFetchSequence. For a model that does not fetch single
// sequences, or an index out of range, nothing happens.
void SequencerPage::fetchSequence (int seq)
{
    if (model.fetchesSequences && onFetchSequence && seq >= 0 && seq < numSequences)
        onFetchSequence (seq);
}

void SequencerPage::fetchShownWhenReady()
{
    if (! model.fetchesSequences || device == nullptr)
        return;

    // A tab holding a new project's sequence (File > New) holds the person's work, not a copy of the controller's:
    // showing it keeps it, and its Sync button reads the controller's.
    const int seq = tabs.getCurrentTabIndex();
    // Only the notes' mark is asked. A single control that valueSet marked as set does not hold
    // the fetch back, and the fetch may then replace it.
    if (origin->of (partKey (seq, 0)) == ValuesOrigin::Source::set)
    {
        fetchMissed = false;
        return;
    }

    // A device that is busy or away is not queued for: the miss is remembered, and
    // deviceReadyAgain tries again for whichever tab is showing by then.
    fetchMissed = device->getStatus() != DEVICE_READY;
    if (! fetchMissed)
        fetchSequence (seq);
}

// Reads only to make up for a missed fetch. A device that becomes ready when nothing was missed
// leaves the shown tab as it is.
void SequencerPage::deviceReadyAgain()
{
    if (fetchMissed && shown)
        fetchShownWhenReady();
}

void SequencerPage::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A tab change on a hidden page needs no fetch of its own, since shownStateChanged fetches the
    // current tab once the page appears.
    if (shown)
        fetchShownWhenReady();
}

void SequencerPage::shownStateChanged()
{
    // The hub makes the page visible before it gives it a parent, and later shows it again by
    // re-adding it without changing its visibility: being shown is having both.
    const bool nowShown = isVisible() && getParentComponent() != nullptr;
    // Both the visibility and the parent callback end here, so one showing can arrive twice. Made
    // visible without a parent, the page still counts as hidden; the parent then turns it to
    // shown, and the fetch runs once.
    if (nowShown == shown)
        return;

    shown = nowShown;
    // A fetch missed in an earlier showing is void: hiding drops it, and showing starts a new
    // attempt for the current tab.
    fetchMissed = false;
    if (shown)
        fetchShownWhenReady();
}

void SequencerPage::visibilityChanged()
{
    shownStateChanged();
}

void SequencerPage::parentHierarchyChanged()
{
    shownStateChanged();
}

void SequencerPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF323E44));
}

void SequencerPage::resized()
{
    tabs.setBounds (getLocalBounds());
}

// Puts all grids in their starting state and marks their sequences as not known, so a project
// saved now holds them as unread rather than as empty sequences.
void SequencerPage::init()
{
    for (auto* grid : grids)
        grid->init();

    for (int seq = 0; seq < numSequences; ++seq)
        setSequenceKnown (seq, false);
}

// Does for one sequence what init does for all. The tab then shows nothing that could be taken for
// the controller's content.
void SequencerPage::forgetSequence (int seq)
{
    if (seq < 0 || seq >= numSequences)
        return;

    getSequence (seq).init();
    setSequenceKnown (seq, false);
}

juce::String SequencerPage::partKey (int seq, int code) const
{
    // Code 0 and a code the model has no row for both end at the notes' key. A caller that means a
    // control must check its row first, as valueSet does.
    const auto* row = code != 0 ? model.rowOf (code) : nullptr;
    return sequenceName (seq) + "/" + (row != nullptr ? juce::String (row->guiId) : juce::String (notesKey.toString()));
}

// Gives the controls and the notes of one sequence the same source, then calls the listener once
// for the whole sequence instead of once for each part.
void SequencerPage::markSequence (int seq, ValuesOrigin::Source source)
{
    if (seq < 0 || seq >= numSequences)
        return;

    const auto mark = [this, source] (const juce::String& key)
    {
        switch (source)
        {
            case ValuesOrigin::Source::read:    origin->markRead (key); break;
            case ValuesOrigin::Source::loaded:  origin->markLoaded (key); break;
            case ValuesOrigin::Source::set:     origin->markSet (key); break;
            case ValuesOrigin::Source::notRead: origin->markNotKnown (key); break;
        }
    };

    for (int code : model.controlCodes)
        mark (partKey (seq, code));
    mark (partKey (seq, 0));

    if (onSequenceKnownChanged)
        onSequenceKnownChanged (seq);
}

// Known here means loaded, as from a file. Only sequenceRead marks a sequence as read from the
// controller, so the two stay distinct in the record.
void SequencerPage::setSequenceKnown (int seq, bool isKnown)
{
    markSequence (seq, isKnown ? ValuesOrigin::Source::loaded : ValuesOrigin::Source::notRead);
}

// Comes after a fetch has filled the tab, since it changes only the marks and then brings the
// notes into view.
void SequencerPage::sequenceRead (int seq)
{
    if (seq < 0 || seq >= numSequences)
        return;

    markSequence (seq, ValuesOrigin::Source::read);
    getSequence (seq).showNotes();
}

bool SequencerPage::isValueKnown (int seq, int code) const
{
    return seq >= 0 && seq < numSequences && origin->isKnown (partKey (seq, code));
}

// One part that is not known makes the whole sequence not known. Turning a single control on an
// unread sequence therefore does not let a project save it as a complete one.
bool SequencerPage::isSequenceKnown (int seq) const
{
    if (seq < 0 || seq >= numSequences || ! isValueKnown (seq, 0))
        return false;

    for (int code : model.controlCodes)
        if (! isValueKnown (seq, code))
            return false;

    return true;
}

void SequencerPage::valueSet (int seq, int code)
{
    // The row check matters beyond validity: without it, an unknown code would fall through
    // partKey to the notes' key and mark the notes as set.
    if (seq < 0 || seq >= numSequences || model.rowOf (code) == nullptr)
        return;

    origin->markSet (partKey (seq, code));
    if (onSequenceKnownChanged)
        onSequenceKnownChanged (seq);
}

void SequencerPage::send (const juce::MidiMessage& message, const juce::String& description)
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (message, description);
}

void SequencerPage::applyChanges()
{
    if (environment != nullptr)
        environment->applyChanges (true);
}

//==============================================================================
bool SequencerPage::addNote (int seq, int row, float start, int ratchet, float length, float velocity, PianoNoteAttribute attribute)
{
    if (seq < 0 || seq >= numSequences)
        return false;

    // A note tied onward fills its step whatever length the caller gives. TieEnd keeps the given
    // length, as the tie stops within that step. relengthNotes draws the same line.
    if (attribute == TieStart || attribute == TieContinue)
        length = 1.0f;

    return getGrid (seq).addNote (row, start, ratchet, length, velocity, attribute);
}

void SequencerPage::addControllerNote (int seq, int step, int note)
{
    if (seq < 0 || seq >= numSequences || step < 0 || step >= SequencerMessages::maxSteps)
        return;

    // The controller sends the note alone: the model's velocity, the gate's length and, where the table says so, the step's ratchet.
    int ratchet = 1;
    if (model.addedNoteTakesStepRatchet)
    {
        // The step record has one ratchet for a whole step, so a note joining others takes the
        // ratchet of the first one found there.
        auto& grid = getGrid (seq);
        std::vector<int> onStep;
        grid.getNotesAt ((float) step, onStep);
        if (! onStep.empty())
            if (auto* other = grid.getNoteAt (onStep.front()))
                ratchet = other->ratchet;
    }

    // Grid rows count down from the highest note: note 60 goes to row 127 - 60 = 67. The mask
    // keeps the note within 0 to 127.
    addNote (seq, 127 - (note & 0x7F), (float) step, ratchet, noteLengthFor (seq), model.addedNoteVelocity, Standard);
    showAtBeat (seq, step);
}

void SequencerPage::removeNote (int seq, int row, float start)
{
    auto& grid = getGrid (seq);
    auto* note = grid.getNote (row, start);
    if (note == nullptr)
        return;

    // quietRemovals is true only while the grid removes the note, and gets its former value back
    // on return.
    const juce::ScopedValueSetter<bool> quiet (getSequence (seq).quietRemovals, true);
    grid.removeNote (note, true);
}

void SequencerPage::removeNotesAt (int seq, int step)
{
    auto& grid = getGrid (seq);
    const juce::ScopedValueSetter<bool> quiet (getSequence (seq).quietRemovals, true);

    std::vector<int> indices;
    grid.getNotesAt ((float) step, indices);

    // The indices are turned into pointers before the first removal, because taking a note out can
    // shift the indices of those behind it.
    std::vector<PianoGridNote*> notes;
    for (int i : indices)
        if (auto* n = grid.getNoteAt (i))
            notes.push_back (n);

    for (auto* n : notes)
        grid.removeNote (n, true);
}

void SequencerPage::showAtBeat (int seq, int step)
{
    auto& grid = getGrid (seq);
    auto* viewport = grid.viewport;
    if (viewport == nullptr)
        return;

    // A sequence's information reports its length, past its last step: the grid then shows its first.
    if (step < 0 || step >= grid.getNumSteps())
        step = 0;

    // Only a step out of view scrolls, and it then stands first, just right of the key column.
    const int stepX = grid.xOffset + step * grid.barWidth;
    // The key column covers the first xOffset pixels of the view, so a step under it counts as out
    // of view. With xOffset 60, barWidth 40, and a view 300 wide at 100, step 10 lies at 460 to
    // 500, past the right edge at 400. The view moves to 400, which puts the step at 60, right
    // beside the keys.
    const int left = viewport->getViewPositionX() + grid.xOffset;
    const int right = viewport->getViewPositionX() + viewport->getViewWidth();
    if (step == 0 || stepX < left || stepX + grid.barWidth > right)
        viewport->setViewPosition (step * grid.barWidth, viewport->getViewPositionY());
}

void SequencerPage::relengthNotes (int seq)
{
    // The grid draws a note as long as the gate, a tied note over its whole step: as a fetch would read them.
    constexpr int untied = (1 << Legato) | (1 << Standard) | (1 << TieEnd);
    // The mask has one bit for each attribute to be changed. TieStart and TieContinue are left out
    // and so keep the full step that addNote gave them.
    getGrid (seq).setAllNoteLength (noteLengthFor (seq), untied);
}

//==============================================================================
juce::Component* SequencerPage::findElement (int code, int seq)
{
    const auto* row = model.rowOf (code);
    if (row == nullptr || seq < 0 || seq >= numSequences)
        return nullptr;

    // The controls are children of the sequence's own tab bar, found by the name in the model's
    // table. Null means there is no such control, and callers then skip the value.
    for (auto* child : getSequence (seq).getTabBar().getChildren())
        if (child->getName() == row->componentName)
            return child;

    return nullptr;
}

// Takes the controller's number for a control and turns it into the widget's choice.
// setComponentByValue is its counterpart for trees, which hold the displayed text instead.
void SequencerPage::updateGuiElement (int code, const juce::var& value, int seq, juce::NotificationType notification)
{
    const auto* row = model.rowOf (code);
    auto* widget = findElement (code, seq);
    if (row == nullptr || widget == nullptr)
        return;

    // The table's flag overrides what the caller asked for. A synchronous handler runs inside the
    // scope below and can see updateInProgress; an asynchronous one would run after it has been
    // put back.
    if ((row->updateFlags & ComponentTable::sendSynchronously) != 0)
        notification = juce::sendNotificationSync;

    // Scoped to this change: a change that changes nothing runs no handler and must leave nothing set.
    const juce::ScopedValueSetter<bool> inProgress (updateInProgress,
                                                    (row->updateFlags & ComponentTable::updateInProgressValue) != 0);

    if (auto* slider = dynamic_cast<juce::Slider*> (widget))
    {
        // A slider row whose mapping is 0 takes no number by this path.
        if (row->comboMapping != 0)
            slider->setValue ((double) numberOf (value), notification);
        return;
    }

    auto* combo = dynamic_cast<juce::ComboBox*> (widget);
    if (combo == nullptr)
        return;

    const int number = numberOf (value);

    switch (row->comboMapping)
    {
        case 0:
            if (code == SequencerModel::swingCode)
            {
                // Swing values up to 50 all share the first entry. Above that the item id is the
                // value itself, so 62 selects id 62.
                if (number <= 50)
                    combo->setSelectedItemIndex (0, notification);
                else
                    combo->setSelectedId (number, notification);
            }
            else if (code == SequencerModel::gateCode)
            {
                // The match gives a position in the gate table, which is used as the combo's item
                // index: the combo must list the gates in the table's order. A number not in the
                // table leaves the choice as it was.
                const auto& gates = model.gates();
                for (size_t i = 0; i < gates.size(); ++i)
                    if (gates[i].wireValue == number)
                        combo->setSelectedItemIndex ((int) i, notification);

                // Has to follow the selection, because the new note length is worked out from the
                // gate text the combo now shows.
                relengthNotes (seq);
            }
            break;
        // A combo item cannot have id 0 in JUCE, so numbers that start at 0 are moved up by one: 5
        // selects id 6.
        case 1: combo->setSelectedId (number + 1, notification); break;
        // 65 takes the last entry, whatever its id; other numbers are moved up by one as above.
        case 2: number == 65 ? combo->setSelectedItemIndex (combo->getNumItems() - 1, notification)
                             : combo->setSelectedId (number + 1, notification); break;
        // The same scheme as mapping 2, with 126 as the number that takes the last entry.
        case 3: number == 126 ? combo->setSelectedItemIndex (combo->getNumItems() - 1, notification)
                              : combo->setSelectedId (number + 1, notification); break;
        // Here the number is the item id itself, with no shift.
        case 6: combo->setSelectedId (number, notification); break;
        default: break;
    }
}

// Returns false only when a combo does not offer the text, and the combo then keeps its choice. A
// control the model lacks counts as done, so placeSequence reports only values that were really
// refused.
bool SequencerPage::setComponentByValue (int seq, int code, const juce::var& value)
{
    const auto* row = model.rowOf (code);
    auto* widget = findElement (code, seq);
    if (row == nullptr || widget == nullptr)
        return true;

    // Unless the table demands a synchronous handler, the change is silent: loading a tree then
    // does not run the handlers that a change by hand would.
    const auto notification = (row->updateFlags & ComponentTable::sendSynchronously) != 0 ? juce::sendNotificationSync
                                                                                           : juce::dontSendNotification;
    const juce::ScopedValueSetter<bool> inProgress (updateInProgress,
                                                    (row->updateFlags & ComponentTable::updateInProgressValue) != 0);

    if (auto* slider = dynamic_cast<juce::Slider*> (widget))
    {
        slider->setValue ((double) value, notification);
        return true;
    }

    if (auto* combo = dynamic_cast<juce::ComboBox*> (widget))
    {
        auto text = value.toString();

        // Older trees spell the Swing's off choice with the letter O.
        if (code == SequencerModel::swingCode && text == "OFF")
            text = "0FF";

        const auto items = ComboItems::texts (*combo);
        const int index = items.indexOf (text);
        if (index < 0)
            return false;

        combo->setSelectedItemIndex (index, notification);
    }

    return true;
}

// Gives a slider's number or a combo's text, the same forms setComponentByValue takes back, so a
// saved tree can be placed again. A combo with nothing selected gives an empty string, whatever
// text it displays.
juce::var SequencerPage::getCurrentValue (int code, int seq)
{
    auto* widget = findElement (code, seq);

    if (auto* slider = dynamic_cast<juce::Slider*> (widget))
        return slider->getValue();

    if (auto* combo = dynamic_cast<juce::ComboBox*> (widget))
        return combo->getSelectedItemIndex() >= 0 ? combo->getText() : juce::String();

    return juce::String();
}

int SequencerPage::gatePercent (int seq)
{
    // Cuts off the percent sign: "75%" gives 75. "RAND" and an empty choice have no leading number
    // and give 0.
    return getCurrentValue (SequencerModel::gateCode, seq).toString().dropLastCharacters (1).getIntValue();
}

float SequencerPage::noteLengthFor (int seq)
{
    const auto text = getCurrentValue (SequencerModel::gateCode, seq).toString();

    // A note of length 0 cannot be seen or clicked: a random gate shows nearly a step, no gate the default.
    if (text == "RAND")
        return model.randomGateLength;

    // "75%" becomes 0.75 of a step. Text without a number parses to 0 and takes the model's
    // default, which is why "RAND" is dealt with before this line.
    const int percent = text.dropLastCharacters (1).getIntValue();
    return percent > 0 ? (float) percent / 100.0f : model.unknownGateLength;
}

//==============================================================================
void SequencerPage::fillStepRecord (int seq, int step, unsigned char (&record)[25])
{
    // The record holds eight notes in bytes 0 to 7, their velocities in 8 to 15, their attributes
    // in 16 to 23 and the step's ratchet in 24. Slots without a note stay 0, so a step with no
    // notes gives a record of zeros.
    std::fill (std::begin (record), std::end (record), (unsigned char) 0);

    auto& grid = getGrid (seq);
    std::vector<int> indices;
    grid.getNotesAt ((float) step, indices);

    int slot = 0;
    for (int index : indices)
    {
        if (slot >= SequencerMessages::maxNotesPerStep)
            break; // the record has eight slots

        auto* note = grid.getNoteAt (index);
        if (note == nullptr)
            continue;

        // For a row from 0 to 127 the exclusive or equals 127 - row: row 67 gives note 60, the
        // reverse of what applyStepRecord does.
        record[slot] = (unsigned char) ((note->row ^ 127) & 0x7F);
        record[8 + slot] = (unsigned char) SequencerMessages::velocityByte (note->velocity);
        record[16 + slot] = (unsigned char) note->attribute;
        // There is a single ratchet byte for the step, so each note overwrites it and the last one
        // stored decides.
        if (model.stepsHaveRatchet)
            record[24] = (unsigned char) juce::jlimit (0, 127, note->ratchet);
        // Advances only for a note that was stored, so the record has no gaps between its notes.
        ++slot;
    }
}

void SequencerPage::applyStepRecord (const unsigned char* data, int length)
{
    // Without ratchets the notes follow sequence and step directly, and each note plays once.
    const int notesFrom = model.stepsHaveRatchet ? 3 : 2;

    if (data == nullptr || length < notesFrom)
        return;

    const int seq = data[0];
    const int step = data[1];
    // The grid takes ratchets from 1 to 4, so a 0 from the controller becomes 1 and a larger
    // number 4.
    const int ratchet = model.stepsHaveRatchet ? juce::jlimit (1, 4, (int) data[2]) : 1;

    if (seq >= numSequences || step >= SequencerMessages::maxSteps)
        return;

    // A step at or past the shown length proves the sequence longer: with a length of 16, step 20
    // raises it to 21. A lower step never shortens it.
    if ((int) (double) getCurrentValue (SequencerModel::lengthCode, seq) <= step)
        updateGuiElement (SequencerModel::lengthCode, step + 1, seq, juce::sendNotificationAsync);

    // The record describes the whole step, so it replaces what the grid had there. One without
    // notes simply clears the step.
    removeNotesAt (seq, step);

    // The notes come first, then as many velocities, then as many attributes, so the count follows
    // from the length. With a ratchet byte and a length of 9, n is (9 - 3) / 3 = 2: notes in bytes
    // 3 and 4, velocities in 5 and 6, attributes in 7 and 8.
    const int n = (length - notesFrom) / 3;
    const auto* notes = data + notesFrom;
    const float gateLength = noteLengthFor (seq);

    for (int i = 0; i < n; ++i)
    {
        // An entry with an attribute out of range is passed over alone; the others of the step are
        // still placed.
        const int attribute = notes[2 * n + i];
        if (! isAttribute (attribute))
            continue;

        addNote (seq, 127 - (notes[i] & 0x7F), (float) step, ratchet, gateLength, (float) (notes[n + i] & 0x7F) / 127.0f,
                 (PianoNoteAttribute) attribute);
    }
}

//==============================================================================
juce::ValueTree SequencerPage::makeDefaultSequenceTree (const juce::String& name)
{
    // The tree gets no note property, which placeSequence reads as a sequence without notes.
    juce::ValueTree tree (name);

    for (int code : model.controlCodes)
        if (const auto* row = model.rowOf (code))
            tree.setProperty (row->guiId, row->getDefaultValue(), nullptr);

    tree.setProperty (nameKey, name, nullptr);
    return tree;
}

juce::ValueTree SequencerPage::makeSequenceTree (int seq, const juce::Identifier& type)
{
    juce::ValueTree tree (type);

    for (int code : model.controlCodes)
        if (const auto* row = model.rowOf (code))
            tree.setProperty (row->guiId, getCurrentValue (code, seq), nullptr);

    tree.setProperty (nameKey, sequenceName (seq), nullptr);

    auto& grid = getGrid (seq);
    // An empty grid writes no note property at all, and placeSequence takes a missing array as no
    // notes.
    if (grid.getNumNotes() > 0)
    {
        juce::Array<juce::var> notes;
        for (int i = 0; i < grid.getNumNotes(); ++i)
        {
            if (auto* note = grid.getNoteAt (i))
            {
                // placeSequence reads these by position, so the order is part of the file format.
                // The length is not saved, since it follows from the gate when the notes are
                // placed.
                juce::Array<juce::var> values { note->row, (double) note->start, (double) note->velocity, (int) note->attribute };
                if (model.stepsHaveRatchet)
                    values.add (note->ratchet);
                notes.add (values);
            }
        }

        tree.setProperty (notesKey, notes, nullptr);
    }

    return tree;
}

void SequencerPage::writeSequences (juce::ValueTree& tree, bool defaults)
{
    for (int seq = 0; seq < numSequences; ++seq)
    {
        const auto name = sequenceName (seq);
        auto fresh = defaults ? makeDefaultSequenceTree (name) : makeSequenceTree (seq, name);

        // Default sequences never get the mark: they stand for a new project's content, not for
        // something the editor failed to read.
        if (! defaults && ! isSequenceKnown (seq))
            fresh.setProperty (unreadKey, true, nullptr);
        auto existing = tree.getChildWithName (name);

        // copyPropertiesFrom also removes properties the fresh tree lacks, so old notes or an old
        // unread mark do not survive in an existing child.
        if (existing.isValid())
            existing.copyPropertiesFrom (fresh, nullptr);
        else
            tree.appendChild (fresh, nullptr);
    }
}

bool SequencerPage::holdsSequenceAsKnown (const juce::ValueTree& tree, int seq)
{
    const auto child = tree.getChildWithProperty (nameKey, sequenceName (seq));
    // A child without the unread property counts as known, so a tree that never had the mark loads
    // in full.
    return child.isValid() && ! (bool) child.getProperty (unreadKey, false);
}

// Returns how many notes were refused over all sequences. One the tree holds as read is placed;
// for the others the model decides whether the tab keeps its content or is cleared.
int SequencerPage::readSequences (const juce::ValueTree& tree)
{
    int refused = 0;

    for (int seq = 0; seq < numSequences; ++seq)
    {
        // A sequence the file does not hold, or holds as never read, stays as it is unless the model's
        // project stands for every sequence.
        const auto child = tree.getChildWithProperty (nameKey, sequenceName (seq));
        const bool unread = (bool) child.getProperty (unreadKey, false);

        if (child.isValid() && ! unread)
        {
            refused += readSequence (seq, child);
        }
        else if (model.projectClearsAbsentSequences)
        {
            forgetSequence (seq);

            if (! child.isValid())
            {
                // Known to be empty: a load then erases it on the controller too.
                setComponentByValue (seq, SequencerModel::lengthCode, 0.0);
                // Replaces the mark forgetSequence just set. A sequence held as unread skips this
                // and stays not known, so only one that is absent counts as known and empty.
                setSequenceKnown (seq, true);
            }

            getSequence (seq).showNotes();
        }
    }

    return refused;
}

int SequencerPage::readSequence (int seq, const juce::ValueTree& sequenceTree)
{
    LeftOut leftOut;
    return readSequence (seq, sequenceTree, leftOut);
}

int SequencerPage::readSequence (int seq, const juce::ValueTree& sequenceTree, LeftOut& leftOut)
{
    const int refused = placeSequence (seq, sequenceTree, leftOut);
    getSequence (seq).showNotes();
    return refused;
}

int SequencerPage::placeSequence (int seq, const juce::ValueTree& sequenceTree, LeftOut& leftOut)
{
    // The order matters: the tab is emptied, then the controls are set, then the notes are placed,
    // because their length comes from the gate chosen in between.
    getSequence (seq).init();
    setSequenceKnown (juce::jlimit (0, numSequences - 1, seq), true);

    // A key the tree lacks leaves its control as it is: a partial file must not zero a sequence.
    for (int code : model.controlCodes)
        if (const auto* row = model.rowOf (code))
            if (sequenceTree.hasProperty (row->guiId))
                if (const auto value = sequenceTree.getProperty (row->guiId); ! setComponentByValue (seq, code, value))
                    leftOut.keptSettings.add ("The file's " + row->jsonKey + ", " + value.toString().quoted() + ", is not one the "
                                              + ModelName::of (model.word) + " holds: the tab kept its "
                                              + getCurrentValue (code, seq).toString() + " and sent that.");

    // The notes take the length of the gate the tab now shows: the tree's own, or, when the tree has
    // none or one this model does not offer (an older file), the one the tab kept.
    const float gateLength = noteLengthFor (seq);

    const auto* notes = sequenceTree.getProperty (notesKey).getArray();
    if (notes == nullptr)
        return 0;

    // The caller may pass counts from earlier work, so only the difference made here is returned.
    const int before = leftOut.total();

    for (const auto& entry : *notes)
    {
        const auto* values = entry.getArray();

        // Without ratchets four values are enough and a fifth is ignored, so notes saved with a
        // ratchet still load. A model with ratchets needs all five.
        if (values == nullptr || values->size() < (model.stepsHaveRatchet ? 5 : 4))
        {
            ++leftOut.notANote;
            continue;
        }

        const int row = (int) (*values)[0];
        // Start and velocity stay doubles until they are tested, so a start of 2.5 is refused
        // rather than cut to step 2. The tests below negate an in-range condition, which also
        // refuses a value that is not a number.
        const double start = (double) (*values)[1];
        const double velocity = (double) (*values)[2];
        const int attribute = (int) (*values)[3];
        const int ratchet = model.stepsHaveRatchet ? (int) (*values)[4] : 1;

        // Only notes the controller can hold: a row, a whole step and the note's own fields in range.
        if (row < 0 || row > 127)
            ++leftOut.row;
        else if (! (start >= 0.0 && start < SequencerMessages::maxSteps && start == std::floor (start)))
            ++leftOut.step;
        else if (! (velocity >= 0.0 && velocity <= 1.0 && isAttribute (attribute) && ratchet >= 1 && ratchet <= 4))
            ++leftOut.value;
        else if (! addNote (seq, row, (float) start, ratchet, gateLength, (float) velocity, (PianoNoteAttribute) attribute))
            countRefusal (seq, row, (float) start, leftOut);
    }

    return leftOut.total() - before;
}

// Must run right after the refusal, while the grid is as it was when it said no.
void SequencerPage::countRefusal (int seq, int row, float start, LeftOut& leftOut)
{
    // The grid refused the note for one of the limits it keeps: say which.
    auto& grid = getGrid (seq);
    std::vector<int> onStep;
    grid.getNotesAt (start, onStep);

    bool samePitch = false;
    for (int index : onStep)
        if (auto* other = grid.getNoteAt (index); other != nullptr && other->row == row)
            samePitch = true;

    // The first reason that fits is counted, and only that one, so each refused note raises the
    // total by one. A repeated pitch on a full step counts as a repeat.
    if (samePitch)
        ++leftOut.samePitch;
    else if ((int) onStep.size() >= SequencerMessages::maxNotesPerStep)
        ++leftOut.stepFull;
    else if (grid.getNumNotes() >= model.maxNotesPerSequence)
        ++leftOut.sequenceFull;
    else
        ++leftOut.value;
}

juce::String SequencerPage::LeftOut::describe (int maxNotesPerSequence) const
{
    juce::StringArray parts;
    const auto add = [&parts] (int n, const juce::String& why)
    {
        if (n > 0)
            parts.add (juce::String (n) + " " + why);
    };

    add (notANote, "not written as a note");
    add (row, "with a note number outside 0 to 127");
    add (step, "not on one of the " + juce::String (SequencerMessages::maxSteps) + " steps");
    add (value, "with a velocity, kind or ratchet the controller cannot hold");
    add (samePitch, "repeating a pitch already on its step");
    add (stepFull, "on a step that already held " + juce::String (SequencerMessages::maxNotesPerStep) + " notes");
    add (sequenceFull, "past the " + juce::String (maxNotesPerSequence) + " notes a sequence holds");

    // With one reason, or none, there is nothing to join. Otherwise the last is set apart, giving
    // "2 not written as a note and 1 repeating a pitch already on its step", with commas before
    // any earlier ones.
    if (parts.size() < 2)
        return parts.joinIntoString ({});

    const auto last = parts[parts.size() - 1];
    parts.remove (parts.size() - 1);
    return parts.joinIntoString (", ") + " and " + last;
}

//==============================================================================
void SequencerPage::exportSequence (int seq)
{
    const auto extension = model.sequenceFileExtension();
    const auto file = SaveFileChooser::choose (TRANS ("Choose a Sequence to export ..."), juce::File::getCurrentWorkingDirectory(),
                                               extension, SaveFileChooser::Naming::addUnlessPresent, "sequence" + juce::String (seq + 1));
    // An empty file means the person cancelled, so nothing is written and nothing said.
    if (file == juce::File())
        return;

    // The type "Sequence" is what parseSequenceFile looks for, so changing it here would make new
    // exports impossible to import.
    auto tree = makeSequenceTree (seq, "Sequence");
    // Replaces the sequence's own name, so the file is not tied to the tab it came from;
    // importSequence puts in the name of the tab it goes to.
    tree.setProperty (nameKey, "SeqExp", nullptr);

    if (environment != nullptr)
        environment->setValueTreeDebuggerSource (tree);

    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    const auto written = UserFileWriter::write (file, out.getData(), out.getDataSize());
    if (written.failed())
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot export sequence",
                                                "The sequence could not be written to " + file.getFullPathName() + ": "
                                                    + written.getErrorMessage() + ".", "OK");
}

juce::ValueTree SequencerPage::parseSequenceFile (const void* data, size_t size, juce::String& error)
{
    ValueTreeStreamReader::Outcome outcome;
    const auto tree = ValueTreeStreamReader::read (data, size, outcome);

    // Being a readable tree is not enough: one of another type is refused as well. The error is
    // worded to follow the file's name in the message.
    if (! tree.isValid() || tree.getType().toString() != "Sequence")
    {
        error = "the file is not a sequence file.";
        return {};
    }

    return tree;
}

void SequencerPage::importSequence (int seq)
{
    // An import ends in a write to the controller, so whatever forbids that write is checked
    // before the person is asked for a file.
    if (device != nullptr
        && (BootloaderWriteGuard::refuses (*device, environment, "Import Sequence")
            || UnreadWriteGuard::refuses (*device, environment, "Import Sequence")))
        return;

    const auto extension = model.sequenceFileExtension();
    const auto file = WriteQuestion::chooseFileToOpen (device, TRANS ("Choose a Sequence to import ..."),
                                                       juce::File::getCurrentWorkingDirectory(), "*" + extension);
    if (file == juce::File())
        return;

    const auto refuse = [&] (const juce::String& why)
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot import sequence",
                                                file.getFileName() + ": " + why, "OK");
    };

    juce::MemoryBlock data;
    // The size is tested before loading, so an oversized file is turned away without being read
    // into memory.
    if (! file.existsAsFile() || file.getSize() > maxSequenceFileSize || ! file.loadFileAsData (data))
        return refuse ("the file cannot be read.");

    juce::String error;
    const auto tree = parseSequenceFile (data.getData(), data.getSize(), error);

    if (! tree.isValid())
        return refuse (error);

    // The copy takes the target sequence's name as both type and name property, whichever sequence
    // the file was exported from.
    juce::ValueTree sequenceTree (sequenceName (seq));
    sequenceTree.copyPropertiesFrom (tree, nullptr);
    sequenceTree.setProperty (nameKey, sequenceName (seq), nullptr);

    if (environment != nullptr)
        environment->setValueTreeDebuggerSource (sequenceTree);

    LeftOut leftOut;
    readSequence (seq, sequenceTree, leftOut);

    // What the import says comes when its write has ended, and says how it ended.
    const auto* notes = sequenceTree.getProperty (notesKey).getArray();
    // Stored before update starts the write, so sequenceWritten finds it however soon it is
    // called. The note count includes those left out, which are subtracted when the result is
    // told.
    pendingImport = { seq, file.getFileName(), notes != nullptr ? notes->size() : 0, leftOut };

    update (seq);
}

void SequencerPage::sequenceWritten (int seq, int sent, int total, bool anythingSent, const juce::String& cause)
{
    if (seq < 0 || seq >= numSequences)
        return;

    // Compared before the exchange below empties pendingImport. Any valid report uses it up, so a
    // later write cannot repeat the import's message.
    const bool wasImport = pendingImport.seq == seq;
    const auto import = std::exchange (pendingImport, {});
    // Cut short even after its last step went out, the controller may not have taken them all.
    const bool stopped = sent < total || ! anythingSent || cause.isNotEmpty();

    juce::String leftOutText, keptText;
    if (wasImport && import.leftOut.total() > 0)
    {
        const int n = import.leftOut.total();
        leftOutText = juce::String (n) + (n == 1 ? " note" : " notes") + " of the file " + (n == 1 ? "was" : "were")
                      + " left out: " + import.leftOut.describe (model.maxNotesPerSequence) + ".";
    }
    if (wasImport)
        keptText = import.leftOut.keptSettings.joinIntoString (" ");

    if (! stopped)
    {
        juce::StringArray said;
        // With 40 notes in the file and 3 left out, the message speaks of 37 sent.
        if (leftOutText.isNotEmpty())
            said.add (leftOutText + " " + SequencerSyncJob::describeNotesSent (import.notes - import.leftOut.total()));
        if (keptText.isNotEmpty())
            said.add (keptText);

        // A completed write with nothing left out or kept stays silent, which includes ordinary
        // edits.
        if (! said.isEmpty())
            UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Sequence imported", said.joinIntoString (" "), "OK");
        return;
    }

    // Both texts end the warning together; trim drops the leading space when no notes were left
    // out.
    if (keptText.isNotEmpty())
        leftOutText = (leftOutText + " " + keptText).trim();

    // Cut short. Nothing answers a step record, so the steps that went out are only the most the controller
    // holds (a write erases the sequence first): the tab keeps those, as not read from the controller, so a
    // project saves it as never read and the next read of the controller shows what it holds.
    juce::String where;
    if (! anythingSent)
    {
        // Nothing was erased on the controller, so the tab's content matches nothing there and is
        // dropped whole.
        forgetSequence (seq);
        where = "before anything was written: the controller keeps its own sequence " + juce::String (seq + 1)
                + ", which the tab no longer shows.";
    }
    else
    {
        // Steps are sent in order, so those before sent stay: with 5 of 16 sent, steps 5 to 15 are
        // emptied. A negative count is treated as none sent.
        for (int step = juce::jmax (0, sent); step < total; ++step)
            removeNotesAt (seq, step);
        setSequenceKnown (seq, false);
        // Unplugged, the controller can be read only once it is back.
        const bool unplugged = cause.isNotEmpty();
        where = SequencerSyncJob::describeStepsStopped (sent, total) + ". "
                + (sent > 0 ? "The tab shows the steps sent, not what the controller took: " : "The tab shows none of them: ")
                + (unplugged ? (model.fetchesSequences ? "once it is plugged in again, choose the tab to read what it holds."
                                                       : "once it is plugged in again, its sync at connection reads what it holds.")
                             : (model.fetchesSequences ? "choose the tab again to read what it holds."
                                                       : "Device > Sync reads what it holds."));
    }

    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, wasImport ? "Import stopped" : "Writing stopped",
                                            (cause.isNotEmpty() ? cause + " " : juce::String())
                                                + (wasImport ? "Import stopped " : "Writing the sequence stopped ") + where
                                                + (leftOutText.isNotEmpty() ? " " + leftOutText : juce::String()),
                                            "OK");
}

// The write belongs to whoever set onUpdateSequence; with no callback set, the tab changes but
// nothing is sent.
void SequencerPage::update (int seq)
{
    if (onUpdateSequence)
        onUpdateSequence (seq);
}
} // namespace Solvane
