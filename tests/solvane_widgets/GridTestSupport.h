/*
 * Drives a PianoGrid without a screen and records what it asks of its listener. The gesture
 * helpers build mouse events and call the component's handlers directly; the grid's calls land in
 * RecordingListener as Call values, which tests can compare and print. GridFixture ties these
 * together: it sizes the grid, attaches the listener and turns steps and rows into pixels for the
 * gestures.
 */
#pragma once

#include <PianoGrid.h>
#include <PianoGridNote.h>

#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace gridtest
{

using namespace ferrocast::widgets;

/** One call the grid made to its listener, with its arguments as floats. */
struct Call
{
    std::string what;
    std::vector<float> args;
    // Compared by address and never dereferenced in this header, so a recorded call can still be
    // compared after the note is gone.
    const PianoGridNote* note = nullptr;

    // Floats are compared exactly, so expected values must come out bit for bit as the grid
    // computes them.
    bool operator== (const Call& other) const
    {
        return what == other.what && args == other.args && note == other.note;
    }
};

// Lives in the namespace of Call so that GoogleTest finds it and prints readable calls on a
// failure, such as "noteRemoved (60, 1.5, 1, 0)".
inline std::ostream& operator<< (std::ostream& os, const Call& call)
{
    os << call.what << " (";
    for (size_t i = 0; i < call.args.size(); ++i)
        os << (i > 0 ? ", " : "") << call.args[i];
    return os << (call.note != nullptr ? ", note)" : ")");
}

/** Records every question in order and answers as configured. */
struct RecordingListener : public PianoGridListener
{
    bool noteAttribute (PianoNoteAttribute action, int value, PianoGridNote* note) override
    {
        // The casts are needed: brace initialisation rejects an implicit conversion from an int
        // variable to float.
        calls.push_back ({ "noteAttribute", { (float) action, (float) value }, note });
        return answerAttribute;
    }

    bool noteAdded (int row, float start, float length, float velocity, float ratchet, PianoNoteAttribute a) override
    {
        calls.push_back ({ "noteAdded", { (float) row, start, length, velocity, ratchet, (float) a } });
        return answerAdded;
    }

    bool noteRemoved (int row, float start, float length, PianoNoteAttribute a) override
    {
        calls.push_back ({ "noteRemoved", { (float) row, start, length, (float) a } });
        // With removeAnswers { false, true } and answerRemoved false, three removals get false,
        // true, false.
        return removeAnswers.empty() ? answerRemoved : nextRemoveAnswer();
    }

    bool noteMoved (int oldRow, float oldStart, int newRow, float newStart, float length, float velocity,
                    PianoNoteAttribute a, int ratchet) override
    {
        calls.push_back ({ "noteMoved", { (float) oldRow, oldStart, (float) newRow, newStart, length, velocity, (float) a, (float) ratchet } });
        return answerMoved;
    }

    bool noteResized (int row, float start, float length, PianoNoteAttribute a) override
    {
        calls.push_back ({ "noteResized", { (float) row, start, length, (float) a } });
        return answerResized;
    }

    bool allNotesRemoved() override
    {
        // Has no configurable answer, unlike the other calls.
        calls.push_back ({ "allNotesRemoved", {} });
        return true;
    }

    bool noteCanBeAdded (PianoGridNote* note) override
    {
        calls.push_back ({ "noteCanBeAdded", {}, note });
        // A set callback takes precedence over answerCanBeAdded and can decide note by note. The
        // call is already recorded when it runs.
        return canBeAdded != nullptr ? canBeAdded (note) : answerCanBeAdded;
    }

    // Needs a non-empty removeAnswers, since front() on an empty vector is undefined;
    // noteRemoved() checks this first.
    bool nextRemoveAnswer()
    {
        const bool answer = removeAnswers.front();
        removeAnswers.erase (removeAnswers.begin());
        return answer;
    }

    // For tests that care about the order of calls but not their arguments.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (auto& c : calls)
            result.push_back (c.what);
        return result;
    }

    std::vector<Call> calls;
    bool answerAttribute = true, answerAdded = true, answerRemoved = true, answerMoved = true,
         answerResized = true, answerCanBeAdded = true;
    std::vector<bool> removeAnswers; // consumed in order before answerRemoved applies
    std::function<bool (PianoGridNote*)> canBeAdded;
};

/** Builds mouse events for components that are not on screen. */
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<int> at, juce::ModifierKeys mods,
                                    juce::Point<int> downAt, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    // Positions are relative to the component, which is both the receiver and the originator.
    // Event time and press time are the same, so a press has no measurable length, and the click
    // count is 1.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downAt.toFloat(), now, 1, dragged);
}

inline juce::ModifierKeys mods (int flags) { return juce::ModifierKeys (flags); }

// Flags combine with a bitwise or, as in left | shift.
constexpr int left = juce::ModifierKeys::leftButtonModifier;
constexpr int right = juce::ModifierKeys::rightButtonModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int alt = juce::ModifierKeys::altModifier;

/** A press and release at one place; the release may delete the component. */
inline void click (juce::Component& component, juce::Point<int> at, int flags)
{
    // Both events exist before the press, so nothing touches the component once mouseUp() has run.
    const auto down = mouseEvent (component, at, mods (flags), at);
    const auto up = mouseEvent (component, at, mods (flags), at);
    component.mouseDown (down);
    component.mouseUp (up);
}

/** Press at from, drag through every point of path, release at the last one. */
inline void dragGesture (juce::Component& component, juce::Point<int> from, std::vector<juce::Point<int>> path, int flags)
{
    // Each event carries from as its press position, so drag distances are measured from the start
    // and not from the previous point.
    component.mouseDown (mouseEvent (component, from, mods (flags), from));
    auto last = from;

    for (auto p : path)
    {
        component.mouseDrag (mouseEvent (component, p, mods (flags), from, true));
        last = p;
    }

    // An empty path still releases at from, but marked as dragged, which sets it apart from
    // click().
    component.mouseUp (mouseEvent (component, last, mods (flags), from, true));
}

/** A grid of 4 bars of 4 steps, 20 pixels per step, 16 pixels per row, 128 rows. */
struct GridFixture : public ::testing::Test
{
    GridFixture()
    {
        grid.setTimeDivision (4);
        grid.setSnapQuantize (4);
        grid.setBarWidth (80);
        grid.setNumBars (4);
        grid.setRowHeight (16);
        // Only the height is set here, to 2048 pixels; the width stays as the setters above left
        // it.
        grid.setSize (grid.getWidth(), 16 * 128);
        // Attached last, so nothing the setup triggers shows up in the recorded calls.
        grid.listener = &listener;
    }

    /** Adds a note as data from the controller would come. */
    PianoGridNote* put (int row, float start, PianoNoteAttribute attribute = Standard, float length = 1.0f,
                        int ratchet = 1, float velocity = 1.0f)
    {
        // Ratchet comes third for addNote(), unlike in this helper. The return below relies on a
        // new note getting the highest index.
        EXPECT_TRUE (grid.addNote (row, start, ratchet, length, velocity, attribute));
        return grid.getNoteAt (grid.getNumNotes() - 1);
    }

    /** Grid pixel of a step and row, a little inside the cell. */
    static juce::Point<int> cell (float step, int row)
    {
        // The 20 and 16 must follow the constructor: 80 pixels per bar over 4 steps, and the row
        // height. Step 2.5 in row 3 gives x = 52 + 50 + 5 = 107 and y = 48 + 5 = 53.
        return { 52 + (int) (step * 20.0f) + 5, row * 16 + 5 };
    }

    bool contains (const PianoGridNote* note) const
    {
        return grid.items.contains (const_cast<PianoGridNote*> (note));
    }

    std::vector<const PianoGridNote*> selected() const
    {
        std::vector<const PianoGridNote*> result;
        // An item that is not a PianoGridNote would appear as a null entry, so the result is as
        // long as the selection and in its order.
        for (auto* item : grid.selection)
            result.push_back (dynamic_cast<PianoGridNote*> (item));
        return result;
    }

    // Declared before the grid so that it is destroyed after it; the grid's pointer stays valid
    // through its destructor.
    RecordingListener listener;
    PianoGrid grid;
};

} // namespace gridtest
