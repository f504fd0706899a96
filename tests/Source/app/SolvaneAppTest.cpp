#include "app/AsyncQuitRetrier.h"
#include "app/SolvaneApp.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
/** The application object without ending the test's message loop: quit requests are counted. */
class TestApp : public SolvaneApp
{
public:
    int quitRequests = 0;

protected:
    void requestQuit() override { ++quitRequests; }
};

juce::JUCEApplicationBase* noApplication() { return nullptr; }
} // namespace

class SolvaneAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
        (home / "midi").createDirectory();
        setenv ("SOLVANE_MIDI_DIR", (home / "midi").getFullPathName().toRawUTF8(), 1);
        setenv ("SOLVANE_USB_ROOT", (home / "usb").getFullPathName().toRawUTF8(), 1);

        // The framework lets only a standalone program make an application object.
        previousFactory = juce::JUCEApplicationBase::createInstance;
        juce::JUCEApplicationBase::createInstance = &noApplication;
    }

    void TearDown() override
    {
        juce::JUCEApplicationBase::createInstance = previousFactory;
        unsetenv ("SOLVANE_MIDI_DIR");
        unsetenv ("SOLVANE_USB_ROOT");
    }

    juce::File settingsFile() const { return home.get().getChildFile (".config/Solvane.settings"); }

    TempFolder home;
    juce::JUCEApplicationBase::CreateInstanceFunction previousFactory = nullptr;
};

TEST_F (SolvaneAppTest, NamesItselfAndKeepsItsSettingsInTheConfigurationFolder)
{
    TestApp app;
    EXPECT_EQ (app.getApplicationName(), "Solvane");
    EXPECT_EQ (app.getApplicationVersion(), "1.10.1");
    EXPECT_TRUE (app.moreThanOneInstanceAllowed());
    EXPECT_EQ (app.getApplicationProperties().getUserSettings()->getFile(), settingsFile());
}

TEST_F (SolvaneAppTest, TheWindowSizeAtQuitIsTheSizeOfTheNextStart)
{
    {
        TestApp app;
        app.initialise ({});
        ASSERT_NE (app.getMainWindow(), nullptr);
        EXPECT_EQ (app.getMainWindow()->getWidth(), 800); // a fresh settings file
        EXPECT_EQ (app.getMainWindow()->getHeight(), 600);
        EXPECT_TRUE (app.getMainWindow()->isVisible());

        app.getMainWindow()->setSize (1024, 700);
        app.getMainWindow()->getMainComponent().getMidiMonitor()->setVisible (true);
        app.shutdown();
        EXPECT_EQ (app.getMainWindow(), nullptr);
    }

    ASSERT_TRUE (settingsFile().existsAsFile());

    TestApp app;
    auto* settings = app.getApplicationProperties().getUserSettings();
    EXPECT_EQ (settings->getIntValue ("AppWidth"), 1024);
    EXPECT_EQ (settings->getIntValue ("AppHeigth"), 700);
    EXPECT_TRUE (settings->getBoolValue ("ShowMidiMonitor"));

    app.initialise ({});
    EXPECT_EQ (app.getMainWindow()->getWidth(), 1024);
    EXPECT_EQ (app.getMainWindow()->getHeight(), 700);
    EXPECT_TRUE (app.getMainWindow()->getMainComponent().getMidiMonitor()->isVisible());
    app.shutdown();
}

TEST_F (SolvaneAppTest, QuitDismissesModalWindowsAndAsksAgainLater)
{
    TestApp app;
    app.initialise ({});

    // No modal window: quits at once.
    app.systemRequestedQuit();
    EXPECT_EQ (app.quitRequests, 1);
    EXPECT_EQ (AsyncQuitRetrier::getNumPending(), 0);

    // A modal window (the audio settings) is dismissed, the quit goes ahead and is asked again later.
    app.getMainWindow()->getMainComponent().getCommandManager().invokeDirectly (MainComponent::preferencesCmd, false);
    auto* modals = juce::ModalComponentManager::getInstance();
    ASSERT_EQ (modals->getNumModalComponents(), 1);

    app.systemRequestedQuit();
    EXPECT_EQ (app.quitRequests, 2);
    EXPECT_EQ (AsyncQuitRetrier::getNumPending(), 1);
    EXPECT_TRUE (pumpUntil ([&] { return modals->getNumModalComponents() == 0; }, 60000));

    EXPECT_TRUE (pumpUntil ([&] { return app.quitRequests == 3; }, 60000));
    EXPECT_EQ (AsyncQuitRetrier::getNumPending(), 0);

    // The window's close button takes the same way.
    app.getMainWindow()->closeButtonPressed();
    EXPECT_EQ (app.quitRequests, 4);

    app.shutdown();
}

TEST_F (SolvaneAppTest, ShutDownEndsARetryThatHasNotFiredYet)
{
    TestApp app;
    app.initialise ({});
    new AsyncQuitRetrier();
    app.shutdown();
    EXPECT_EQ (AsyncQuitRetrier::getNumPending(), 0);
    pumpMessages (AsyncQuitRetrier::retryDelayMs + 200);
    EXPECT_EQ (app.quitRequests, 0);
}

TEST_F (SolvaneAppTest, UnusableStoredSizesFallBackToTheDefault)
{
    struct Row
    {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    const Row rows[] = {
        { 0, 0, 800, 600 },
        { -300, 500, 800, 500 },
        { 1200, 99999, 1200, 600 },
    };

    for (const auto& row : rows)
    {
        TestApp app;
        auto* settings = app.getApplicationProperties().getUserSettings();
        settings->setValue ("AppWidth", row.width);
        settings->setValue ("AppHeigth", row.height);
        MainWindow window ("Solvane", settings);
        EXPECT_EQ (window.getWidth(), row.expectedWidth);
        EXPECT_EQ (window.getHeight(), row.expectedHeight);
    }
}

TEST_F (SolvaneAppTest, TheSettingsFileIsReadableByItsOwnerOnly)
{
    const auto mode = [this]
    {
        struct stat info {};
        return ::stat (settingsFile().getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
    };

    // An older file written with the default permissions is tightened at start.
    settingsFile().getParentDirectory().createDirectory();
    settingsFile().replaceWithText ("<?xml version=\"1.0\"?><PROPERTIES/>");
    ::chmod (settingsFile().getFullPathName().toRawUTF8(), 0644);

    {
        TestApp app;
        EXPECT_EQ (mode(), 0600);

        // Changes saved while the application runs, and at its end, keep the file owner-only.
        auto* settings = app.getApplicationProperties().getUserSettings();
        settings->setValue ("UpdateServiceClientKey", "00ff");
        pumpMessages (50);
        EXPECT_FALSE (settings->needsToBeSaved());
        EXPECT_EQ (mode(), 0600);

        app.initialise ({});
        app.getMainWindow()->setSize (900, 650);
        app.shutdown();
        EXPECT_EQ (mode(), 0600);
    }

    EXPECT_EQ (mode(), 0600);
    TestApp again;
    EXPECT_EQ (again.getApplicationProperties().getUserSettings()->getValue ("UpdateServiceClientKey"), "00ff");
    EXPECT_EQ (again.getApplicationProperties().getUserSettings()->getIntValue ("AppWidth"), 900);
}
