#pragma once

// Needs the application library (solvane_app), as the simulator tests link it.
#include "TestHelpers.h"
#include "app/MainComponent.h"
#include "hub/SolvanePanel.h"
#include "midi/SocketFolderMidiBackend.h"
#include "update/UpdateService.h"

#include <cstdlib>

/**
    The maker's update service as a test plays it: when asked, it tells the panel that
    newer firmware exists, and a download delivers the file the test chose (none: the
    download fails), later and on the message thread, as the real one does.
*/
class ScriptedUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel& panel) override
    {
        if (offerUpgrade)
            panel.upgradeAvailable = true;
    }

    void downloadFirmware (DownloadCallback callback, const juce::String& deviceName, const juce::String&,
                           const juce::String&, bool) override
    {
        downloadsFor.add (deviceName);
        const auto file = download;
        juce::MessageManager::callAsync ([callback, file] { callback (file == juce::File() ? 0 : 1, file.getFullPathName()); });
    }

    void checkForNewApplicationVersion (bool) override {}

    bool offerUpgrade = false;
    juce::File download;
    juce::StringArray downloadsFor;
};

/**
    The application's main component as the program builds it over a port folder
    (SOLVANE_MIDI_DIR): menus, commands, project files and the hub, with the
    scripted update service and the hub's timer stepped by the test. HOME is a
    folder of its own while it lives, so the log file goes there.
*/
class SimShell
{
public:
    /** factory: the devices the hub offers; empty, the registered models. */
    explicit SimShell (const juce::File& portFolder, SolvaneComponent::DeviceFactory factory = {})
    {
        if (const auto* h = std::getenv ("HOME"))
        {
            hadHome = true;
            previousHome = h;
        }
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);

        MainComponent::Services services;
        services.midiBackend = std::make_unique<SocketFolderMidiBackend> (portFolder);
        auto service = std::make_unique<ScriptedUpdateService>();
        updates = service.get();
        services.updateService = std::move (service);
        services.deviceFactory = std::move (factory);
        services.autoTick = false;
        services.quitApplication = [] {};
        main = std::make_unique<MainComponent> (nullptr, std::move (services));
    }

    ~SimShell()
    {
        main.reset();
        if (hadHome)
            setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            unsetenv ("HOME");
    }

    MainComponent& getMain() { return *main; }
    SolvaneComponent& getHub() { return main->getHub(); }
    ScriptedUpdateService& getUpdates() { return *updates; }
    const juce::File& getHome() const { return home.get(); }

    /** A menu command, as the menu bar invokes it. */
    bool invoke (juce::CommandID id) { return main->getCommandManager().invokeDirectly (id, false); }

private:
    TempFolder home;
    bool hadHome = false;
    juce::String previousHome;
    ScriptedUpdateService* updates = nullptr; // owned by the main component
    std::unique_ptr<MainComponent> main;
};
