#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** All MIDI traffic of the selected controller, one row per send and per incoming batch. */
class MidiMonitorWindow : public juce::DocumentWindow
{
public:
    struct Row
    {
        int id;
        juce::String direction, data, description;
    };

    MidiMonitorWindow();

    /** The one way to add a row. */
    void log (const juce::String& direction, const juce::String& data, const juce::String& description);

    const std::vector<Row>& getRows() const { return rows; }
    void closeButtonPressed() override { setVisible (false); }

private:
    std::vector<Row> rows;
    int nextId = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMonitorWindow)
};
