#pragma once

#include "CapturingLogger.h"
#include "HubTraffic.h"
#include "ScriptedPrompts.h"
#include "SimShell.h"
#include "TestHelpers.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "update/UpdateService.h"

#include <gtest/gtest.h>
#include <stdexcept>

/** Starts no version check and downloads nothing. */
class QuietUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback, const juce::String&, const juce::String&, const juce::String&, bool) override {}
    void checkForNewApplicationVersion (bool) override {}
};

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
    The real hub over the port folder, with its device table, and a simulated controller
    (Sim) in that folder; the hub is given an Updates service. The hub's timer is stepped by
    the test. A model's fixture sets its worker threads' tick (and whatever else its model
    needs) after SetUp, then calls startSimAndHub(), and undoes its settings after TearDown.
*/
template <typename Sim, typename Updates = QuietUpdateService>
class SimHubFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
        juce::Logger::setCurrentLogger (&log);
    }

    /** The simulated controller, made from the arguments given, then the hub that finds it. */
    template <typename... SimArguments>
    void startSimAndHub (SimArguments&&... simArguments)
    {
        sim = std::make_unique<Sim> (std::forward<SimArguments> (simArguments)...);
        ownHub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false,
                                                     deviceFactory);
        hub = ownHub.get();
        traffic.watch (*hub);
        holdPassesInTransit();
    }

    /** Worker jobs pass only once nothing is on its way to or from the simulated controller. */
    void holdPassesInTransit()
    {
        traffic.holdPassesInTransit ([this] { return trafficPeer(); });
    }

    /** The whole application's main component in place of the bare hub: menus, commands and project files. */
    void useShell()
    {
        ownHub.reset();
        shell = std::make_unique<SimShell> (folder.get(), deviceFactory);
        hub = &shell->getHub();
        traffic.watch (*hub, false); // the same controller: the counts go on
    }

    void TearDown() override
    {
        traffic.stop();
        followed = nullptr;
        hub = nullptr;
        shell.reset();
        ownHub.reset();
        sim.reset();
        juce::Logger::setCurrentLogger (nullptr);
        unsetenv ("SOLVANE_USB_ROOT");
    }

    /** The first device of the hub's table of that kind; a table without one fails the test loudly. */
    template <typename Kind>
    Kind& findDevice()
    {
        for (int i = 0; i < hub->getNumDevices(); ++i)
            if (auto* device = dynamic_cast<Kind*> (hub->getDevice (i)))
                return *device;
        throw std::runtime_error ("no such device in the hub's table");
    }

    /** Lets what is on its way between the hub and the controller arrive, so that the hub's next tick counts
        as time without an answer only when no answer is coming: its time-outs count ticks, and a slow or busy
        machine must not turn a late answer into a missing one. */
    void settleTraffic() { traffic.settle (trafficPeer()); }

    /** The controller the hub talks to from now on is this one (a bootloader the simulated controller
        started, say): the traffic is counted against it, what is on its way just now counting as arrived. */
    void followTrafficOf (const SimController& other)
    {
        followed = &other;
        traffic.countAfresh (&other);
    }

    const SimController* trafficPeer() const { return followed != nullptr ? followed : sim.get(); }

    /** Steps the hub's timer, letting replies and threads run between the steps. */
    void tickHub (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            settleTraffic();
            hub->tick();
            pumpMessages (5);
        }
    }

    /** Steps the hub's timer until the condition holds or the time is up, each tick once nothing is on its way;
        between ticks the message loop runs only while nothing is on its way, so a job's own passes never go by
        while an answer is coming either. */
    bool tickHubUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 100)
        {
            if (traffic.runSettledUntil (trafficPeer(), condition, 100))
                return true;

            settleTraffic();
            hub->tick();
        }

        return condition();
    }

    /** The message loop a moment at a time, each once nothing is on its way (HubTraffic::runSettledUntil),
        until the condition holds or the time is up; the hub's timer ticks every half second of it if asked. */
    bool pumpSettledUntil (const std::function<bool()>& condition, int timeoutMs, bool tickingHub)
    {
        return traffic.runSettledUntil (trafficPeer(), condition, timeoutMs, tickingHub ? std::function<void()> ([this] { hub->tick(); }) : nullptr);
    }

    bool prompted (const juce::String& title) { return ScriptedPrompts::current().wasShown (title); }

    /** What the person was shown and the log's last lines: given with a failed wait, a red run tells its story. */
    juce::String story (int logLines = 40) const
    {
        juce::String text ("\nshown:");
        for (const auto& shown : ScriptedPrompts::current().shown)
            text << "\n  " << shown.title << ": " << shown.message;
        const auto lines = log.getLines();
        text << "\nlog:";
        for (int i = juce::jmax (0, lines.size() - logLines); i < lines.size(); ++i)
            text << "\n  " << lines[i];
        return text;
    }

    /** A firmware file of random bytes in the test's folder; the same size gives the same bytes. */
    juce::File makeFirmware (int size)
    {
        juce::MemoryBlock data ((size_t) size);
        juce::Random random (size + 1);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) random.nextInt (256);

        auto file = folder / ("firmware-" + juce::String (size) + ".bin");
        file.create();
        file.replaceWithData (data.getData(), data.getSize());
        return file;
    }

    TempFolder folder;
    CapturingLogger log;
    SolvaneComponent::DeviceFactory deviceFactory; // empty: the registered models
    Updates updates;
    std::unique_ptr<Sim> sim;
    std::unique_ptr<SolvaneComponent> ownHub;
    std::unique_ptr<SimShell> shell;
    SolvaneComponent* hub = nullptr; // ownHub's, or the shell's
    const SimController* followed = nullptr; // the sim's own bootloader, once the hub talks to it
    HubTraffic traffic; // after the hub: it stops counting before the hub goes
};
