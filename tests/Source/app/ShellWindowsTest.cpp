#include "app/AboutWindowComponent.h"
#include "firmware/FirmwareUpgradeBuilder.h"
#include "app/FloatingToolWindow.h"
#include "monitor/LoggerMonitorWindow.h"
#include "ShellFixture.h"
#include "MainWindowArea.h"
#include "KeyStrokes.h"
#include "MouseClicks.h"
#include "PeerMouse.h"
#include "ScreenGrab.h"
#include "PostedMessages.h"
#include "XEventQueue.h"

#include <thread>

using Cmd = MainComponent::CommandIDs;

//==============================================================================
using MidiMonitorSettingsTest = ShellFixture;

TEST_F (MidiMonitorSettingsTest, StartsHiddenAtTheDefaultBoundsWithoutSettings)
{
    auto* monitor = main->getMidiMonitor();
    ASSERT_NE (monitor, nullptr);
    EXPECT_FALSE (monitor->isVisible());
    EXPECT_EQ (monitor->getName(), "Midi Monitor");
    // In the middle of the main window (here, with none, of the screen), its menu bar left free.
    EXPECT_EQ (monitor->getBounds(), juce::Rectangle<int> (600, 400).withCentre (ferrocast::widgets::MainWindowArea::get().getCentre()));
    EXPECT_TRUE (monitor->isResizable());
    EXPECT_FALSE (monitor->isUsingNativeTitleBar());

    EXPECT_TRUE (invoke (Cmd::midiMonitorCmd));
    EXPECT_TRUE (monitor->isVisible());
    EXPECT_NE (commandInfo (Cmd::midiMonitorCmd).flags & juce::ApplicationCommandInfo::isTicked, 0);
    EXPECT_TRUE (invoke (Cmd::midiMonitorCmd));
    EXPECT_FALSE (monitor->isVisible());
    EXPECT_EQ (commandInfo (Cmd::midiMonitorCmd).flags & juce::ApplicationCommandInfo::isTicked, 0);

    // The hub writes its rows into this window.
    EXPECT_EQ (main->getMidiMonitor(), monitor);
}

TEST_F (MidiMonitorSettingsTest, AFreshMonitorStaysOffTheScreenUntilTheViewMenuShowsIt)
{
    auto* monitor = main->getMidiMonitor();
    connectReady ("Dunlin"); // a controller is selected: its request and reply are rows already
    // The selection's requests and replies handled, and the window system's news of them: a window opened would be mapped.
    ASSERT_TRUE (handleWhatCameAndPosted());
    EXPECT_FALSE (monitor->isVisible());
    EXPECT_EQ (screen::countMappedWindowsTitled ("Midi Monitor"), 0);

    EXPECT_TRUE (invoke (Cmd::midiMonitorCmd));
    ASSERT_TRUE (pumpUntil ([] { return screen::countMappedWindowsTitled ("Midi Monitor") == 1; }, 60000));

    // A sync sends from its worker thread, holding the message-thread lock for each message.
    std::atomic<bool> done { false };
    std::thread worker ([&]
    {
        for (int i = 0; i < 120; ++i)
        {
            const juce::MessageManagerLock lock;
            main->getHub().sendToMidiOutputs (juce::MidiMessage::controllerEvent (1, 7, i), "row " + juce::String (i));
        }
        done = true;
    });
    while (! done)
        pumpMessages (1);
    worker.join();

    const auto rows = (int) monitor->getRows().size();
    ASSERT_GT (rows, 120);
    EXPECT_TRUE (pumpUntil ([&] { return monitor->getMonitor().getTable().getNumRowsShown() == rows; }, 60000));

    const auto onScreenAsPainted = [&]
    {
        const auto shown = screen::grab (*monitor);
        juce::Image painted (juce::Image::RGB, monitor->getWidth(), monitor->getHeight(), true);
        {
            juce::Graphics g (painted);
            monitor->paintEntireComponent (g, true);
        }
        return shown.isValid() && screen::countDifferentPixels (shown, painted) < shown.getWidth() * shown.getHeight() / 100;
    };
    EXPECT_TRUE (pumpUntil (onScreenAsPainted, 60000));

    EXPECT_TRUE (invoke (Cmd::midiMonitorCmd));
    EXPECT_TRUE (pumpUntil ([] { return screen::countMappedWindowsTitled ("Midi Monitor") == 0; }, 60000));
}

TEST_F (MidiMonitorSettingsTest, VisibilityAndBoundsCarryOverToTheNextRun)
{
    struct Row
    {
        bool visible;
        juce::Rectangle<int> bounds;
    };
    const Row rows[] = {
        { true, { 120, 130, 640, 480 } },
        { false, { 200, 210, 500, 400 } },
        { true, { 60, 70, 900, 700 } },
    };

    for (const auto& row : rows)
    {
        auto* monitor = main->getMidiMonitor();
        monitor->setVisible (row.visible);
        monitor->setBounds (row.bounds);
        createMain(); // quit and start again

        EXPECT_EQ (settings->getBoolValue ("ShowMidiMonitor"), row.visible);
        EXPECT_EQ (settings->getIntValue ("MidiMonitor_X"), row.bounds.getX());
        EXPECT_EQ (settings->getIntValue ("MidiMonitor_Y"), row.bounds.getY());
        EXPECT_EQ (settings->getIntValue ("MidiMonitor_WIDTH"), row.bounds.getWidth());
        EXPECT_EQ (settings->getIntValue ("MidiMonitor_HEIGHT"), row.bounds.getHeight());

        EXPECT_EQ (main->getMidiMonitor()->isVisible(), row.visible);
        EXPECT_EQ (main->getMidiMonitor()->getBounds(), row.bounds);
    }

    // Stored sizes that no window can have fall back to the defaults.
    main.reset();
    settings->setValue ("MidiMonitor_WIDTH", 0);
    settings->setValue ("MidiMonitor_HEIGHT", -20);
    createMain();
    EXPECT_EQ (main->getMidiMonitor()->getWidth(), 600);
    EXPECT_EQ (main->getMidiMonitor()->getHeight(), 400);
}

//==============================================================================
using ShellLogTest = ShellFixture;

TEST_F (ShellLogTest, TheLogFileRecordsTheApplicationsSteps)
{
    const auto log = home.get().getChildFile (".config/Solvane/solvane.log");
    ASSERT_EQ (MainComponent::getLogFile(), log);
    ASSERT_NE (main->getFileLogger(), nullptr);

    juce::Logger::writeToLog ("a step of note");
    connectReady ("Dunlin"); // the hub writes its MIDI lines to the same file

    const auto text = log.loadFileAsString();
    EXPECT_TRUE (text.contains ("Solvane"));
    EXPECT_TRUE (text.contains ("a step of note"));
    EXPECT_TRUE (text.contains ("In : "));

    main.reset();
    juce::Logger::writeToLog ("after the main component"); // no logger: must not reach a deleted one
    EXPECT_FALSE (log.loadFileAsString().contains ("after the main component"));
}

//==============================================================================
class AboutWindowTest : public ShellFixture
{
protected:
    Solvane::FloatingToolWindow* about() { return dynamic_cast<Solvane::FloatingToolWindow*> (main->getAboutWindow()); }

    static int countAboutWindows()
    {
        int n = 0;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            n += dynamic_cast<Solvane::FloatingToolWindow*> (juce::Desktop::getInstance().getComponent (i)) != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F (AboutWindowTest, OpensOnceAndClosesWithEscapeOrItsCloseButton)
{
    EXPECT_EQ (main->getAboutWindow(), nullptr);

    EXPECT_TRUE (invoke (Cmd::aboutCmd));
    auto* first = about();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (invoke (Cmd::aboutCmd));
    EXPECT_EQ (about(), first);
    EXPECT_EQ (countAboutWindows(), 1);

    EXPECT_EQ (first->getName(), "About");
    EXPECT_TRUE (first->isVisible());
    EXPECT_FALSE (first->isResizable());
    EXPECT_EQ (first->getContentComponent()->getWidth(), 500);
    EXPECT_EQ (first->getContentComponent()->getHeight(), 300);
    EXPECT_FALSE (first->isCurrentlyModal());

    // Escape closes it, and the next About opens a fresh one.
    EXPECT_TRUE (static_cast<juce::Component*> (first)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (main->getAboutWindow(), nullptr);
    EXPECT_EQ (countAboutWindows(), 0);

    EXPECT_TRUE (invoke (Cmd::aboutCmd));
    ASSERT_NE (about(), nullptr);
    about()->closeButtonPressed();
    EXPECT_EQ (main->getAboutWindow(), nullptr);

    // Left open at shut-down, it goes with the main component.
    EXPECT_TRUE (invoke (Cmd::aboutCmd));
    main.reset();
    EXPECT_EQ (countAboutWindows(), 0);
}

TEST_F (AboutWindowTest, ShowsNameVersionBuildDateNoticeAndLink)
{
    EXPECT_TRUE (invoke (Cmd::aboutCmd));
    ASSERT_NE (about(), nullptr);
    auto* content = dynamic_cast<AboutWindowComponent*> (about()->getContentComponent());
    ASSERT_NE (content, nullptr);

    EXPECT_EQ (content->getTitleLabel().getText(), "Solvane");
    EXPECT_EQ (content->getTitleLabel().getFont().getHeight(), 35.0f);
    EXPECT_TRUE (content->getTitleLabel().getFont().isBold());

    const auto built = juce::Time::getCompilationDate();
    EXPECT_EQ (content->getVersionLabel().getText(), AboutWindowComponent::versionText ("1.10.1", built));
    EXPECT_TRUE (content->getNoticeLabel().getText().contains (juce::String (built.getYear())));
    EXPECT_TRUE (content->getNoticeLabel().getText().contains ("Harlun"));
    EXPECT_EQ (content->getLink().getButtonText(), "About Us");
    EXPECT_TRUE (content->getLink().getTooltip().isEmpty());

    struct Row
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };
    const Row layout[] = {
        { &content->getTitleLabel(), { 150, 100, 200, 40 } },
        { &content->getVersionLabel(), { 150, 150, 200, 40 } },
        { &content->getLink(), { 150, 260, 200, 20 } },
        { &content->getNoticeLabel(), { 0, 260, 150, 20 } },
    };
    for (const auto& row : layout)
        EXPECT_EQ (row.component->getBounds(), row.bounds) << row.component->getName();
}

TEST (AboutWindowComponent, VersionTextAndLinkAddress)
{
    struct Row
    {
        juce::Time date;
        const char* expected;
    };
    const Row rows[] = {
        { juce::Time (2024, 2, 7, 12, 0), "v1.10.1\nBuild date: 7 Mar 2024" },
        { juce::Time (2025, 11, 31, 12, 0), "v1.10.1\nBuild date: 31 Dec 2025" },
    };
    for (const auto& row : rows)
        EXPECT_EQ (AboutWindowComponent::versionText ("1.10.1", row.date), row.expected);

    // Only web addresses reach the browser.
    struct LinkRow
    {
        const char* address;
        bool enabled;
    };
    const LinkRow links[] = {
        { "https://www.example.com", true },
        { "http://example.com/about", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "", false },
    };
    for (const auto& link : links)
    {
        AboutWindowComponent content (link.address);
        EXPECT_EQ (content.getLink().isEnabled(), link.enabled) << link.address;
    }
}

//==============================================================================
TEST (LogWindow, LogsRowsClearsAndShowsTheDeviceStatus)
{
    auto* window = new LoggerMonitorWindow ("Log", juce::Colours::black, juce::DocumentWindow::allButtons);
    bool closed = false;
    window->onClosed = [&closed] { closed = true; };
    window->setVisible (true);

    EXPECT_EQ (window->getWidth(), 600);
    EXPECT_EQ (window->getHeight(), 400);

    auto& monitor = window->getMonitor();
    auto* table = monitor.getTable();
    ASSERT_NE (table, nullptr);

    window->log ("Out", "Product Info Request");
    window->log ("In", "Product Info");
    EXPECT_EQ (table->getNumRows(), 2);
    EXPECT_EQ (table->getText (1, 0), "1");
    EXPECT_EQ (table->getText (2, 1), "In");
    EXPECT_EQ (table->getText (3, 1), "Product Info");
    EXPECT_EQ (table->getText (9, 0), ""); // no such column

    window->logDevice ("ready");
    EXPECT_EQ (monitor.getStatusLabel().getText(), "Device Status : ready");

    // After "Clear" the next row is number 1 again.
    monitor.getClearButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return table->getNumRows() == 0; }, 60000)) << "Clear left the rows";
    EXPECT_EQ (table->getNumRows(), 0);
    window->log ("Out", "again");
    EXPECT_EQ (table->getNumRows(), 1);
    EXPECT_EQ (table->getText (1, 0), "1");

    // The log's columns are painted text, never cell components.
    table->getTable().updateContent();
    for (int column = 1; column <= 3; ++column)
    {
        auto* cell = table->getTable().getCellComponent (column, 0);
        EXPECT_EQ (dynamic_cast<juce::Label*> (cell), nullptr);
        EXPECT_EQ (dynamic_cast<LoggerLogTableComponent::SelectionColumnCustomComponent*> (cell), nullptr);
    }

    // Layout: button and label on a 40-pixel band, the table below, an empty band at the bottom.
    monitor.setSize (600, 400);
    EXPECT_EQ (monitor.getClearButton().getBounds(), juce::Rectangle<int> (0, 0, 80, 40));
    EXPECT_EQ (monitor.getStatusLabel().getBounds(), juce::Rectangle<int> (80, 0, 200, 40));
    EXPECT_EQ (table->getBounds(), juce::Rectangle<int> (0, 40, 600, 320));

    window->closeButtonPressed(); // deletes the window
    EXPECT_TRUE (closed);
}

TEST (LogWindow, SortsByAColumnWithTheIdAsTieBreak)
{
    LoggerLogTableComponent table;
    table.log ("Out", "b");
    table.log ("In", "a");
    table.log ("Out", "a");
    table.log ("In", "b");

    auto column = [&table] (int columnId)
    {
        juce::StringArray values;
        for (int row = 0; row < table.getNumRows(); ++row)
            values.add (table.getText (columnId, row));
        return values.joinIntoString (",");
    };

    table.sortOrderChanged (2, true);
    EXPECT_EQ (column (1), "2,4,1,3");
    table.sortOrderChanged (3, false);
    EXPECT_EQ (column (1), "4,1,3,2");
    table.sortOrderChanged (1, true);
    EXPECT_EQ (column (1), "1,2,3,4");

    // Cells of the editable-text and selection kinds write back into their rows.
    table.setText (3, 0, "edited");
    EXPECT_EQ (table.getText (3, 0), "edited");
    std::unique_ptr<juce::Component> selection (table.refreshComponentForCell (0, LoggerLogTableComponent::selectionColumnId,
                                                                               false, nullptr));
    EXPECT_NE (dynamic_cast<LoggerLogTableComponent::SelectionColumnCustomComponent*> (selection.get()), nullptr);
    EXPECT_EQ (table.refreshComponentForCell (0, 3, false, nullptr), nullptr);
}

//==============================================================================
using AudioSettingsTest = ShellFixture;

TEST_F (AudioSettingsTest, PreferencesOpenAModalDialogThatStoresTheStateWhenDismissed)
{
    EXPECT_TRUE (invoke (Cmd::preferencesCmd));
    auto* modals = juce::ModalComponentManager::getInstance();
    ASSERT_EQ (modals->getNumModalComponents(), 1);
    auto* dialog = dynamic_cast<juce::DialogWindow*> (modals->getModalComponent (0));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Audio Settings");
    EXPECT_FALSE (dialog->isResizable());
    EXPECT_FALSE (settings->containsKey ("audioDeviceState"));

    dialog->exitModalState (0);
    EXPECT_TRUE (pumpUntil ([&] { return modals->getNumModalComponents() == 0; }));
    EXPECT_TRUE (pumpUntil ([&] { return settings->containsKey ("audioDeviceState"); }, 60000)) << "the settings were never stored";
}

TEST_F (AudioSettingsTest, ADialogOutlivingTheMainComponentStoresNothing)
{
    EXPECT_TRUE (invoke (Cmd::preferencesCmd));
    main.reset();
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    // The dialog's ending handled, and what it posted: a store it made would be in the settings now.
    ASSERT_TRUE (handleWhatCameAndPosted());
    EXPECT_FALSE (settings->containsKey ("audioDeviceState"));
}

TEST_F (AboutWindowTest, TheFirmwareBuilderOpensFromTheViewMenuAndItsExitClosesIt)
{
    EXPECT_EQ (main->getFirmwareBuilderWindow(), nullptr);
    EXPECT_TRUE (invoke (Cmd::firmwareBuilderCmd));
    auto* window = dynamic_cast<Solvane::FloatingToolWindow*> (main->getFirmwareBuilderWindow());
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (invoke (Cmd::firmwareBuilderCmd));
    EXPECT_EQ (main->getFirmwareBuilderWindow(), window);
    EXPECT_EQ (window->getName(), "Firmware Upgrade Builder");

    auto* builder = dynamic_cast<Solvane::FirmwareUpgradeBuilder*> (window->getContentComponent());
    ASSERT_NE (builder, nullptr);
    EXPECT_EQ (builder->getWidth(), 720);
    EXPECT_EQ (builder->getHeight(), 400);

    builder->exitButton.triggerClick();
    for (int i = 0; i < 50 && main->getFirmwareBuilderWindow() != nullptr; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (main->getFirmwareBuilderWindow(), nullptr);
    EXPECT_EQ (countAboutWindows(), 0);
}

//==============================================================================
/** The main component in an 800 x 600 window, as the application shows it, on a larger screen without a window
    manager: the application's other windows are placed by the application alone. */
class WindowsWithinTheMainWindowTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        showMainWindow();
    }

    void TearDown() override
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        handleWhatCameAndPosted(); // the boxes' windows gone before the main window goes
        ferrocast::widgets::MainWindowArea::setMainWindow (nullptr);
        mainWindow.reset();
        ShellFixture::TearDown();
    }

    void showMainWindow()
    {
        mainWindow = std::make_unique<juce::DocumentWindow> ("Solvane", juce::Colours::black, 0, true);
        mainWindow->setUsingNativeTitleBar (true);
        mainWindow->setContentNonOwned (main.get(), false);
        mainWindow->setBounds (40, 30, 800, 600);
        mainWindow->setVisible (true);
        ferrocast::widgets::MainWindowArea::setMainWindow (mainWindow.get());
        ASSERT_TRUE (pumpUntil ([this] { return mainWindow->isShowing(); }, 60000));
        main->mainWindowPlaced();
        area = mainWindow->getScreenBounds();
    }

    /** The window as a person finds it: inside the main window, its menu bar free, with its own title bar and
        close button, inside too. */
    void expectWithinTheMainWindow (juce::DocumentWindow& window)
    {
        ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }, 60000));
        const auto bounds = window.getScreenBounds();
        EXPECT_TRUE (area.contains (bounds)) << bounds.toString() << " outside " << area.toString();
        const auto bar = main->getMenuBar().getScreenBounds();
        EXPECT_FALSE (bounds.intersects (bar)) << bounds.toString() << " over the menu bar at " << bar.toString();
        EXPECT_FALSE (window.isUsingNativeTitleBar()) << "no window manager draws a native one";
        auto* close = window.getCloseButton();
        ASSERT_NE (close, nullptr) << "no close button";
        EXPECT_TRUE (close->isShowing());
        EXPECT_TRUE (bounds.contains (close->getScreenBounds()));
        // Without a window manager a minimised window is lost and a maximised one covers the menu bar.
        EXPECT_EQ (window.getMinimiseButton(), nullptr);
        EXPECT_EQ (window.getMaximiseButton(), nullptr);
        if (auto* content = window.getContentComponent())
            EXPECT_TRUE (bounds.contains (content->getScreenBounds())) << "its content is cut";
    }

    std::unique_ptr<juce::DocumentWindow> mainWindow;
    juce::Rectangle<int> area;
};

// View > Midi Monitor, Help > About, the Firmware Upgrade Builder and the audio settings open inside the main window,
// leave its menu bar free, and close with Escape and with a click on their own close button.
TEST_F (WindowsWithinTheMainWindowTest, EveryWindowOpensInsideAndClosesWithEscapeOrItsCloseButton)
{
    struct Row
    {
        const char* name;
        Cmd command;
        std::function<juce::DocumentWindow*()> find;
    };
    const auto modal = [] { return dynamic_cast<juce::DocumentWindow*> (juce::Component::getCurrentlyModalComponent()); };
    const Row rows[] = {
        { "Midi Monitor", Cmd::midiMonitorCmd,
          [this]() -> juce::DocumentWindow* { return main->getMidiMonitor()->isVisible() ? main->getMidiMonitor() : nullptr; } },
        { "About", Cmd::aboutCmd, [this] { return dynamic_cast<juce::DocumentWindow*> (main->getAboutWindow()); } },
        { "Firmware Upgrade Builder", Cmd::firmwareBuilderCmd,
          [this] { return dynamic_cast<juce::DocumentWindow*> (main->getFirmwareBuilderWindow()); } },
        { "Audio Settings", Cmd::preferencesCmd, modal },
    };

    for (const auto& row : rows)
    {
        for (const bool escape : { true, false })
        {
            SCOPED_TRACE (juce::String (row.name) + (escape ? ", closed with Escape" : ", closed with its close button"));
            EXPECT_TRUE (invoke (row.command));
            juce::DocumentWindow* window = nullptr;
            ASSERT_TRUE (pumpUntil ([&] { return (window = row.find()) != nullptr; }, 60000));
            EXPECT_EQ (window->getName(), row.name);
            expectWithinTheMainWindow (*window);

            if (escape)
            {
                ASSERT_NE (window->getPeer(), nullptr);
                window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
            }
            else
            {
                auto* close = window->getCloseButton();
                ASSERT_NE (close, nullptr);
                PeerMouse::click (*close, close->getLocalBounds().getCentre());
            }
            EXPECT_TRUE (pumpUntil ([&] { return row.find() == nullptr; }, 60000)) << "still open";
        }
    }
}

// A window closed with Escape typed on the X server leaves nothing of itself on the screen: what the X server shows where
// it was is what the main window paints, soon after the server has taken the window away, with the application's
// loop woken by nothing but the X server (no pointer move, no nudge from the test).
TEST_F (WindowsWithinTheMainWindowTest, AClosedWindowLeavesNoPictureBehind)
{
    struct Row
    {
        const char* title;
        Cmd command;
        std::function<juce::Component*()> find;
    };
    const Row rows[] = {
        { "About", Cmd::aboutCmd, [this] { return main->getAboutWindow(); } },
        { "Audio Settings", Cmd::preferencesCmd, [] { return juce::Component::getCurrentlyModalComponent(); } },
        { "Firmware Upgrade Builder", Cmd::firmwareBuilderCmd, [this] { return main->getFirmwareBuilderWindow(); } },
    };
    const auto unwokenUntil = [] (const std::function<bool()>& done)
    {
        const auto end = juce::Time::getMillisecondCounter() + 60000;
        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return done();
            pumpMessages (1);
        }
        return true;
    };
    const auto showsAsPainted = [] (juce::Component& window, juce::Rectangle<int> area)
    {
        const auto shown = screen::grab (window, area);
        return shown.isValid()
               && screen::countDifferentPixels (shown, window.createComponentSnapshot (area)) < area.getWidth() * area.getHeight() / 100;
    };

    for (int round = 0; round < 2; ++round)
        for (const auto& row : rows)
        {
            SCOPED_TRACE (juce::String (row.title) + ", round " + juce::String (round + 1));
            EXPECT_TRUE (invoke (row.command));
            juce::Component* window = nullptr;
            ASSERT_TRUE (pumpUntil ([&] { return (window = row.find()) != nullptr && window->isShowing(); }, 60000));
            ASSERT_TRUE (pumpUntil ([&] { return window->getPeer() != nullptr && window->getPeer()->isFocused(); }, 60000))
                << "the window never took the keyboard";
            ASSERT_TRUE (pumpUntil ([&] { return showsAsPainted (*window, window->getLocalBounds()); }, 60000)) << "the window never showed";
            const auto covered = mainWindow->getLocalArea (nullptr, window->getScreenBounds()).getIntersection (mainWindow->getLocalBounds());

            ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::escapeKey));
            ASSERT_TRUE (unwokenUntil ([&] { return row.find() == nullptr && screen::countMappedWindowsTitled (row.title) == 0; }))
                << "Escape did not close the window";
            EXPECT_TRUE (unwokenUntil ([&] { return showsAsPainted (*mainWindow, covered); }))
                << "the closed window's picture is still on the screen at " << covered.toString();
        }
}

// Escape closes the Firmware Upgrade Builder also while one of its text fields holds the keyboard, whether the person
// reached the field with Tab or clicked into it; keys typed on the X server, as a person's.
TEST_F (WindowsWithinTheMainWindowTest, EscapeInATextFieldClosesTheFirmwareBuilder)
{
    using Builder = Solvane::FirmwareUpgradeBuilder;
    struct Row
    {
        const char* name;
        juce::TextEditor Builder::*field;
    };
    const Row rows[] = {
        { "firmware file", &Builder::firmwareFileEditor },
        { "output file", &Builder::outputFileEditor },
        { "firmware version", &Builder::firmwareVersionEditor },
        { "product version", &Builder::productVersionEditor },
    };
    const auto read = []
    {
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE (XEventQueue::handleWhatCame()) << "the application never read what the X server sent";
    };

    for (const auto& row : rows)
        for (const bool byTab : { true, false })
        {
            SCOPED_TRACE (juce::String (row.name) + (byTab ? ", reached with Tab" : ", clicked"));
            EXPECT_TRUE (invoke (Cmd::firmwareBuilderCmd));
            juce::Component* window = nullptr;
            ASSERT_TRUE (pumpUntil ([&] { return (window = main->getFirmwareBuilderWindow()) != nullptr && window->isShowing()
                                                 && window->getPeer()->isFocused(); }, 60000)) << "the builder never took the keyboard";
            auto* builder = dynamic_cast<Builder*> (dynamic_cast<juce::DocumentWindow*> (window)->getContentComponent());
            ASSERT_NE (builder, nullptr);
            auto& field = builder->*row.field;

            if (byTab)
            {
                for (int tabs = 0; tabs < 20 && ! field.hasKeyboardFocus (false); ++tabs)
                {
                    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey));
                    read();
                }
            }
            else
            {
                ASSERT_TRUE (MouseClicks::click (field));
                read();
            }
            ASSERT_TRUE (field.hasKeyboardFocus (false)) << "the field never took the keyboard";

            ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::escapeKey));
            EXPECT_TRUE (pumpUntil ([&] { return main->getFirmwareBuilderWindow() == nullptr; }, 60000)) << "Escape left the builder open";
            if (auto* left = main->getFirmwareBuilderWindow())
                dynamic_cast<juce::DocumentWindow*> (left)->closeButtonPressed();
            pumpUntil ([&] { return main->getFirmwareBuilderWindow() == nullptr; }, 60000);
        }
}

// A monitor stored where the main window no longer has room for it (the earlier default, 800 x 600 at 50, 50, ran
// over the window's right and bottom edges) opens within the main window; one that fits stays where it was put.
TEST_F (WindowsWithinTheMainWindowTest, AStoredMonitorOpensWithinTheMainWindow)
{
    struct Row
    {
        juce::Rectangle<int> stored;
        bool kept;
    };
    const Row rows[] = {
        { { 50, 50, 800, 600 }, false },
        { { -300, 700, 500, 300 }, false },
        { { 200, 200, 400, 300 }, true },
        { { 40, 30, 800, 600 }, true }, // the person's own choice: the whole main window
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.stored.toString());
        mainWindow.reset();
        main.reset(); // it stores its own monitor's bounds
        settings->setValue ("MidiMonitor_X", row.stored.getX());
        settings->setValue ("MidiMonitor_Y", row.stored.getY());
        settings->setValue ("MidiMonitor_WIDTH", row.stored.getWidth());
        settings->setValue ("MidiMonitor_HEIGHT", row.stored.getHeight());
        settings->setValue ("ShowMidiMonitor", false);
        createMain();
        showMainWindow();

        EXPECT_TRUE (invoke (Cmd::midiMonitorCmd));
        auto* monitor = main->getMidiMonitor();
        ASSERT_TRUE (pumpUntil ([&] { return monitor->isShowing(); }, 60000));
        EXPECT_TRUE (area.contains (monitor->getScreenBounds())) << monitor->getScreenBounds().toString();
        EXPECT_EQ (monitor->getBounds() == row.stored, row.kept) << monitor->getBounds().toString();
        if (! row.kept)
        {
            EXPECT_EQ (monitor->getScreenBounds(), juce::Rectangle<int> (600, 400).withCentre (area.getCentre())) << "not at its default place";
            EXPECT_FALSE (monitor->getScreenBounds().intersects (main->getMenuBar().getScreenBounds()));
        }
        EXPECT_TRUE (invoke (Cmd::midiMonitorCmd));
    }

    // Shown at start-up, before the main window had its place: moved into it once it has.
    mainWindow.reset();
    main.reset();
    settings->setValue ("MidiMonitor_X", 50);
    settings->setValue ("MidiMonitor_Y", 50);
    settings->setValue ("MidiMonitor_WIDTH", 800);
    settings->setValue ("MidiMonitor_HEIGHT", 600);
    settings->setValue ("ShowMidiMonitor", true);
    createMain();
    showMainWindow();
    auto* monitor = main->getMidiMonitor();
    EXPECT_EQ (monitor->getScreenBounds(), juce::Rectangle<int> (600, 400).withCentre (area.getCentre()));
    // In front of the main window, which came up after it: the X server shows it as painted.
    const auto onScreenAsPainted = [&]
    {
        const auto shown = screen::grab (*monitor);
        juce::Image painted (juce::Image::RGB, monitor->getWidth(), monitor->getHeight(), true);
        {
            juce::Graphics g (painted);
            monitor->paintEntireComponent (g, true);
        }
        return shown.isValid() && screen::countDifferentPixels (shown, painted) < shown.getWidth() * shown.getHeight() / 100;
    };
    EXPECT_TRUE (pumpUntil (onScreenAsPainted, 60000)) << "the monitor shown at start-up is behind the main window";
}

namespace
{
/** The newest popup menu on the desktop, or null. */
juce::Component* shownMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing())
            if (auto* handler = window->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu)
                return window;
    return nullptr;
}

/** The entry of that text in the menu, or null. */
juce::AccessibilityHandler* entryOf (juce::Component& menu, const juce::String& text)
{
    for (auto* child : menu.getChildren())
        if (auto* item = child->getAccessibilityHandler(); item != nullptr && item->getRole() == juce::AccessibilityRole::menuItem && item->getTitle() == text)
            return item;
    return nullptr;
}

/** The two pictures with the area (in both) blanked out. */
int countDifferentPixelsOutside (juce::Image a, juce::Image b, juce::Rectangle<int> left)
{
    for (auto* image : { &a, &b })
    {
        juce::Graphics g (*image);
        g.setColour (juce::Colours::magenta);
        g.fillRect (left);
    }
    return screen::countDifferentPixels (a, b);
}
} // namespace

// A command chosen from the menu bar runs once the menu is gone from the screen and its title unlit: what the X server
// shows where the menu was, and of the bar, is what the main window paints, at the moment the command begins (a command
// reached through the test's services) or its window comes up. On a bare X server the news of what a closed menu
// uncovered may wait unread until the pointer moves.
TEST_F (WindowsWithinTheMainWindowTest, AMenuIsGoneFromTheScreenBeforeTheCommandItChoseRuns)
{
    struct Row
    {
        const char* menu;
        const char* entry;
        std::function<juce::Component*()> window; // the window the command opens; null for a command the services see
    };
    const auto modal = [] { return juce::Component::getCurrentlyModalComponent(); };
    const Row rows[] = {
        { "Help", "Check New Version", nullptr },
        { "File", "Quit", nullptr },
        { "Help", "About", [this] { return main->getAboutWindow(); } },
        { "View", "Preferences", modal },
        { "View", "Firmware Upgrade Builder", [this] { return main->getFirmwareBuilderWindow(); } },
    };

    auto& bar = main->getMenuBar();
    const auto barArea = mainWindow->getLocalArea (&bar, bar.getLocalBounds());
    const auto menuNames = main->getMenuBarNames();

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.menu) + " > " + row.entry);
        // JUCE closes a menu at once while none of the program's windows has the keyboard.
        mainWindow->getPeer()->grabFocus();
        ASSERT_TRUE (pumpUntil ([this] { return mainWindow->getPeer()->isFocused() && juce::Process::isForegroundProcess(); }));
        const auto unlitBar = mainWindow->createComponentSnapshot (barArea);

        bar.showMenu (menuNames.indexOf (row.menu));
        juce::Component::SafePointer<juce::Component> menu;
        ASSERT_TRUE (pumpUntil ([&] { return (menu = shownMenu()) != nullptr; }));
        const auto menuArea = mainWindow->getLocalArea (nullptr, menu->getScreenBounds());
        // The menu is on the screen: what the main window showed there is gone.
        ASSERT_TRUE (pumpUntil ([&]
        {
            if (menu == nullptr)
                return true;
            // The menu stays only while one of the program's windows has the keyboard, as it has for a person.
            if (! mainWindow->getPeer()->isFocused() && juce::Component::getCurrentlyFocusedComponent() == nullptr)
                mainWindow->getPeer()->grabFocus();
            const auto shown = screen::grab (*menu);
            const auto painted = menu->createComponentSnapshot (menu->getLocalBounds());
            return shown.isValid() && screen::countDifferentPixels (shown, painted) < shown.getWidth() * shown.getHeight() / 100;
        })) << "the menu never showed";
        ASSERT_NE (menu, nullptr) << "the menu closed by itself";

        int underMenu = -1, onBar = -1;
        const auto look = [&] (juce::Rectangle<int> covered)
        {
            const auto shownUnder = screen::grab (*mainWindow, menuArea);
            underMenu = countDifferentPixelsOutside (shownUnder, mainWindow->createComponentSnapshot (menuArea),
                                                     covered.translated (-menuArea.getX(), -menuArea.getY()));
            onBar = screen::countDifferentPixels (screen::grab (*mainWindow, barArea), unlitBar);
        };
        updates->onApplicationCheck = [&] { look ({}); };
        onQuit = [&] { look ({}); };

        auto* entry = entryOf (*menu, row.entry);
        ASSERT_NE (entry, nullptr);
        entry->getActions().invoke (juce::AccessibilityActionType::focus);
        ASSERT_TRUE (entry->getActions().invoke (juce::AccessibilityActionType::press));

        if (row.window == nullptr)
        {
            ASSERT_TRUE (pumpUntil ([&] { return underMenu >= 0; })) << "the command never ran";
        }
        else
        {
            // Looked at as the window comes up, the loop woken by nothing but what the program did itself.
            juce::Component* window = nullptr;
            const auto end = juce::Time::getMillisecondCounter() + 60000;
            while ((window = row.window()) == nullptr && juce::Time::getMillisecondCounter() < end)
                pumpMessages (1);
            ASSERT_NE (window, nullptr) << "the command's window never came";
            look (mainWindow->getLocalArea (nullptr, window->getScreenBounds()));
        }

        EXPECT_LT (underMenu, menuArea.getWidth() * menuArea.getHeight() / 100) << "the menu's picture is still up";
        EXPECT_LT (onBar, barArea.getWidth() * barArea.getHeight() / 100) << "the menu's title is still lit";

        updates->onApplicationCheck = nullptr;
        onQuit = nullptr;
        if (row.window != nullptr)
        {
            auto* window = row.window();
            ASSERT_NE (window->getPeer(), nullptr);
            window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
            ASSERT_TRUE (pumpUntil ([&] { return row.window() == nullptr; }));
        }
    }
}
