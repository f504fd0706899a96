#pragma once

#include "AppEnvironment.h"
#include "MidiMonitor.h"

/**
    The "Midi Monitor" window: all MIDI traffic of the selected controller, one row per
    send and per incoming batch. It draws its own title bar, and its close button or
    Escape hides it; shown, it lies within the main window's area. Rows are added whether
    it is visible or not, from any thread.
*/
class MidiMonitorWindow : public juce::DocumentWindow
{
public:
    /** One row as shown. */
    struct Row
    {
        int id;
        juce::String direction, data, description;
    };

    explicit MidiMonitorWindow (const juce::String& name = "Midi Monitor",
                                juce::Colour backgroundColour = juce::Colour (MidiMonitor::backgroundColour),
                                int requiredButtons = juce::DocumentWindow::allButtons);
    ~MidiMonitorWindow() override;

    /** The one way to add a row. */
    void log (const juce::String& direction, const juce::String& data, const juce::String& description);

    /** The rows in their current order. */
    const std::vector<Row>& getRows() const;

    /** Where debug commands go; null sends nothing. */
    void setDebugCommandTarget (Solvane::AppEnvironment* environment);

    MidiMonitor& getMonitor() { return *monitor; }

    /** Shows or hides the window; it is on the desktop only while shown. */
    void setVisible (bool shouldBeVisible) override;

    bool keyPressed (const juce::KeyPress&) override;
    void closeButtonPressed() override;

private:
    std::unique_ptr<MidiMonitor> monitor;
    mutable std::vector<Row> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMonitorWindow)
};
