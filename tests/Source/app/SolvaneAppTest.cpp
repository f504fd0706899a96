#include "app/AsyncQuitRetrier.h"
#include "app/SolvaneApp.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "FakeMidiBackend.h"
#include "ScriptedPrompts.h"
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

/** The application object over in-memory ports, stepped by the test; quit requests are counted. */
class PortsTestApp : public TestApp
{
public:
    FakeMidiBackend* ports = nullptr;

protected:
    std::unique_ptr<MainComponent> createMainComponent (juce::PropertiesFile* settings) override
    {
        MainComponent::Services services;
        auto backend = std::make_unique<FakeMidiBackend>();
        ports = backend.get();
        services.midiBackend = std::move (backend);
        services.autoTick = false;
        return std::make_unique<MainComponent> (settings, std::move (services));
    }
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
    // A timer of the retry's delay started now: timers fire in the order they fall due, so once it has fired, a retry
    // left running would have asked to quit, however late the machine ran them.
    auto fired = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (AsyncQuitRetrier::retryDelayMs, [fired] { *fired = true; });
    ASSERT_TRUE (pumpUntil ([fired] { return *fired; }));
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
        // A usable height below the window's least is raised to it.
        { -300, 500, 800, 600 },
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
        ASSERT_TRUE (pumpUntil ([&] { return ! settings->needsToBeSaved(); }, 60000)) << "the change was never saved";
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

TEST_F (SolvaneAppTest, QuitAsksBeforeLightEffectsThatAreInNoFileAreLost)
{
    PortsTestApp app;
    app.initialise ({});
    auto& prompts = ScriptedPrompts::current();
    prompts.reset();
    auto& main = app.getMainWindow()->getMainComponent();
    auto& hub = main.getHub();

    // A Beluga, known by its port name and its USB product id, answers with its versions.
    auto usbDevice = (home / "usb").getChildFile ("1-1");
    usbDevice.createDirectory();
    usbDevice.getChildFile ("product").replaceWithText ("BELUGA\n");
    usbDevice.getChildFile ("idProduct").replaceWithText ("12e0\n");
    app.ports->addPort ("BELUGA");
    hub.tick();
    hub.editDevice ("BELUGA");
    ASSERT_NE (hub.getCurrentDevice(), nullptr);
    hub.tick();
    const juce::uint8 versions[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 };
    ASSERT_TRUE (app.ports->deliver ("BELUGA", juce::MidiMessage::createSysExMessage (versions, (int) sizeof (versions))));
    hub.flushIncomingMidi();
    auto& beluga = *hub.getCurrentDevice()->device;
    beluga.flushIncomingMidi();
    ASSERT_EQ (beluga.getStatus(), Solvane::DEVICE_READY);
    auto* lights = dynamic_cast<Solvane::BelugaLightEffectsV010000*> (beluga.getPage (2));
    ASSERT_NE (lights, nullptr);

    const auto questions = [&]
    {
        return (int) std::count_if (prompts.shown.begin(), prompts.shown.end(), [] (auto& p) { return p.kind == "okcancel"; });
    };
    const auto quitByMenu = [&] { main.getCommandManager().invokeDirectly (MainComponent::quitCmd, false); };
    const auto quitByCloseButton = [&] { app.getMainWindow()->closeButtonPressed(); };

    // Nothing of the person's yet: nothing is asked.
    quitByMenu();
    EXPECT_EQ (app.quitRequests, 1);
    EXPECT_EQ (questions(), 0);

    // A track added: each way of quitting asks, and Cancel keeps the application and the work.
    lights->addTrack();
    for (const auto& quit : { std::function<void()> (quitByMenu), std::function<void()> (quitByCloseButton) })
    {
        prompts.shown.clear();
        prompts.okAnswers.push_back (false);
        quit();
        ASSERT_EQ (questions(), 1);
        EXPECT_EQ (prompts.shown[0].title, "Quit");
        EXPECT_TRUE (prompts.shown[0].message.startsWith ("The Beluga's Light Effects page holds work that is in no file"))
            << prompts.shown[0].message;
        EXPECT_EQ (app.quitRequests, 1) << "Cancel keeps the application running";
        EXPECT_EQ (lights->project.tracks.size(), 2u);
    }

    // Exported: nothing is asked.
    const auto file = home / "show.belugaeff";
    prompts.shown.clear();
    prompts.fileAnswers.push_back (file);
    lights->exportProject();
    ASSERT_TRUE (file.existsAsFile());
    app.systemRequestedQuit();
    EXPECT_EQ (questions(), 0);
    EXPECT_EQ (app.quitRequests, 2);

    // Changed again, with a modal window up: Quit is asked once, though the quit is asked for again
    // once the window has gone.
    lights->addTrack();
    main.getCommandManager().invokeDirectly (MainComponent::preferencesCmd, false);
    auto* modals = juce::ModalComponentManager::getInstance();
    ASSERT_EQ (modals->getNumModalComponents(), 1);
    prompts.shown.clear();
    prompts.okAnswers.push_back (true);
    quitByCloseButton();
    EXPECT_EQ (questions(), 1);
    // Answered in the question's own loop, the quit is asked for again from a fresh pass of the loop, then once
    // more after the modal window has gone.
    EXPECT_EQ (app.quitRequests, 2);
    EXPECT_TRUE (pumpUntil ([&] { return app.quitRequests == 4; }, 60000));
    EXPECT_EQ (questions(), 1);

    app.shutdown();
    prompts.reset();
}
