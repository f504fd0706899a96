#include "MainComponent.h"
#include "update/HarlunUpdateService.h"
#include "AboutWindowComponent.h"
#include "FloatingToolWindow.h"
#include "MainWindowArea.h"
#include "PrivateSettingsFile.h"
#include "firmware/FirmwareUpgradeBuilder.h"
#include "project/ProjectFile.h"
#include "look/SolvaneLookAndFeel.h"
#include "update/UpdateServiceSettings.h"
#include "BootloaderWriteGuard.h"
#include "ModelName.h"
#include "ProjectLoadLog.h"
#include "SaveFileChooser.h"
#include "SyncEnding.h"
#include "UnreadWriteGuard.h"
#include "UserPrompts.h"
#include "WindowCloser.h"

#include <juce_audio_utils/juce_audio_utils.h>

using Solvane::UserPrompts;

namespace
{
struct CommandEntry
{
    juce::CommandID id;
    const char* shortName;
    const char* description;
    const char* category;
};

// In the order the commands are registered.
const CommandEntry commandTable[] = {
    { MainComponent::newCmd, "New", "New Project", "File" },
    { MainComponent::loadCmd, "Load", "Load Project", "File" },
    { MainComponent::saveCmd, "Save", "Save Project", "File" },
    { MainComponent::saveAsCmd, "Save As", "Save As Project", "File" },
    { MainComponent::quitCmd, "Quit", "Quit", "File" },
    { MainComponent::syncCmd, "Sync", "Sync", "Device" },
    { MainComponent::firmwareUpgradeCmd, "Firmware Upgrade", "Firmware Upgrade", "Device" },
    { MainComponent::midiMonitorCmd, "Midi Monitor", "Midi Monitor", "View" },
    { MainComponent::preferencesCmd, "Preferences", "Preferences", "View" },
    { MainComponent::firmwareBuilderCmd, "Firmware Upgrade Builder", "Firmware Upgrade Builder", "View" },
    { MainComponent::manualCmd, "Manual", "Manual", "Help" },
    { MainComponent::checkNewVersionCmd, "Check New Version", "Check New Version", "Help" },
    { MainComponent::aboutCmd, "About", "About", "Help" },
};

const CommandEntry* findCommand (juce::CommandID id)
{
    for (auto& entry : commandTable)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

constexpr juce::CommandID separator = 0;

struct MenuEntry
{
    const char* name;
    std::vector<juce::CommandID> items;
};

const MenuEntry menuTable[] = {
    { "File", { MainComponent::newCmd, MainComponent::loadCmd, separator, MainComponent::saveCmd,
                MainComponent::saveAsCmd, separator, MainComponent::quitCmd } },
    { "Device", { MainComponent::syncCmd, separator, MainComponent::firmwareUpgradeCmd } },
    { "View", { MainComponent::midiMonitorCmd, MainComponent::preferencesCmd, separator, MainComponent::firmwareBuilderCmd } },
    { "Help", { MainComponent::checkNewVersionCmd, MainComponent::aboutCmd } },
};

// Settings keys of the MIDI monitor window.
const char* const showMonitorKey = "ShowMidiMonitor";
const char* const monitorXKey = "MidiMonitor_X";
const char* const monitorYKey = "MidiMonitor_Y";
const char* const monitorWidthKey = "MidiMonitor_WIDTH";
const char* const monitorHeightKey = "MidiMonitor_HEIGHT";
const char* const audioStateKey = "audioDeviceState";

int storedInt (juce::PropertiesFile* settings, const char* key, int fallback)
{
    return settings != nullptr ? settings->getIntValue (key, fallback) : fallback;
}

/** A stored window size, or the default when it is missing or unusable. */
int storedSize (juce::PropertiesFile* settings, const char* key, int fallback)
{
    const int value = storedInt (settings, key, fallback);
    return value >= 100 && value <= 16384 ? value : fallback;
}

juce::File defaultProjectFile (const juce::String& extension)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile ("project" + extension);
}

void clearLookAndFeel (juce::Component& component)
{
    component.setLookAndFeel (nullptr);
    for (auto* child : component.getChildren())
        clearLookAndFeel (*child);
}
} // namespace

juce::String strListToFileChooserFormat (const juce::StringArray& extensions)
{
    juce::StringArray patterns;
    for (auto& extension : extensions)
        patterns.add ("*" + extension);
    return patterns.joinIntoString (";");
}

//==============================================================================
static MainComponent::Services applicationServices (juce::PropertiesFile* settings)
{
    MainComponent::Services services;
    services.updateService = std::make_unique<HarlunUpdateService> (settings);
    return services;
}

MainComponent::MainComponent (juce::PropertiesFile* s) : MainComponent (s, applicationServices (s))
{
}

MainComponent::MainComponent (juce::PropertiesFile* s, Services services)
    : settings (s),
      quitApplication (std::move (services.quitApplication))
{
    // File > Quit goes the way of the window's close button, which asks before work is lost.
    if (quitApplication == nullptr)
        quitApplication = []
        {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
            else
                juce::JUCEApplicationBase::quit();
        };

    setOpaque (true); // paint fills every pixel, so the window's background is not painted first

    auto solvaneLookAndFeel = std::make_unique<SolvaneLookAndFeel>();
    solvaneLookAndFeel->setDefaultColors();
    juce::LookAndFeel::setDefaultLookAndFeel (solvaneLookAndFeel.get());
    lookAndFeel = std::move (solvaneLookAndFeel);

    projectPath = {};

    updateService = services.updateService != nullptr ? std::move (services.updateService)
                                                      : std::make_unique<NullUpdateService>();
    hub = std::make_unique<SolvaneComponent> (services.midiBackend != nullptr ? std::move (services.midiBackend)
                                                                               : MidiPortBackend::createDefault(),
                                              updateService.get(), services.autoTick, services.deviceFactory);
    addAndMakeVisible (*hub);

    menuBar = std::make_unique<juce::MenuBarComponent> (static_cast<juce::MenuBarModel*> (this));
    setApplicationCommandManagerToWatch (&commandManager);
    commandManager.registerAllCommandsForTarget (this);
    // Every command is this component's, whichever window has the focus.
    commandManager.setFirstCommandTarget (this);
    addKeyListener (commandManager.getKeyMappings());
    addAndMakeVisible (*menuBar);
    // Windows and lists leave the menu titles free: a menu opened behind one could not be used.
    ferrocast::widgets::MainWindowArea::setKeptFree (menuBar.get());

    // The hub's log writer shares the logger, so a line written from the MIDI thread
    // during shut-down never reaches a deleted logger.
    fileLogger = std::make_shared<juce::FileLogger> (getLogFile(), "Solvane", 128 * 1024);
    juce::Logger::setCurrentLogger (fileLogger.get());
    hub->setFileLog ([logger = fileLogger] (const juce::String& line) { logger->logMessage (line); });

    createMidiMonitor();
    hub->setMidiMonitor (midiMonitorWindow.get());
    midiMonitorWindow->setDebugCommandTarget (&hub->getEnvironment());

   #if JUCE_MAC
    juce::Process::setPriority (juce::Process::HighPriority);
   #endif

    setSize (800, 600);
}

MainComponent::~MainComponent()
{
    *alive = false;

    storeMidiMonitorState();

    menuBar->setModel (nullptr);
    setApplicationCommandManagerToWatch (nullptr);

    juce::Logger::setCurrentLogger (nullptr);
    fileLogger.reset();

    clearLookAndFeel (*this);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    lookAndFeel.reset();

   #if JUCE_MAC
    juce::MenuBarModel::setMacMainMenu (nullptr);
   #endif

    menuBar.reset();
    aboutWindow.reset();
    firmwareBuilderWindow.reset();
    // The audio settings show this component's device manager, so they cannot stay open without it.
    delete audioSettingsWindow.getComponent();
    removeKeyListener (commandManager.getKeyMappings());
    commandManager.setFirstCommandTarget (nullptr);
    commandManager.clearCommands();

    hub->setMidiMonitor (nullptr);
    midiMonitorWindow.reset();

    // The update service's checks write to the hub's panel, so they end first.
    updateService.reset();
    hub.reset();
}

juce::File MainComponent::getLogFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Solvane")
        .getChildFile ("solvane.log");
}

//==============================================================================
void MainComponent::createMidiMonitor()
{
    midiMonitorWindow = std::make_unique<MidiMonitorWindow>();
    midiMonitorWindow->setName ("Midi Monitor");
    midiMonitorWindow->setResizable (true, true);

    // Without stored bounds it opens in the middle of the main window, leaving its menu bar free.
    const auto shown = MidiMonitorWindow::defaultBounds();
    midiMonitorWindow->setBounds (storedInt (settings, monitorXKey, shown.getX()), storedInt (settings, monitorYKey, shown.getY()),
                                  storedSize (settings, monitorWidthKey, shown.getWidth()),
                                  storedSize (settings, monitorHeightKey, shown.getHeight()));
    midiMonitorWindow->setVisible (settings != nullptr && settings->getBoolValue (showMonitorKey, false));
}

void MainComponent::mainWindowPlaced()
{
    // The monitor shown at start-up came up before the main window had its place, and behind it. Shown
    // anew it takes its place within the main window, in front: without a window manager nothing raises it.
    if (midiMonitorWindow != nullptr && midiMonitorWindow->isVisible())
    {
        midiMonitorWindow->setVisible (false);
        midiMonitorWindow->setVisible (true);
    }
}

void MainComponent::storeMidiMonitorState()
{
    if (settings == nullptr || midiMonitorWindow == nullptr)
        return;

    const auto bounds = midiMonitorWindow->getBounds();
    settings->setValue (showMonitorKey, midiMonitorWindow->isVisible());
    settings->setValue (monitorXKey, bounds.getX());
    settings->setValue (monitorYKey, bounds.getY());
    settings->setValue (monitorWidthKey, bounds.getWidth());
    settings->setValue (monitorHeightKey, bounds.getHeight());
}

void MainComponent::toggleMidiMonitor()
{
    if (midiMonitorWindow == nullptr)
        return;

    midiMonitorWindow->setVisible (! midiMonitorWindow->isVisible());
    if (midiMonitorWindow->isVisible())
        midiMonitorWindow->toFront (false);
}

//==============================================================================
juce::StringArray MainComponent::getMenuBarNames()
{
    juce::StringArray names;
    for (auto& menu : menuTable)
        names.add (TRANS (menu.name));
    return names;
}

juce::PopupMenu MainComponent::getMenuForIndex (int index, const juce::String&)
{
    juce::PopupMenu menu;
    if (! juce::isPositiveAndBelow (index, (int) std::size (menuTable)))
        return menu;

    for (auto id : menuTable[index].items)
    {
        if (id == separator)
            menu.addSeparator();
        else
            menu.addCommandItem (&commandManager, id);
    }

    return menu;
}

void MainComponent::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    for (auto& entry : commandTable)
        commands.add (entry.id);
}

void MainComponent::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const auto* entry = findCommand (commandID);
    if (entry == nullptr)
        return;

    // JUCE would light the menu's title once more as the command runs, for a moment that a box or a chooser makes
    // last: the title is unlit before any command runs.
    result.setInfo (TRANS (entry->shortName), TRANS (entry->description), TRANS (entry->category),
                    juce::ApplicationCommandInfo::dontTriggerVisualFeedback);
    result.setActive (isCommandEnabled (commandID));

    if (commandID == midiMonitorCmd)
        result.setTicked (midiMonitorWindow != nullptr && midiMonitorWindow->isVisible());
}

Solvane::Device* MainComponent::getSelectedDevice() const
{
    auto* connected = hub != nullptr ? hub->getCurrentDevice() : nullptr;
    return connected != nullptr ? connected->device : nullptr;
}

bool MainComponent::isCommandEnabled (juce::CommandID commandID) const
{
    auto* device = getSelectedDevice();

    switch (commandID)
    {
        case newCmd:
        case loadCmd:
        case saveCmd:
        case saveAsCmd:
            return device != nullptr;

        case syncCmd:
            return device != nullptr && device->getStatus() != Solvane::DEVICE_SYNCING;

        case firmwareUpgradeCmd:
        {
            if (device == nullptr)
                return false;
            const auto status = device->getStatus();
            return status != Solvane::DEVICE_SYNCING && status != Solvane::DEVICE_INIT;
        }

        case midiMonitorCmd:
            return midiMonitorWindow != nullptr;

        default:
            return true;
    }
}

bool MainComponent::perform (const InvocationInfo& info)
{
    if (findCommand (info.commandID) == nullptr)
        return false;

    if (info.invocationMethod == InvocationInfo::fromMenu)
        runAfterTheMenu (info.commandID);
    else
        run (info.commandID);
    return true;
}

void MainComponent::runAfterTheMenu (juce::CommandID commandID)
{
    commandsAfterTheMenu.push_back (commandID);

    juce::PopupMenu::dismissAllActiveMenus();
    unlightMenuTitles();

    // The menu's window has gone, but the window system's news of what it uncovered can wait unread until the
    // pointer moves, and a command that opens a window or works for a while would leave the menu's picture up
    // as long: every window paints again now, and the command waits for this one's paint (see paint).
    Solvane::WindowCloser::repaintAll();
    if (! isShowing())
    {
        runCommandsAfterTheMenu();
        return;
    }
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* peer = desktop.getComponent (i)->getPeer())
            peer->performAnyPendingRepaintsNow();
}

void MainComponent::unlightMenuTitles()
{
    // Closes the bar's open title, then takes the pointer off it: a modal window coming up keeps the bar from
    // hearing that the pointer left, so a title lit under it would stay lit as long as the window.
    menuBar->handleCommandMessage (0);
    const juce::Point<float> away (-1.0f, -1.0f);
    const auto now = juce::Time::getCurrentTime();
    menuBar->mouseExit (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), away, juce::ModifierKeys(),
                                          juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                          juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                          juce::MouseInputSource::defaultTiltY, menuBar.get(), menuBar.get(), now, away, now, 0,
                                          false));
}

void MainComponent::runCommandsAfterTheMenu()
{
    auto commands = std::move (commandsAfterTheMenu);
    commandsAfterTheMenu.clear();
    for (auto id : commands)
        run (id);
}

void MainComponent::run (juce::CommandID commandID)
{
    // A command that is disabled now (the state may have changed since the menu opened) does nothing.
    if (! isCommandEnabled (commandID))
        return;

    switch (commandID)
    {
        case newCmd:             newProject(); break;
        case loadCmd:            loadProject(); break;
        case saveCmd:            saveProject(); break;
        case saveAsCmd:          saveAsProject(); break;
        case quitCmd:            quitApplication(); break;
        case syncCmd:            hub->syncCurrentDevice(); break;
        case firmwareUpgradeCmd: chooseFirmwareFile(); break;
        case midiMonitorCmd:     toggleMidiMonitor(); break;
        case preferencesCmd:     showAudioSettings(); break;
        case checkNewVersionCmd: updateService->checkForNewApplicationVersion (true); break;
        case aboutCmd:           showAboutDialogWindow(); break;
        case firmwareBuilderCmd: showFirmwareBuilder(); break;
        case manualCmd:
        default:                 break;
    }
}

juce::String MainComponent::describeInSentence (Solvane::Device& device)
{
    auto text = hub->getEnvironment().describeController (device);
    if (text.isEmpty())
        text = "The " + Solvane::ModelName::of (device.getName());
    return text.replaceSection (0, 1, text.substring (0, 1).toLowerCase());
}

//==============================================================================
void MainComponent::chooseFirmwareFile()
{
    auto* device = getSelectedDevice();
    if (device == nullptr)
        return;

    // Named before anything is chosen or sent: with several controllers connected, the title says which one is written to.
    const auto file = UserPrompts::get().chooseFileToOpen (TRANS ("Select a firmware file for %1...").replace ("%1", describeInSentence (*device)),
                                                           juce::File::getCurrentWorkingDirectory(),
                                                           strListToFileChooserFormat (device->getFWExts()));
    if (file != juce::File())
        hub->upgradeFirmwareFromFile (file);
}

//==============================================================================
void MainComponent::newProject()
{
    auto* device = getSelectedDevice();
    if (device == nullptr)
        return;

    // On a controller never read the defaults stay not known, and nothing is written or saved for them: File > New
    // changes nothing there, and says why.
    if (Solvane::UnreadWriteGuard::refusesNewProject (*device, &hub->getEnvironment()))
        return;

    // The person's new project: every value shown is their choice. Marked first, so that the pages reset knowing it
    // (a list whose default is none of its items shows its first), and again after, should a page's reset have marked
    // a value it reset.
    device->getValuesOrigin().allSet();
    device->setDefaultValues();
    device->getValuesOrigin().allSet();
}

bool MainComponent::canUseProjectFiles (Solvane::Device& device, const juce::String& title, bool forLoading)
{
    const auto status = device.getStatus();
    juce::String message;

    // Until the controller has answered, the model may still swap its implementation and
    // pages, and a write to the controller would upset the hand-shake.
    if (status == Solvane::DEVICE_INIT || status == Solvane::DEVICE_SETUP
        || status == Solvane::WAITING_FIRMWARE_VERSION || device.getPage (0) == nullptr)
        message = TRANS ("The settings of the %1 are not shown yet. Wait until the controller has answered, "
                         "then try again.");
    // Defaults that stand for nothing the controller holds are neither written to it nor saved as its settings;
    // asked before "busy", which a read that never ends would otherwise say for ever.
    else if (Solvane::UnreadWriteGuard::refuses (device, &hub->getEnvironment(), title, ! forLoading))
        return false;
    // A file without a single setting would be said saved while it keeps nothing.
    else if (! forLoading && device.getValuesOrigin().countInUse() > 0
             && device.getValuesOrigin().countNotKnown() == device.getValuesOrigin().countInUse())
        message = TRANS ("None of the settings of the %1 were read, so nothing was saved. Choose Device > Sync to read it, "
                         "then try again.");
    // A loaded setup is written to the controller, which only an idle controller takes.
    else if (forLoading && status != Solvane::DEVICE_READY)
        message = TRANS ("The %1 is busy. Try again when its current job has finished.");

    if (message.isEmpty())
        return true;

    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title, message.replace ("%1", device.getName()),
                                            "OK");
    return false;
}

void MainComponent::loadProject()
{
    auto* device = getSelectedDevice();
    const auto title = TRANS ("Load Project");
    if (device == nullptr || ! canUseProjectFiles (*device, title, true))
        return;

    // Nothing of a project is written to a controller that waits in its bootloader, nor is one read for it.
    if (Solvane::BootloaderWriteGuard::refuses (*device, &hub->getEnvironment(), title))
        return;

    const auto extension = device->getFileExt();
    const auto start = projectPath.isNotEmpty() ? juce::File (projectPath) : defaultProjectFile (extension);
    const auto file = UserPrompts::get().chooseFileToOpen (TRANS ("Choose a file to load into %1...").replace ("%1", describeInSentence (*device)),
                                                           start, "*" + extension);
    if (file == juce::File())
        return;

    // While the person chose, the controller may have left, or come back waiting in its bootloader.
    if (getSelectedDevice() != device)
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title,
                                                TRANS ("The %1 was disconnected while the file was chosen, so nothing was loaded.")
                                                    .replace ("%1", Solvane::ModelName::of (device->getName())),
                                                "OK");
        return;
    }

    if (Solvane::BootloaderWriteGuard::refuses (*device, &hub->getEnvironment(), title) || ! canUseProjectFiles (*device, title, true))
        return;

    juce::ValueTree tree;
    const auto result = ProjectFile::load (file, *device, tree);
    if (result.failed())
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title, result.getErrorMessage(), "OK");
        return;
    }

    // Only a file that was read becomes the target of Save.
    projectPath = file.getFullPathName();
    projectModel = device->getName();

    hub->getEnvironment().setValueTreeDebuggerSource (tree);
    std::vector<UserPrompts::BoxText> toldBefore; // what the file held that the load leaves out: part of how it ends
    bool applied;
    {
        const UserPrompts::BoxesRaised noted (toldBefore);
        applied = device->setDeviceValues (&tree);
    }
    if (applied)
    {
        // What the file held (and the pages took) is known from now on; the rest keeps its origin. The load's write
        // writes those values alone.
        markLoaded (device->getValuesOrigin(), tree);
        device->getValuesOrigin().loaded();
        Solvane::ProjectLoadLog::begin (device, file.getFullPathName(), std::move (toldBefore)); // its job's end is logged with the file
        device->updateDevice();
    }
}

bool MainComponent::mayQuit()
{
    if (quitAgreed)
        return true;

    juce::StringArray pages, ways;
    for (int i = 0; i < hub->getNumDevices(); ++i)
    {
        auto* device = hub->getDevice (i);
        if (device == nullptr)
            continue;

        // A controller that was unplugged keeps its pages, but they show only once it is back.
        const bool pluggedIn = hub->findConnectedDevice (device->getName()) >= 0;
        for (const auto& work : device->getWorkKeptNowhereElse())
        {
            pages.add (work.describePage());
            ways.add (work.describeHowToKeep (pluggedIn));
        }
    }

    if (pages.isEmpty())
        return true;

    auto where = pages.size() > 1 ? pages.joinIntoString (", ", 0, pages.size() - 1) + " and " + pages[pages.size() - 1] : pages[0];
    where = where.substring (0, 1).toUpperCase() + where.substring (1);
    const auto holds = pages.size() > 1 ? " hold" : " holds";
    const auto toKeep = pages.size() > 1 ? "To keep it, choose Cancel, then:\n- " + ways.joinIntoString (".\n- ") + "."
                                         : "To keep it, choose Cancel, then " + ways[0] + ".";
    quitAgreed = UserPrompts::get().showOkCancelBox (
        UserPrompts::Icon::warning, TRANS ("Quit"),
        where + holds + " work that is in no file and that the controller cannot give back: quitting now loses it.\n\n" + toKeep,
        TRANS ("Quit"), TRANS ("Cancel"));
    return quitAgreed;
}

void MainComponent::saveProject()
{
    auto* device = getSelectedDevice();
    if (device == nullptr || ! canUseProjectFiles (*device, TRANS ("Save Project"), false))
        return;

    // Without a file of this model yet, Save asks for one instead of writing over
    // nothing or over another model's project.
    if (projectPath.isEmpty() || projectModel != device->getName())
    {
        saveAsProject();
        return;
    }

    writeProject (*device, juce::File (projectPath));
}

void MainComponent::saveAsProject()
{
    auto* device = getSelectedDevice();
    if (device == nullptr || ! canUseProjectFiles (*device, TRANS ("Save Project"), false))
        return;

    // Saying "saved" for a file that keeps nothing of the setup would report a failure as success.
    const auto leftOut = device->describeWhatProjectFilesLeaveOut();
    if (leftOut.isNotEmpty()
        && ! UserPrompts::get().showOkCancelBox (UserPrompts::Icon::info, TRANS ("Save Project"), leftOut,
                                                 TRANS ("Choose a File"), TRANS ("Cancel")))
        return;

    const auto extension = device->getFileExt();
    auto start = defaultProjectFile (extension);

    // Among the model's presets, a project of their extension could be taken for one or replace one.
    if (const auto presets = device->getPresetFolder(); presets != juce::File() && start.getParentDirectory() == presets)
        start = presets.getParentDirectory().getChildFile (start.getFileName());

    const auto file = Solvane::SaveFileChooser::choose (TRANS ("Choose a file to save..."), start, extension,
                                                        Solvane::SaveFileChooser::Naming::addWhenNone);
    if (file == juce::File())
        return;

    writeProject (*device, file);
}

void MainComponent::markLoaded (Solvane::ValuesOrigin& origin, const juce::ValueTree& tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        origin.markLoaded (tree.getPropertyName (i).toString());

    for (const auto& child : tree)
        markLoaded (origin, child);
}

juce::String MainComponent::describeLeftOutAsNotKnown (Solvane::Device& device)
{
    const auto& origin = device.getValuesOrigin();
    const auto notKnown = origin.countNotKnown();
    if (notKnown == 0)
        return {};

    const auto model = Solvane::ModelName::of (device.getName());
    const auto settings = origin.countInUse();
    // Whole sentences for one and for several, so that each translates as a whole.
    const auto text = notKnown == 1 ? TRANS ("The project was saved without %1 of its %2 settings: it was not read from the %3, so the file "
                                             "does not hold it, and loading the file leaves it as a controller has it. Choose Device > "
                                             "Sync to read it, then save again to keep it too.")
                                    : TRANS ("The project was saved without %1 of its %2 settings: they were not read from the %3, so the "
                                             "file holds none of them, and loading it leaves them as a controller has them. Choose "
                                             "Device > Sync to read them, then save again to keep them too.");
    return text
        .replace ("%1", juce::String (notKnown))
        .replace ("%2", juce::String (settings))
        .replace ("%3", model);
}

void MainComponent::writeProject (Solvane::Device& device, const juce::File& file)
{
    const auto leftOut = describeLeftOutAsNotKnown (device);
    const auto result = ProjectFile::save (device, file);
    if (result.failed())
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, TRANS ("Save Project"),
                                                result.getErrorMessage(), "OK");
        return;
    }

    if (leftOut.isNotEmpty())
    {
        juce::Logger::writeToLog ("Save Project: " + leftOut);
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, TRANS ("Save Project"), leftOut, "OK");
    }

    projectPath = file.getFullPathName();
    projectModel = device.getName();
}

//==============================================================================
void MainComponent::showAudioSettings()
{
    juce::DialogWindow::LaunchOptions options;

    auto content = std::make_unique<juce::AudioDeviceSelectorComponent> (audioDeviceManager, 0, 256, 0, 256,
                                                                         true, true, true, false);
    content->setSize (500, 450);

    options.content.setOwned (content.release());
    options.dialogTitle = TRANS ("Audio Settings");
    options.componentToCentreAround = this;
    options.dialogBackgroundColour = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false; // its own close button: without a window manager nobody else draws one
    options.resizable = false;

    // Modal, with the focus, and deleted when dismissed.
    auto* window = options.launchAsync();
    ferrocast::widgets::MainWindowArea::fitWindow (*window);
    audioSettingsWindow = window;
    juce::ModalComponentManager::getInstance()->attachCallback (
        window, juce::ModalCallbackFunction::create ([this, stillAlive = alive] (int)
                                                     {
                                                         if (! *stillAlive || settings == nullptr)
                                                             return;

                                                         const auto state = audioDeviceManager.createStateXml();
                                                         settings->setValue (audioStateKey, state.get());
                                                         PrivateSettingsFile::saveIfNeeded (*settings);
                                                     }));
}

void MainComponent::showAboutDialogWindow()
{
    if (aboutWindow != nullptr)
    {
        aboutWindow->toFront (true);
        return;
    }

    // The window puts itself into aboutWindow and empties it when closed.
    auto* content = new AboutWindowComponent (UpdateServiceSettings::load (settings).website);
    content->setSize (500, 300);
    new Solvane::FloatingToolWindow (TRANS ("About"), {}, content, aboutWindow, false, 500, 300, 500, 300);
}

void MainComponent::showFirmwareBuilder()
{
    if (firmwareBuilderWindow != nullptr)
    {
        firmwareBuilderWindow->toFront (true);
        return;
    }

    auto* builder = new Solvane::FirmwareUpgradeBuilder (settings);
    // Closed after the click that asked for it has finished with the builder's button.
    builder->onExit = [safeThis = juce::Component::SafePointer<MainComponent> (this)]
    {
        juce::MessageManager::callAsync ([safeThis]
        {
            if (safeThis != nullptr)
                safeThis->firmwareBuilderWindow.reset();
        });
    };
    new Solvane::FloatingToolWindow (TRANS ("Firmware Upgrade Builder"), {}, builder, firmwareBuilderWindow,
                                     false, builder->getWidth(), builder->getHeight(), builder->getWidth(), builder->getHeight());
}

//==============================================================================
void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff231f20));
}

void MainComponent::paintOverChildren (juce::Graphics&)
{
    // Every paint of the window ends here, whichever children it reached (paint itself is left out where opaque
    // children cover all there is to paint). What the menu covered is painted, and reaches the screen as this paint
    // returns: the commands chosen from it run next.
    if (! commandsAfterTheMenu.empty())
        juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<MainComponent> (this)]
        {
            if (safeThis != nullptr)
                safeThis->runCommandsAfterTheMenu();
        });
}

void MainComponent::resized()
{
    auto area = getLocalBounds();
    menuBar->setBounds (area.removeFromTop (juce::jmin (menuBarHeight, area.getHeight())));
    hub->setBounds (area);
}
