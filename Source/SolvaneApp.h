#pragma once

#include "MainWindow.h"

/** The application object: owns the settings file and the main window. */
class SolvaneApp : public juce::JUCEApplication
{
public:
    SolvaneApp();

    const juce::String getApplicationName() override { return "Solvane"; }
    const juce::String getApplicationVersion() override { return "1.10.1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted (const juce::String&) override {}

    juce::ApplicationProperties& getApplicationProperties() { return properties; }
    MainWindow* getMainWindow() { return mainWindow.get(); }

    /** The settings file's options: "Solvane.settings" in the user's application data folder. */
    static juce::PropertiesFile::Options settingsOptions();

private:
    juce::ApplicationProperties properties;
    std::unique_ptr<MainWindow> mainWindow;
};
