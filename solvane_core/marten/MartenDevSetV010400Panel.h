#pragma once

#include "sequencer/SequencerSettingsPanel.h"

namespace Solvane
{
class MartenDeviceSettingsV010400;

/**
    The scrolling content of the Marten's settings page, from the Marten's panel
    table: every control with its caption, choices or range and initial value, in
    framed bands. The page hears every change through its callbacks object.
*/
class MartenDevSetV010400Panel : public SequencerSettingsPanel
{
public:
    explicit MartenDevSetV010400Panel (MartenDeviceSettingsV010400& owner);

    /** The height a wrapping row of the box's items takes: the tallest item of each line, summed. */
    static float getRowHeight (juce::FlexBox& box, float availableWidth);

    /** The label that shows a value (the tempo); null when the panel has none. */
    juce::Label* getDisplay (const juce::String& name) const { return getLabel (name); }

    static constexpr int numBands = 30;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenDevSetV010400Panel)
};
} // namespace Solvane
