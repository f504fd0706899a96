#pragma once

#include "AppEnvironment.h"
#include "MidiMonitor.h"

/**
    The "Midi Monitor" window: all MIDI traffic of the selected controller, one row per
    send and per incoming batch. It draws its own title bar with only a close button (without
    a window manager, minimising would lose it and maximising would cover the main window's
    menu bar), and the close button or Escape hides it; shown, it lies within the main window's area, where
    it was left if that is inside, else at its default place. Rows are added whether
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
                                int requiredButtons = juce::DocumentWindow::closeButton);
    ~MidiMonitorWindow() override;

    /** Its size where none is stored, or where the stored one no longer lies within the main window. */
    static constexpr int defaultWidth = 600, defaultHeight = 400;

    /** Where it opens where it has no place within the main window: in its middle, leaving its menu bar free. */
    static juce::Rectangle<int> defaultBounds();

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
