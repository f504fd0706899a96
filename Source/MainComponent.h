#pragma once

#include "MidiMonitorWindow.h"
#include "SolvaneComponent.h"

/**
    The main window's content: owns the device hub, the MIDI monitor window and the
    file logger that records the application's steps.
*/
class MainComponent : public juce::Component
{
public:
    explicit MainComponent (juce::PropertiesFile* settings,
                            std::unique_ptr<MidiPortBackend> backend = MidiPortBackend::createDefault());
    ~MainComponent() override;

    SolvaneComponent& getHub() { return *hub; }
    MidiMonitorWindow& getMidiMonitor() { return *midiMonitor; }
    juce::FileLogger* getFileLogger() { return fileLogger.get(); }

    /** Closes the other windows before the application quits. */
    void askAllWindowsToClose();

    /** Where the log file lives: the user's application data folder. */
    static juce::File getLogFile();

    void resized() override;

private:
    juce::PropertiesFile* settings;
    std::unique_ptr<SolvaneComponent> hub;
    std::unique_ptr<juce::FileLogger> fileLogger;
    std::unique_ptr<MidiMonitorWindow> midiMonitor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
