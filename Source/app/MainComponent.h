#pragma once

#include "monitor/MidiMonitorWindow.h"
#include "hub/SolvaneComponent.h"
#include "update/UpdateService.h"

/** The file-chooser pattern for the extensions: "*" before each, joined by ";". */
juce::String strListToFileChooserFormat (const juce::StringArray& extensions);

/**
    The main window's content: installs the look and feel and owns the device hub,
    the menu bar with its commands, the file logger, the MIDI monitor window and the
    About window. It carries out every menu command, including the project files.
*/
class MainComponent : public juce::Component,
                      private juce::MenuBarModel,
                      public juce::ApplicationCommandTarget
{
public:
    enum CommandIDs : juce::CommandID
    {
        newCmd = 1,
        loadCmd = 2,
        saveCmd = 3,
        saveAsCmd = 4,
        quitCmd = 5,
        syncCmd = 6,
        firmwareUpgradeCmd = 7,
        midiMonitorCmd = 11,
        preferencesCmd = 12,
        checkNewVersionCmd = 13,
        manualCmd = 14,
        aboutCmd = 15,
        firmwareBuilderCmd = 16
    };

    static constexpr int menuBarHeight = 30;

    /** What the main component talks to; tests replace the ports, the update service,
        the device table and the quit request. */
    struct Services
    {
        std::unique_ptr<MidiPortBackend> midiBackend;           // null: the system's ports
        std::unique_ptr<UpdateService> updateService;           // null: no update service
        SolvaneComponent::DeviceFactory deviceFactory;          // empty: the registered models
        bool autoTick = true;                                   // false: the test steps the hub
        std::function<void()> quitApplication;                  // empty: JUCE's quit request
    };

    explicit MainComponent (juce::PropertiesFile* settings);
    MainComponent (juce::PropertiesFile* settings, Services services);
    ~MainComponent() override;

    SolvaneComponent& getHub() { return *hub; }
    MidiMonitorWindow* getMidiMonitor() { return midiMonitorWindow.get(); }

    /** The main window has its place on the screen: the windows shown with it move into its area. */
    void mainWindowPlaced();
    juce::FileLogger* getFileLogger() { return fileLogger.get(); }
    juce::ApplicationCommandManager& getCommandManager() { return commandManager; }
    juce::MenuBarComponent& getMenuBar() { return *menuBar; }
    juce::Component* getAboutWindow() { return aboutWindow.get(); }
    juce::Component* getFirmwareBuilderWindow() { return firmwareBuilderWindow.get(); }
    const juce::String& getProjectPath() const { return projectPath; }

    /** Where the log file lives: the user's application data folder. */
    static juce::File getLogFile();

    // Menu commands.
    void newProject();
    void loadProject();
    void saveProject();
    void saveAsProject();
    void showAudioSettings();
    void showAboutDialogWindow();
    void showFirmwareBuilder();

    /** Nothing else needs closing before the application quits. */
    void askAllWindowsToClose() {}

    /** Whether the application may quit: when a controller's page holds work that is in no file and
        not on the controller, the person is asked first (Quit, or Cancel to keep it), told each such page
        and how its work is kept, the controller plugged in or not. Once they chose
        Quit, it is not asked again: a quit asked for again after the modal windows went is the same. */
    bool mayQuit();

    /** Whether the person chose Quit over losing work (then mayQuit asks nothing more). */
    bool hasAgreedToQuit() const { return quitAgreed; }

    // MenuBarModel
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int index, const juce::String& name) override;
    void menuItemSelected (int, int) override {}

    // ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    /** Runs the command; one chosen from a menu runs only once the menu is gone from the screen and its title
        unlit, from the message queue. */
    bool perform (const InvocationInfo& info) override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    Solvane::Device* getSelectedDevice() const;
    bool isCommandEnabled (juce::CommandID commandID) const;
    void run (juce::CommandID commandID);
    void runAfterTheMenu (juce::CommandID commandID);
    void runCommandsAfterTheMenu();
    void unlightMenuTitles();
    bool canUseProjectFiles (Solvane::Device& device, const juce::String& title, bool forLoading);
    void writeProject (Solvane::Device& device, const juce::File& file);

    /** Marks every value the tree holds (at any depth) as loaded. */
    static void markLoaded (Solvane::ValuesOrigin& origin, const juce::ValueTree& tree);

    /** What a save tells of the settings it leaves out because they are not known; empty when there are none. */
    static juce::String describeLeftOutAsNotKnown (Solvane::Device& device);
    void chooseFirmwareFile();
    /** The selected controller as a sentence names it after its start: 'the Marten on port "Harlun Marten"'. */
    juce::String describeInSentence (Solvane::Device& device);
    void toggleMidiMonitor();
    void createMidiMonitor();
    void storeMidiMonitorState();

    std::unique_ptr<UpdateService> updateService; // outlives the hub, which holds it
    std::unique_ptr<SolvaneComponent> hub;
    std::unique_ptr<MidiMonitorWindow> midiMonitorWindow;
    juce::ApplicationCommandManager commandManager;
    std::shared_ptr<juce::FileLogger> fileLogger;
    juce::PropertiesFile* settings;
    std::unique_ptr<juce::Component> aboutWindow; // filled and emptied by the window itself
    std::unique_ptr<juce::Component> firmwareBuilderWindow; // likewise
    bool quitAgreed = false; // the person chose Quit over losing work
    juce::String projectPath;
    juce::String projectModel; // the model projectPath was loaded or saved for
    std::unique_ptr<juce::MenuBarComponent> menuBar;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    juce::AudioDeviceManager audioDeviceManager;
    juce::Component::SafePointer<juce::DialogWindow> audioSettingsWindow; // closed with this component
    std::function<void()> quitApplication;
    std::vector<juce::CommandID> commandsAfterTheMenu; // chosen from a menu, run once the main window painted over it

    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
