/*
 * Runs the application from start-up to shut-down. The constructor sets the settings file's
 * options, because initialise opens that file and hands it to the main window. The window takes
 * its size from it, and shutdown writes the size back.
 */
#include "SolvaneApp.h"

namespace
{
/** Asks to quit again once the dismissed modal windows have gone. */
class AsyncQuitRetrier : private juce::Timer
{
public:
    AsyncQuitRetrier() { startTimer (500); }

    void timerCallback() override
    {
        stopTimer();
        // The timer is the object's only owner, so it must come from new; nothing below may use a
        // member.
        delete this;
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    }
};
} // namespace

juce::PropertiesFile::Options SolvaneApp::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Solvane";
    options.filenameSuffix = ".settings";
    options.folderName = "";
    options.osxLibrarySubFolder = "Application Support";
    return options;
}

SolvaneApp::SolvaneApp()
{
    properties.setStorageParameters (settingsOptions());
}

void SolvaneApp::initialise (const juce::String&)
{
    mainWindow = std::make_unique<MainWindow> (getApplicationName(), properties.getUserSettings());
}

void SolvaneApp::shutdown()
{
    if (mainWindow != nullptr)
    {
        // Read while the window still exists. The file is saved after the window has gone, since
        // its content holds a pointer to these settings.
        auto* settings = properties.getUserSettings();
        settings->setValue ("AppWidth", mainWindow->getWidth());
        settings->setValue ("AppHeigth", mainWindow->getHeight());
    }
    mainWindow.reset();
    properties.saveIfNeeded();
}

void SolvaneApp::systemRequestedQuit()
{
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        new AsyncQuitRetrier();
    }
    else if (mainWindow != nullptr)
    {
        mainWindow->getMainComponent().askAllWindowsToClose();
    }
    quit();
}
