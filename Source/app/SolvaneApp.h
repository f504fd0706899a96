#pragma once

#include "MainWindow.h"
#include "PrivateSettingsFile.h"
#include "SolvaneApplication.h"

/** The application object: owns the settings file and the main window. */
class SolvaneApp : public Solvane::SolvaneApplication
{
public:
    SolvaneApp();
    ~SolvaneApp() override;

    const juce::String getApplicationName() override { return "Solvane"; }
    const juce::String getApplicationVersion() override { return JUCE_APPLICATION_VERSION_STRING; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted (const juce::String&) override {}

    juce::ApplicationProperties& getApplicationProperties() override { return properties; }
    MainWindow* getMainWindow() { return mainWindow.get(); }

    /** The settings file's options: "Solvane.settings" directly in the user's
        application data folder (~/.config on Linux, Application Support on macOS). */
    static juce::PropertiesFile::Options settingsOptions();

protected:
    /** Ends the message loop. Tests replace it, since a real quit would end theirs. */
    virtual void requestQuit() { quit(); }

    /** The main window's content. Tests give theirs in-memory ports. */
    virtual std::unique_ptr<MainComponent> createMainComponent (juce::PropertiesFile* settings);

private:
    juce::ApplicationProperties properties;
    std::unique_ptr<PrivateSettingsFile> settingsGuard;
    std::unique_ptr<MainWindow> mainWindow;
};
