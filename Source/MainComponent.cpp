/*
 * Creates the hub, the file logger and the monitor window, then gives the hub a pointer to the
 * window and a callback that writes to the logger. Both are only borrowed, so the destructor
 * detaches them before freeing anything. Settings may be null; the window's visibility is then
 * neither restored nor saved.
 */
#include "MainComponent.h"

MainComponent::MainComponent (juce::PropertiesFile* s, std::unique_ptr<MidiPortBackend> backend)
    : settings (s)
{
    hub = std::make_unique<SolvaneComponent> (std::move (backend));
    addAndMakeVisible (*hub);

    fileLogger = std::make_unique<juce::FileLogger> (getLogFile(), "Solvane " + juce::String (JUCE_APPLICATION_VERSION_STRING),
                                                     1024 * 1024);
    juce::Logger::setCurrentLogger (fileLogger.get());

    midiMonitor = std::make_unique<MidiMonitorWindow>();
    hub->setMidiMonitor (midiMonitor.get());
    hub->setFileLog ([logger = fileLogger.get()] (const juce::String& line) { logger->logMessage (line); });

    if (settings != nullptr && settings->getBoolValue ("ShowMidiMonitor", false))
        midiMonitor->setVisible (true);

    setSize (800, 600);
}

MainComponent::~MainComponent()
{
    if (settings != nullptr)
        settings->setValue ("ShowMidiMonitor", midiMonitor->isVisible());

    hub->setMidiMonitor (nullptr);
    hub->setFileLog (nullptr);
    // JUCE holds the current logger as a plain pointer, so it is cleared before the logger is
    // destroyed.
    juce::Logger::setCurrentLogger (nullptr);
    fileLogger.reset();
    midiMonitor.reset();
    hub.reset();
}

juce::File MainComponent::getLogFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Solvane")
        .getChildFile ("solvane.log");
}

void MainComponent::askAllWindowsToClose()
{
    midiMonitor->setVisible (false);
}

void MainComponent::resized()
{
    hub->setBounds (getLocalBounds());
}
