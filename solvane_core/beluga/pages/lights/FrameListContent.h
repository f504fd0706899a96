#pragma once

#include "PlusButton.h"
#include "beluga/lights/Pattern.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>

namespace Solvane::Beluga
{
/** The frames of a Pattern as rows with thumbnails: add, duplicate, delete, and a selection that always
    holds the current frame. */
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

private:
    void addFrame();
    void updateSize();
    void changed();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrameListContent)
};
} // namespace Solvane::Beluga
