#pragma once

#include "PlusButton.h"
#include "beluga/lights/Pattern.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>

namespace Solvane::Beluga
{
/** The frames of a Pattern as rows with thumbnails: add, duplicate, delete, and a selection that always
    holds the current frame. Each row's card and its icons are controls of their own that take a click and
    the keys: on a card Space or Return chooses the frame (with Shift, adds it to the selection or takes it out)
    and Up or Down chooses the one above or below; on an icon Space or Return deletes or duplicates. */
class FrameListContent : public juce::Component
{
public:
    FrameListContent();

    std::function<void()> onSelectionChanged;

    Pattern* pattern = nullptr;
    int current = 0;
    std::set<int> selection { 0 };
    PlusButton addButton;

    void setPattern (Pattern* p);
    void resized() override;
    void paint (juce::Graphics&) override;
    void drawRow (juce::Graphics&, int index);
    void mouseDown (const juce::MouseEvent&) override;

    int numFrames() const { return pattern != nullptr ? (int) pattern->frames.size() : 0; }

    /** A frame row's card or one of its icons: the list draws it, and its click is the list's. */
    class RowPart : public juce::Component
    {
    public:
        enum class Kind { card, remove, duplicate };
        RowPart (FrameListContent& owner, Kind kind, int row);

        void mouseDown (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&) override;

        const Kind kind;
        const int row;

    private:
        FrameListContent& list;
    };

    /** The parts of each row, in row order; those of rows past the last frame are hidden. */
    juce::OwnedArray<RowPart> cards, removeIcons, duplicateIcons;

    void chooseFrame (int index, bool addToSelection);
    void removeFrame (int index);
    void duplicateFrame (int index);

private:
    void addFrame();
    void updateSize();
    void changed();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrameListContent)
};
} // namespace Solvane::Beluga
