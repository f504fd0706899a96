/*
 * Collects MIDI log rows in memory, in call order, numbered from 1; closing the window hides it
 * and keeps them.
 */
#include "MidiMonitorWindow.h"

MidiMonitorWindow::MidiMonitorWindow()
    : juce::DocumentWindow ("MIDI Monitor", juce::Colours::darkgrey, juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);
}

void MidiMonitorWindow::log (const juce::String& direction, const juce::String& data, const juce::String& description)
{
    rows.push_back ({ nextId++, direction, data, description });
}
