#pragma once

#include "CapturingLogger.h"
#include "HubTraffic.h"
#include "PostedMessages.h"
#include "ScriptedPrompts.h"
#include "SimShell.h"
#include "TestHelpers.h"
#include "TestWatchdog.h"
#include "common/WorkerPassGate.h"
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

        // Nothing of the hub runs on after it: a worker left running, or one killed at a stop's time limit (which
        // can leave a lock held for good), could hold the program's end for ever after its tests passed.
        EXPECT_EQ (Solvane::WorkerPassGate::getNumRunning(), 0) << "a worker thread outlived the hub";
        EXPECT_EQ (log.count ("!! killing thread by force !!"), 0) << "a worker thread was killed";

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

    /** All that was on its way between the hub and the controller has arrived and been handed over, what that
        posted has run (a click, the sync's end letting the pages take changes again), and what that sent has
        arrived too: a check after it sees everything a step caused, however slow the machine. */
    void settleAll()
    {
        settleTraffic();
        ASSERT_TRUE (handlePostedMessages());
        settleTraffic();
    }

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
            settledTick();
            pumpMessages (5);
        }
    }

    /** One tick of the hub's timer once nothing is on its way, and, while the hub times an answer for a job,
        once the job has had its pass with all that arrived: the hub's time-outs count ticks, and a slow or busy
        machine must turn neither a late answer nor a late pass into a missing answer. */
    void settledTick()
    {
        settleTraffic();
        if (hubTimesAJob())
        {
            traffic.letRunningJobsPass();
            traffic.settleHeld (trafficPeer());
        }
        hub->tick();
    }

    /** The hub counts its ticks against an answer a worker job waits for (its status says so). */
    bool hubTimesAJob() const
    {
        const auto* current = hub != nullptr ? hub->getCurrentDevice() : nullptr;
        if (current == nullptr || current->device == nullptr)
            return false;

        switch (current->device->getStatus())
        {
            case Solvane::WAITING_DEVICE_ANSWER:
            case Solvane::WAITING_BOOTLOADER_ANSWER:
            case Solvane::FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE:
            case Solvane::FIRMWARE_UPDATING_WAIT_RESPONSE:
                return true;
            default:
                return false;
        }
    }

    /** Steps the hub's timer until the condition holds or the time is up. Each tick is a settled one
        (settledTick), and between ticks the message loop runs a tenth of a second, only while nothing is on
        its way, so a job's own passes never go by while an answer is coming either. The time is counted by the
        clock and in ticks, one a tenth of a second, and a tick counts only when nothing came or went since the one
        before: on a slow or busy machine what moves only takes more ticks, and a wait runs out only once all has
        stood still for its time and as many ticks. (One that sees traffic at every tick still ends, after stillGuardMs.) */
    bool tickHubUntil (const std::function<bool()>& condition, int timeoutMs = 10000, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE())
    {
        return waitSettled (condition, timeoutMs, tickStepMs, true, file, line);
    }

    /** The message loop a moment at a time, each once nothing is on its way (HubTraffic::runSettledUntil), until
        the condition holds or the time is up; with tickingHub, a settled tick of the hub's timer every half second
        of it, as the hub's own timer would. As in tickHubUntil, only time in which nothing came or went counts toward the time-out. */
    bool pumpSettledUntil (const std::function<bool()>& condition, int timeoutMs, bool tickingHub,
                           const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return waitSettled (condition, timeoutMs, SolvaneComponent::timerIntervalMs, tickingHub, file, line);
    }

    /** A wait that keeps seeing traffic ends after this long (a controller that never stops answering): far
        beyond any wait for something that must come, however loaded the machine. */
    static constexpr juce::uint32 stillGuardMs = 300000;

    /** The time between two ticks of tickHubUntil, as counted toward its time-out. */
    static constexpr int tickStepMs = 100;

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

    /** A firmware file of random bytes in the test's folder; the same size gives the same bytes, and size 0 an
        empty file (not a missing one). */
    juce::File makeFirmware (int size)
    {
        juce::MemoryBlock data ((size_t) size);
        juce::Random random (size + 1);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) random.nextInt (256);

        auto file = folder / ("firmware-" + juce::String (size) + ".bin");
        file.replaceWithData (data.getData(), data.getSize());
        file.create(); // a file replaced by no data is deleted: the empty one is made here
        if (! file.existsAsFile() || file.getSize() != size)
            throw std::runtime_error ("the firmware file could not be made");
        return file;
    }

private:
    bool waitSettled (const std::function<bool()>& condition, int timeoutMs, int stepMs, bool tickingHub, const char* file,
                      int line)
    {
        struct Waiting // named by the watchdog if the program hangs here
        {
            Waiting (const char* f, int l, int ms) { TestWatchdog::enterWait (f, l, ms, false); } // goes on while traffic moves
            ~Waiting() { TestWatchdog::leaveWait(); }
        } waiting (file, line, timeoutMs);

        const auto guard = juce::Time::getMillisecondCounter() + stillGuardMs;
        const int step = juce::jmax (1, juce::jmin (stepMs, timeoutMs));
        int moved = traffic.getNumMoved();

        // Runs out once it has stood still for its time by the clock and for as many steps as that time holds:
        // a slow condition or a busy machine makes a wait longer, never shorter in ticks.
        const int stillSteps = timeoutMs / step;
        for (juce::uint32 still = 0, stepsStill = 0; still < (juce::uint32) timeoutMs || stepsStill < (juce::uint32) stillSteps;)
        {
            const auto stepStarted = juce::Time::getMillisecondCounter();
            if (traffic.runSettledUntil (trafficPeer(), condition, step))
                return true;

            if (tickingHub)
                settledTick();
            else
                settleTraffic();

            if (const int now = traffic.getNumMoved(); now != moved)
            {
                moved = now;
            }
            else
            {
                still += juce::Time::getMillisecondCounter() - stepStarted;
                ++stepsStill;
            }

            if (juce::Time::getMillisecondCounter() > guard)
                break;
        }

        return condition();
    }

protected:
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
