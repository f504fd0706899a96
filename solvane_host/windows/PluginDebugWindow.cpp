/*
 * Logs a processor's parameter changes and gestures as lines in a list. A callback queues its line
 * in pendingLogEntries and asks for an update, and handleAsyncUpdate moves the queue into
 * logEntries. The list reads only logEntries, which stays on the message thread, so counting and
 * painting rows need no lock.
 */
#include "PluginDebugWindow.h"

namespace Solvane::Host
{
PluginDebugWindow::PluginDebugWindow (juce::AudioProcessor& processor)
    : juce::AudioProcessorEditor (processor), audioProc (processor)
{
    setSize (500, 200);
    addAndMakeVisible (list);

    for (auto* parameter : audioProc.getParameters())
        parameter->addListener (this);

    logEntries.add ("Parameter debug log started");
}

PluginDebugWindow::~PluginDebugWindow()
{
    cancelPendingUpdate();

    // The parameters belong to the processor, so each must drop its pointer to this window.
    for (auto* parameter : audioProc.getParameters())
        parameter->removeListener (this);
}

void PluginDebugWindow::parameterValueChanged (int parameterIndex, float newValue)
{
    // An index out of range gives null and is ignored.
    if (auto* parameter = audioProc.getParameters()[parameterIndex])
        appendToLog ("parameter change", *parameter,
                     "\"" + parameter->getCurrentValueAsText() + "\" (" + juce::String (newValue, 4) + ")");
}

void PluginDebugWindow::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (auto* parameter = audioProc.getParameters()[parameterIndex])
        appendToLog ("gesture", *parameter, gestureIsStarting ? "start" : "end");
}

void PluginDebugWindow::appendToLog (const juce::String& action, juce::AudioProcessorParameter& parameter,
                                     const juce::String& value)
{
    // Built before the lock is taken, so other threads wait only for the add. A new value of 0.5
    // ends its line with "(0.5000)".
    const auto line = action + " \"" + parameter.getName (30) + "\" [" + juce::String (parameter.getParameterIndex())
                      + "]: " + value;
    {
        const juce::ScopedLock lock (pendingLogLock);
        pendingLogEntries.add (line);
    }

    // Several requests before the next update are merged into one, which then moves all the queued
    // lines.
    triggerAsyncUpdate();
}

void PluginDebugWindow::handleAsyncUpdate()
{
    // Drops the oldest lines before adding new ones: 401 lines lose 101 and keep 300. A large
    // batch can therefore leave more than 400 until the next update.
    if (logEntries.size() > 400)
        logEntries.removeRange (0, logEntries.size() - 300);

    {
        const juce::ScopedLock lock (pendingLogLock);
        logEntries.addArray (pendingLogEntries);
        pendingLogEntries.clear();
    }

    // The list must learn the new row count before it can scroll to the last row.
    list.updateContent();
    list.scrollToEnsureRowIsOnscreen (logEntries.size() - 1);
}

int PluginDebugWindow::getNumRows()
{
    return logEntries.size();
}

void PluginDebugWindow::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    g.setColour (getLookAndFeel().findColour (juce::TextEditor::textColourId));

    // A list box may ask for rows past the end, which stay blank.
    if (juce::isPositiveAndBelow (row, logEntries.size()))
        g.drawText (logEntries[row], juce::Rectangle<int> { 0, 0, width, height }, juce::Justification::left, true);
}

void PluginDebugWindow::resized()
{
    list.setBounds (getLocalBounds());
}
} // namespace Solvane::Host
