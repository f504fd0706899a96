#pragma once

#include "LoggerMonitor.h"

/**
    A desktop window with a log table of its own, built like the MIDI monitor. Nothing
    in the application opens one; whoever creates it owns it until its close button
    deletes it (onClosed then tells the owner to drop its pointer).
*/
class LoggerMonitorWindow : public juce::DocumentWindow
{
public:
    LoggerMonitorWindow (const juce::String& name, juce::Colour backgroundColour, int requiredButtons);
    ~LoggerMonitorWindow() override;

    void log (const juce::String& direction, const juce::String& description);
    void logDevice (const juce::String& text);

    LoggerMonitor& getMonitor() { return *monitor; }

    /** Called just before the close button deletes the window. */
    std::function<void()> onClosed;

    void paint (juce::Graphics&) override;
    void resized() override;
    void closeButtonPressed() override;

private:
    LoggerMonitor* monitor; // owned as the window's content

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoggerMonitorWindow)
};
