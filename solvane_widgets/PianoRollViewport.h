#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

/** The piano roll's viewport; reports each scroll so the key column can stay in view. */
class PianoRollViewport : public juce::Viewport
{
public:
    PianoRollViewport();
    ~PianoRollViewport() override;

    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

    std::function<void (juce::Rectangle<int>)> onVisibleAreaChanged;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoRollViewport)
};

} // namespace ferrocast::widgets
