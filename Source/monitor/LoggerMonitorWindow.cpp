/*
 * Puts a log monitor in a desktop window, forwards rows and status texts to it, and deletes itself
 * when closed.
 */
#include "LoggerMonitorWindow.h"

LoggerMonitorWindow::LoggerMonitorWindow (const juce::String& name, juce::Colour backgroundColour, int requiredButtons)
    : juce::DocumentWindow (name, backgroundColour, requiredButtons, true)
{
    setUsingNativeTitleBar (true); // so the content's whole-window bounds hide no title bar
    monitor = new LoggerMonitor();
    // The window deletes the monitor, so the raw pointer stays valid as long as the window. With
    // false, the window does not take its size from the content.
    setContentOwned (monitor, false);
    setSize (600, 400);
}

LoggerMonitorWindow::~LoggerMonitorWindow() = default;

void LoggerMonitorWindow::log (const juce::String& direction, const juce::String& description)
{
    monitor->log (direction, description);
}

void LoggerMonitorWindow::logDevice (const juce::String& text)
{
    monitor->logDevice (text);
}

void LoggerMonitorWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323e44));
}

void LoggerMonitorWindow::resized()
{
    juce::DocumentWindow::resized();
    if (auto* content = getContentComponent())
        content->setBounds (getLocalBounds());
}

void LoggerMonitorWindow::closeButtonPressed()
{
    if (onClosed != nullptr)
        onClosed();
    // Needs a window made with new, and an onClosed that has not deleted it already.
    delete this;
}
