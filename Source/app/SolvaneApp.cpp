#include "SolvaneApp.h"
#include "AsyncQuitRetrier.h"

#include <cstdlib>

juce::PropertiesFile::Options SolvaneApp::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Solvane";
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    // Saved only through PrivateSettingsFile, which keeps the file owner-only.
    options.millisecondsBeforeSaving = -1;
   #if JUCE_LINUX || JUCE_BSD
    // JUCE would use ~/.Solvane; the user's configuration folder is the Linux counterpart.
    options.folderName = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName();
   #else
    options.folderName = "";
   #endif
    return options;
}

SolvaneApp::SolvaneApp()
{
    properties.setStorageParameters (settingsOptions());
    settingsGuard = std::make_unique<PrivateSettingsFile> (*properties.getUserSettings());
}

SolvaneApp::~SolvaneApp()
{
    settingsGuard.reset();
}

void SolvaneApp::initialise (const juce::String&)
{
   #if JUCE_LINUX || JUCE_BSD
    // Every font resolves to an embedded face (SolvaneLookAndFeel), so JUCE need not open each
    // font file installed on the system to list them before the first text: its font path names
    // no folder (a path set by the user is kept).
    setenv ("JUCE_FONT_PATH", "/dev/null", 0);
   #endif
    mainWindow = std::make_unique<MainWindow> (getApplicationName(), properties.getUserSettings(),
                                               createMainComponent (properties.getUserSettings()));
}

std::unique_ptr<MainComponent> SolvaneApp::createMainComponent (juce::PropertiesFile* settings)
{
    return std::make_unique<MainComponent> (settings);
}

void SolvaneApp::shutdown()
{
    if (mainWindow != nullptr)
    {
        auto* settings = properties.getUserSettings();
        settings->setValue ("AppWidth", mainWindow->getWidth());
        settings->setValue ("AppHeigth", mainWindow->getHeight());
    }

    mainWindow.reset();
    AsyncQuitRetrier::deleteAll();
    PrivateSettingsFile::saveIfNeeded (*properties.getUserSettings());
}

void SolvaneApp::systemRequestedQuit()
{
    if (mainWindow != nullptr)
    {
        auto& main = mainWindow->getMainComponent();
        const bool agreedBefore = main.hasAgreedToQuit();
        if (! main.mayQuit())
            return;

        // Answered in the question's own event loop: a quit requested from here is taken by JUCE's Linux loop
        // only at the next window event (the loop that ran the question has emptied the outer pass's list of
        // callbacks, so that pass never reports the quit). Asked again from a fresh pass, it ends at once.
        if (! agreedBefore && main.hasAgreedToQuit())
        {
            new AsyncQuitRetrier();
            return;
        }
    }

    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        // The dismissed windows go asynchronously; ask again once they have.
        new AsyncQuitRetrier();
    }
    else if (mainWindow != nullptr)
    {
        mainWindow->getMainComponent().askAllWindowsToClose();
    }

    requestQuit();
}
