#pragma once

#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "SimDunlin.h"
#include "midi/SocketFolderMidiBackend.h"
#include "hub/SolvaneComponent.h"
#include "TestHelpers.h"
#include "update/UpdateService.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinDeviceImpV010000.h"
#include "dunlin/DunlinParameterTableV010000.h"

#include <gtest/gtest.h>

/** Hands the hub the firmware file the test names, as a finished download would. */
class FileUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}

    void downloadFirmware (DownloadCallback callback, const juce::String&, const juce::String&, const juce::String&,
                           bool) override
    {
        ++downloads;
        juce::MessageManager::callAsync ([callback, f = file] { callback (1, f); });
    }

    void checkForNewApplicationVersion (bool) override {}

    juce::String file;
    int downloads = 0;
};

/**
    The real hub over the port folder, with its device table, and a simulated Dunlin
    in that folder. The hub's timer is stepped by the test; the Dunlin's worker
    threads run for real with a short tick.
*/
class DunlinSimFixture : public ::testing::Test
{
protected:
    using E = Solvane::DunlinDevSetV010000Types::DunlinDevSetV010000ElemType;

    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        juce::Logger::setCurrentLogger (&log);
        Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (2);

        sim = std::make_unique<SimDunlin> (folder.get());
        hub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false);
    }

    void TearDown() override
    {
        hub.reset();
        sim.reset();
        Solvane::DunlinWorkerThreadV010000::setTickIntervalMs (Solvane::DunlinWorkerThreadV010000::defaultTickIntervalMs);
        juce::Logger::setCurrentLogger (nullptr);
        unsetenv ("SOLVANE_USB_ROOT");
    }

    Solvane::DunlinDevice& dunlin() { return dynamic_cast<Solvane::DunlinDevice&> (*hub->getDevice (1)); }

    Solvane::DunlinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::DunlinDeviceImpV010000&> (*dunlin().getImplementation());
    }

    Solvane::DunlinDeviceSettingsV010000& page() { return imp().getSettingsPage(); }

    /** Lets the hub find the controller, ask it, and run the sync that follows to its end. */
    bool connectAndSync()
    {
        hub->tick();
        return waitUntilSynced();
    }

    bool waitUntilSynced (int timeoutMs = 10000)
    {
        return pumpUntil ([this] { return dunlin().isSynced() && dunlin().getStatus() == Solvane::DEVICE_READY; }, timeoutMs);
    }

    /** Steps the hub's timer, letting replies and threads run between the steps. */
    void tickHub (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            hub->tick();
            pumpMessages (5);
        }
    }

    /** The MIDI value the page shows for every parameter. */
    std::map<uint8_t, uint8_t> pageValues()
    {
        std::map<uint8_t, uint8_t> values;
        for (auto& p : Solvane::DunlinParameterTableV010000::parameters())
            values[(uint8_t) p.command] = page().getGuiElemMidiValue ((Solvane::DunlinDeviceSettingsV010000::MidiCmd) p.command);
        return values;
    }

    /** Request forms the controller received (body of six bytes), by command. */
    std::vector<int> receivedRequests()
    {
        std::vector<int> commands;
        for (auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() == 6)
                commands.push_back (m.getSysExData()[5]);
        return commands;
    }

    bool prompted (const juce::String& title) { return ScriptedPrompts::current().wasShown (title); }

    TempFolder folder;
    CapturingLogger log;
    FileUpdateService updates;
    std::unique_ptr<SimDunlin> sim;
    std::unique_ptr<SolvaneComponent> hub;
};
