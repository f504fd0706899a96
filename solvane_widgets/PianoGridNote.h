#pragma once

#include "MidiGridItem.h"
#include "PianoNoteAttribute.h"

namespace ferrocast::widgets
{

class PianoGrid;

/** One note of a PianoGrid. Its gestures (select, move, resize, velocity, ratchet, ties,
    legato, delete) act on the grid's selection and go through the grid's listener. */
class PianoGridNote : public MidiGridItem
{
public:
    explicit PianoGridNote (PianoGrid* owner);
    ~PianoGridNote() override;

    /** Sets the four fields and nothing else. */
    void initialize (int row, float start, float length, float velocity);

    /** True when the note is on the row and start <= position <= trunc (start + length). */
    bool isNoteToggled (int row, float position) const;

    void continueDragging (const juce::MouseEvent& e) override;
    /** Stretches the note to the pointer; the event may come from another selected note. */
    void continueResizing (const juce::MouseEvent& e);

    /** Gives setA to the note at (start, row) with findA, else setB to one with findB. */
    PianoGridNote* findNote (float start, int row, PianoNoteAttribute findA, PianoNoteAttribute findB,
                             PianoNoteAttribute setA, PianoNoteAttribute setB);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    int row = 0;
    float length = 0.0f;
    float velocity = 1.0f;
    int ratchet = 1;
    PianoNoteAttribute attribute = Standard;
    PianoGrid* grid = nullptr;
    bool resizing = false;
    bool velocityEditing = false;

    /** Pixels at the right edge that start a resize. */
    static constexpr int resizeEdge = 2;

    /** Where the velocity and ratchet labels go in a note's text area; an empty area is not drawn. They
        never overlap: where both do not fit, a ratchet above 1 is shown rather than the velocity (the colour
        already fades with the velocity), else the velocity, else whichever fits. */
    struct LabelAreas
    {
        juce::Rectangle<int> velocity, ratchet;
    };
    static LabelAreas layOutLabels (juce::Rectangle<int> textArea, const juce::Font& font, const juce::String& velocityText,
                                    const juce::String& ratchetText, bool showsRatchet, bool ratchetMatters);

private:
    void selectWithTieChain (bool deselectOthers);
    void startGesture (const juce::MouseEvent& e, const juce::Array<MidiGridItem*>& snapshot);
    void cycleRatchets();
    // The ends of mouseUp: a resize or drag, a velocity edit, a right click (legato, tie or delete).
    void endResizeOrDrag (const juce::MouseEvent& e);
    void endVelocityEdit();
    void rightClicked (juce::ModifierKeys mods);
    void deleteWithTieRepair();

    // Cleared when the grid goes, so a note its caller deletes later does not reach back.
    juce::Component::SafePointer<PianoGrid> owningGrid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoGridNote)
};

} // namespace ferrocast::widgets
