/*
 * Checks MainComponent's commands from registration to effect: their names and order, when they
 * are enabled, how the menus show them and what they do to the selected controller. The tests
 * share ShellFixture, which supplies the component, a controller that records what it is asked,
 * and prompts answered from a queue. Expected results are mostly tables whose row or digit order
 * matters, so a new command has to be entered at its right place in them.
 */
#include "ShellFixture.h"

using Cmd = MainComponent::CommandIDs;

namespace
{
// The order fixes which digit of an enabled string belongs to which command. firmwareBuilderCmd is
// not among them, so the strings have twelve digits while thirteen commands are registered.
const juce::CommandID allCommands[] = { Cmd::newCmd, Cmd::loadCmd, Cmd::saveCmd, Cmd::saveAsCmd, Cmd::quitCmd,
                                        Cmd::syncCmd, Cmd::firmwareUpgradeCmd, Cmd::midiMonitorCmd,
                                        Cmd::preferencesCmd, Cmd::manualCmd, Cmd::checkNewVersionCmd, Cmd::aboutCmd };

/** The menu as text: item names, "-" for separators, "(off)" after disabled items, "(on)" after ticked ones. */
juce::StringArray describe (const juce::PopupMenu& menu)
{
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators are named first, as they carry no text. An item both disabled and ticked
        // would read "Name (off) (on)", in that order.
        if (item.isSeparator)
            items.add ("-");
        else
            items.add (item.text + (item.isEnabled ? "" : " (off)") + (item.isTicked ? " (on)" : ""));
    }
    return items;
}
} // namespace

using MainComponentCommandTest = ShellFixture;

TEST_F (MainComponentCommandTest, RegistersThirteenCommandsWithTheirNamesAndNoKeys)
{
    struct Row
    {
        juce::CommandID id;
        const char *shortName, *description, *category;
    };
    // The rows stand in registration order, because the loop below compares row i with the
    // manager's command i.
    const Row rows[] = {
        { Cmd::newCmd, "New", "New Project", "File" },
        { Cmd::loadCmd, "Load", "Load Project", "File" },
        { Cmd::saveCmd, "Save", "Save Project", "File" },
        { Cmd::saveAsCmd, "Save As", "Save As Project", "File" },
        { Cmd::quitCmd, "Quit", "Quit", "File" },
        { Cmd::syncCmd, "Sync", "Sync", "Device" },
        { Cmd::firmwareUpgradeCmd, "Firmware Upgrade", "Firmware Upgrade", "Device" },
        { Cmd::midiMonitorCmd, "Midi Monitor", "Midi Monitor", "View" },
        { Cmd::preferencesCmd, "Preferences", "Preferences", "View" },
        { Cmd::firmwareBuilderCmd, "Firmware Upgrade Builder", "Firmware Upgrade Builder", "View" },
        { Cmd::manualCmd, "Manual", "Manual", "Help" },
        { Cmd::checkNewVersionCmd, "Check New Version", "Check New Version", "Help" },
        { Cmd::aboutCmd, "About", "About", "Help" },
    };

    auto& manager = main->getCommandManager();
    // An assertion that stops the test, since the loop indexes the manager by the table's size.
    ASSERT_EQ (manager.getNumCommands(), (int) std::size (rows));

    for (int i = 0; i < (int) std::size (rows); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE (row.shortName);
        ASSERT_NE (manager.getCommandForIndex (i), nullptr);
        EXPECT_EQ (manager.getCommandForIndex (i)->commandID, row.id); // registration order

        const auto info = commandInfo (row.id);
        EXPECT_EQ (info.shortName, row.shortName);
        EXPECT_EQ (info.description, row.description);
        EXPECT_EQ (info.categoryName, row.category);
        // Keys are checked in two places: the mappings in force now, and the defaults the command
        // itself reports.
        EXPECT_TRUE (manager.getKeyMappings()->getKeyPressesAssignedToCommand (row.id).isEmpty());
        EXPECT_TRUE (info.defaultKeypresses.isEmpty());
    }

    // Identifiers outside the table are not this component's.
    for (juce::CommandID unused : { 0, 8, 9, 10, 17 })
    {
        // The info starts without a name, so a name that is still empty shows that
        // getCommandInfo() filled in nothing for this identifier.
        juce::ApplicationCommandInfo info (unused);
        main->getCommandInfo (unused, info);
        EXPECT_TRUE (info.shortName.isEmpty());
        EXPECT_FALSE (main->perform (juce::ApplicationCommandTarget::InvocationInfo (unused)));
    }
}

TEST_F (MainComponentCommandTest, EnabledStatesFollowTheSelectedController)
{
    // Enabled flags in the order of allCommands: New Load Save SaveAs Quit Sync Firmware Monitor Prefs Manual Check About.
    struct Row
    {
        const char* state;
        bool selected;
        Solvane::DeviceStatus status;
        const char* enabled;
    };
    // Read by position: "000010011111" leaves New, Load, Save, Save As, Sync and Firmware Upgrade
    // off and Quit on. With a controller selected, DEVICE_INIT turns off only the seventh digit,
    // Firmware Upgrade, and DEVICE_SYNCING the sixth as well, Sync.
    const Row rows[] = {
        { "no controller", false, Solvane::DEVICE_INIT, "000010011111" },
        { "ready", true, Solvane::DEVICE_READY, "111111111111" },
        { "init", true, Solvane::DEVICE_INIT, "111111011111" },
        { "syncing", true, Solvane::DEVICE_SYNCING, "111110011111" },
        { "waiting for firmware", true, Solvane::WAITING_FIRMWARE_VERSION, "111111111111" },
        { "updating firmware", true, Solvane::FIRMWARE_UPDATING, "111111111111" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.state);
        createMain();
        if (row.selected)
        {
            connectReady ("Dunlin");
            // Set after connecting, so the row's status replaces the one that connecting left
            // behind.
            dunlin().setStatus (row.status);
        }

        juce::String enabled;
        for (auto id : allCommands)
        {
            const auto info = commandInfo (id);
            // The flag says disabled, so a set bit gives "0" and a clear one "1".
            enabled << ((info.flags & juce::ApplicationCommandInfo::isDisabled) == 0 ? "1" : "0");
            // No state in the table ticks a command; a tick appears once the Midi Monitor has been
            // invoked, as the menu test shows.
            EXPECT_EQ ((info.flags & juce::ApplicationCommandInfo::isTicked) != 0, false);
        }
        EXPECT_EQ (enabled, row.enabled);
    }
}

TEST_F (MainComponentCommandTest, MenusListTheirCommandsAsTheyAreWhenOpened)
{
    EXPECT_EQ (main->getMenuBarNames(), juce::StringArray ({ "File", "Device", "View", "Help" }));

    // No controller is connected yet, so the project and device commands are listed but off, while
    // Quit stays on.
    EXPECT_EQ (describe (main->getMenuForIndex (0, "File")),
               juce::StringArray ({ "New (off)", "Load (off)", "-", "Save (off)", "Save As (off)", "-", "Quit" }));
    EXPECT_EQ (describe (main->getMenuForIndex (1, "Device")),
               juce::StringArray ({ "Sync (off)", "-", "Firmware Upgrade (off)" }));
    EXPECT_EQ (describe (main->getMenuForIndex (2, "View")), juce::StringArray ({ "Midi Monitor", "Preferences", "-", "Firmware Upgrade Builder" }));
    // Manual is registered as a command but is not listed in this menu.
    EXPECT_EQ (describe (main->getMenuForIndex (3, "Help")), juce::StringArray ({ "Check New Version", "About" }));
    // Indices on either side of the four menus, 4 and -1, give an empty menu.
    EXPECT_EQ (main->getMenuForIndex (4, "").getNumItems(), 0);
    EXPECT_EQ (main->getMenuForIndex (-1, "").getNumItems(), 0);

    // A menu opened later shows the state of that moment.
    connectReady ("Dunlin");
    // Invoking the monitor command changes its tick, which the View menu below must show as
    // "(on)".
    ASSERT_TRUE (invoke (Cmd::midiMonitorCmd));
    EXPECT_EQ (describe (main->getMenuForIndex (0, "File")),
               juce::StringArray ({ "New", "Load", "-", "Save", "Save As", "-", "Quit" }));
    EXPECT_EQ (describe (main->getMenuForIndex (1, "Device")), juce::StringArray ({ "Sync", "-", "Firmware Upgrade" }));
    EXPECT_EQ (describe (main->getMenuForIndex (2, "View")), juce::StringArray ({ "Midi Monitor (on)", "Preferences", "-", "Firmware Upgrade Builder" }));

    // Every item invokes its command through the command manager.
    const auto fileMenu = main->getMenuForIndex (0, "File");
    // The manager pointer in an item is what makes JUCE route the click to a command, so it has to
    // be this component's own manager. Separators have no command and are skipped.
    for (juce::PopupMenu::MenuItemIterator it (fileMenu); it.next();)
        if (! it.getItem().isSeparator)
            EXPECT_EQ (it.getItem().commandManager, &main->getCommandManager());
}

TEST_F (MainComponentCommandTest, MenuBarIsThirtyPixelsAboveTheHub)
{
    struct Row
    {
        int width, height;
        juce::Rectangle<int> menuBar, hub;
    };
    // The hub gets the height the bar leaves: 600 - 30 = 570. A window only 20 high gives the bar
    // all 20, and the hub starts at 20 with height 0 rather than a negative one.
    const Row rows[] = {
        { 800, 600, { 0, 0, 800, 30 }, { 0, 30, 800, 570 } },
        { 1000, 700, { 0, 0, 1000, 30 }, { 0, 30, 1000, 670 } },
        { 300, 20, { 0, 0, 300, 20 }, { 0, 20, 300, 0 } },
    };

    // The size the component has before the rows resize it.
    EXPECT_EQ (main->getWidth(), 800);
    EXPECT_EQ (main->getHeight(), 600);

    for (const auto& row : rows)
    {
        main->setSize (row.width, row.height);
        EXPECT_EQ (main->getMenuBar().getBounds(), row.menuBar);
        EXPECT_EQ (main->getHub().getBounds(), row.hub);
    }
}

TEST_F (MainComponentCommandTest, CommandsActOnTheSelectedController)
{
    // Nothing selected: the controller commands do nothing.
    EXPECT_FALSE (invoke (Cmd::syncCmd));
    EXPECT_FALSE (invoke (Cmd::firmwareUpgradeCmd));
    EXPECT_FALSE (invoke (Cmd::newCmd));
    EXPECT_EQ (prompts.shown.size(), 0u);

    connectReady ("Dunlin"); // the hub's own Sync and reset to defaults come with readiness
    // Connecting has already synced and reset the controller, so the later checks count from these
    // values and not from zero.
    const int syncs = dunlin().syncs;
    const int defaults = dunlin().defaults;

    EXPECT_TRUE (invoke (Cmd::syncCmd));
    EXPECT_EQ (dunlin().syncs, syncs + 1);

    EXPECT_TRUE (invoke (Cmd::newCmd));
    EXPECT_EQ (dunlin().defaults, defaults + 1);
    // A new project has no file yet, so the path is empty.
    EXPECT_TRUE (main->getProjectPath().isEmpty());

    // Firmware Upgrade: the chooser names the controller and shows the model's firmware files; a cancelled choice
    // does nothing.
    EXPECT_TRUE (invoke (Cmd::firmwareUpgradeCmd));
    EXPECT_TRUE (prompts.wasShown ("Select a firmware file for the Dunlin on port \"Harlun Dunlin\"..."));
    EXPECT_EQ (prompts.lastPatterns, "*.bin");
    EXPECT_EQ (prompts.lastInitial, juce::File::getCurrentWorkingDirectory());
    // No answer was queued, so the chooser was cancelled and no file reached the controller.
    EXPECT_TRUE (dunlin().firmwareFiles.isEmpty());

    const auto firmware = workingDirectory.getChildFile ("dunlin.bin");
    // The answer must be queued before the command is invoked, as the chooser takes it from there.
    prompts.fileAnswers.push_back (firmware);
    EXPECT_TRUE (invoke (Cmd::firmwareUpgradeCmd));
    // Comparing the whole list also shows that the cancelled attempt added nothing.
    EXPECT_EQ (dunlin().firmwareFiles, juce::StringArray (firmware.getFullPathName()));

    // A status that changed after the menu opened is checked again.
    dunlin().setStatus (Solvane::DEVICE_SYNCING);
    // Calls perform() directly, as Sync is disabled in this state. It returns true because the
    // command is this component's, yet the sync count stays where it was.
    EXPECT_TRUE (main->perform (juce::ApplicationCommandTarget::InvocationInfo (Cmd::syncCmd)));
    EXPECT_EQ (dunlin().syncs, syncs + 1);
}

TEST_F (MainComponentCommandTest, ApplicationCommandsNeedNoController)
{
    EXPECT_TRUE (invoke (Cmd::checkNewVersionCmd));
    // The list must hold exactly one entry, true, so a second check or one with false would fail.
    EXPECT_EQ (updates->applicationChecks, std::vector<bool> { true });

    EXPECT_TRUE (invoke (Cmd::manualCmd));
    // The count is still zero here, so the single request seen below comes from Quit and not from
    // an earlier command.
    EXPECT_EQ (quitRequests, 0);

    EXPECT_TRUE (invoke (Cmd::quitCmd));
    EXPECT_EQ (quitRequests, 1);
}

TEST (FileChooserFormat, JoinsOnePatternPerExtension)
{
    struct Row
    {
        juce::StringArray extensions;
        const char* expected;
    };
    // Each extension gets a "*" in front and ";" stands only between patterns: ".bin" and ".syx"
    // give "*.bin;*.syx", one extension gives no separator, and an empty list gives empty text.
    const Row rows[] = {
        { { ".bin" }, "*.bin" },
        { { ".bin", ".syx" }, "*.bin;*.syx" },
        { {}, "" },
    };

    for (const auto& row : rows)
        EXPECT_EQ (strListToFileChooserFormat (row.extensions), row.expected);
}
