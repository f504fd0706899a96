#include "PostedMessages.h"
#include "HubOverSimFixture.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"

using namespace Solvane;
using namespace HubOverSim;

namespace
{
/** One write job of a model, started as a person starts it, on a controller found waiting in its bootloader. */
struct BootloaderWrite
{
    const char* model;
    const char* job;
    /** The controller, already in its bootloader when the hub first sees it. */
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> plug;
    /** Starts the write through the application: File > Load, or the page's own command. */
    std::function<void (SimShell&, Device&, const juce::File& folder)> start;
    /** The title of the one message. */
    const char* title;
};

// Every model that can be found waiting in its bootloader, with every write job a person can start on it. The
// status-check models are found there on their own port (their application device knows it from the answer); the
// six bootloader models come back as their bootloader-mode device, whose only write a person can start is File >
// Load.
const std::vector<BootloaderWrite>& writes()
{
    static const std::vector<BootloaderWrite> table {
        { "Dunlin", "project load", inItsBootloader<SimDunlin>, loadProject, "Load Project" },
        { "Petrel", "project load", inItsBootloader<SimPetrel>, loadProject, "Load Project" },
        { "Gannet", "project load", inItsBootloader<SimGannet>, loadProject, "Load Project" },
        { "Finch", "project load", inItsBootloader<SimFinch>, loadProject, "Load Project" },
        { "Lark", "project load", inItsBootloader<SimLark>, loadProject, "Load Project" },
        { "Lark", "sequence import", inItsBootloader<SimLark>, importSequence, "Import Sequence" },
        { "Marten", "project load", inItsBootloader<SimMarten>, loadProject, "Load Project" },
        { "Marten", "sequence import", inItsBootloader<SimMarten>, importSequence, "Import Sequence" },
        { "Ermine", "project load", inItsBootloader<SimErmine>, loadProject, "Load Project" },
        { "Ermine", "sequence import", inItsBootloader<SimErmine>, importSequence, "Import Sequence" },
        { "Plover", "project load", inItsBootloader<SimPlover>, loadProject, "Load Project" },
        { "Plover", "preset import", inItsBootloader<SimPlover>, importPloverPresets, "Import Controller Presets" },
        { "Marten", "project load in its bootloader mode", bootloaderOf ("Marten"), loadProject, "Load Project" },
        { "Ermine", "project load in its bootloader mode", bootloaderOf ("Ermine"), loadProject, "Load Project" },
        { "Plover", "project load in its bootloader mode", bootloaderOf ("Plover"), loadProject, "Load Project" },
        { "Siskin", "project load in its bootloader mode", bootloaderOf ("Siskin"), loadProject, "Load Project" },
        { "Heron", "project load in its bootloader mode", bootloaderOf ("Heron"), loadProject, "Load Project" },
        { "Beluga", "project load in its bootloader mode", bootloaderOf ("Beluga"), loadProject, "Load Project" },
    };
    return table;
}

class HubBootloaderWriteTest : public HubOverSimFixture
{
protected:
    using HubOverSimFixture::start;
    void start (const BootloaderWrite& write) { start (write.plug); }
};
} // namespace

// A write started on a controller found waiting in its bootloader sends it nothing and ends in one message that
// names the controller and its port, says it waits in its bootloader and how to finish the upgrade; the log says the
// same and never that a project was loaded.
TEST_F (HubBootloaderWriteTest, AWriteToAControllerWaitingInItsBootloaderSendsNothingAndSaysSoOnce)
{
    for (const auto& write : writes())
    {
        SCOPED_TRACE (juce::String (write.model) + " " + write.job);
        start (write);
        ASSERT_TRUE (traffic.tickUntil ([this] { return foundInItsBootloader(); }, 60000)) << "found in its bootloader";
        traffic.tickUntil ([] { return false; }, 300); // idle there
        ASSERT_TRUE (foundInItsBootloader());
        ScriptedPrompts::current().shown.clear();

        const int logBefore = logLines().size();
        const int sentBefore = traffic.getHubSent();
        const int handledBefore = sim->getNumHandled();

        write.start (*shell, *current(), folder.get());
        traffic.tickUntil ([] { return ! boxes().empty(); }, 10000);
        traffic.tickUntil ([] { return false; }, 1000); // whatever else would come, and any message after it

        EXPECT_EQ (traffic.getHubSent(), sentBefore) << "nothing went to the controller";
        EXPECT_EQ (sim->getNumHandled(), handledBefore) << "nothing reached the controller";

        const auto told = boxes();
        ASSERT_EQ (told.size(), 1u) << "told once:" << shownText();
        const auto& shown = told.front();
        const juce::String expected = "The " + juce::String (write.model) + " on port \"" + sim->getPortName()
                                    + "\" waits in its bootloader: its firmware upgrade did not finish, so nothing was "
                                      "written to it. Repeat Device > Firmware Upgrade to finish the upgrade.";
        EXPECT_EQ (shown.title, juce::String (write.title));
        EXPECT_EQ (shown.message, expected);

        const auto lines = logLines();
        bool logged = false;
        for (int i = logBefore; i < lines.size(); ++i)
        {
            logged = logged || lines[i].contains (expected);
            EXPECT_FALSE (lines[i].containsIgnoreCase ("project loaded")) << lines[i];
        }
        EXPECT_TRUE (logged) << "the log says what the person was told:\n"
                             << lines.joinIntoString ("\n", juce::jmax (0, lines.size() - 10));
        EXPECT_TRUE (foundInItsBootloader()) << "still its bootloader's page, idle";
    }
}

namespace
{
/** A model whose load asks the controller's status before it writes anything. */
struct FoundOnLoad
{
    const char* model;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> plug;
};
} // namespace

// Read in its application, then restarted into its bootloader behind the editor's back: File > Load asks its status
// first, finds it there and ends having written nothing, in one message; the bootloader page then shows.
TEST_F (HubBootloaderWriteTest, ALoadThatFindsTheControllerInItsBootloaderWritesNothingAndSaysSo)
{
    const FoundOnLoad rows[] {
        { "Lark", inItsApplication<SimLark> },
        { "Marten", inItsApplication<SimMarten> },
        { "Ermine", inItsApplication<SimErmine> },
        { "Plover", inItsApplication<SimPlover> },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.model);
        start ({ row.model, "project load", row.plug, loadProject, "Loading" });
        const auto idleAndRead = [this]
        {
            auto* device = current();
            return device != nullptr && device->getStatus() == DEVICE_READY && device->isSynced()
                   && shell->getHub().getCurrentDevice()->firmwareVersion >= 0;
        };
        ASSERT_TRUE (traffic.tickUntil (idleAndRead, 60000)) << "read at connection";
        auto& compact = dynamic_cast<SimCompactController&> (*sim);
        compact.setMode (SimCompactController::Mode::bootloader);
        compact.clearWrittenIds();
        ScriptedPrompts::current().shown.clear();
        const int sentBefore = traffic.getHubSent();

        loadProject (*shell, *current(), folder.get());
        traffic.tickUntil ([] { return ! boxes().empty(); }, 30000);
        traffic.tickUntil ([] { return false; }, 1000);

        EXPECT_LE (traffic.getHubSent() - sentBefore, 3) << "only the status request, asked at most three times";
        EXPECT_TRUE (compact.getWrittenIds().empty()) << "no setting written";
        ASSERT_EQ (boxes().size(), 1u) << "told once:" << shownText();
        EXPECT_EQ (boxes().front().title, "Loading");
        EXPECT_EQ (boxes().front().message,
                   "The " + juce::String (row.model) + " on port \"" + sim->getPortName()
                       + "\" waits in its bootloader: its firmware upgrade did not finish, so nothing was written to it. "
                         "Repeat Device > Firmware Upgrade to finish the upgrade.");
        for (const auto& line : logLines())
            EXPECT_FALSE (line.containsIgnoreCase ("project loaded")) << line;
        EXPECT_TRUE (traffic.tickUntil ([this] { return foundInItsBootloader() && shell->getHub().isBootLoaderPageFlagSet(); }));
    }
}

// Found waiting in its bootloader at connection, the controller's page says that its upgrade did not finish and how to
// finish it, naming it and its port; the side panel claims no firmware version for a controller that runs none.
TEST_F (HubBootloaderWriteTest, AControllerFoundInItsBootloaderIsShownAsAnUpgradeCutShort)
{
    const FoundOnLoad rows[] {
        { "Dunlin", inItsBootloader<SimDunlin> },
        { "Petrel", inItsBootloader<SimPetrel> },
        { "Gannet", inItsBootloader<SimGannet> },
        { "Finch", inItsBootloader<SimFinch> },
        { "Lark", inItsBootloader<SimLark> },
        { "Marten", inItsBootloader<SimMarten> },
        { "Ermine", inItsBootloader<SimErmine> },
        { "Plover", inItsBootloader<SimPlover> },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.model);
        start ({ row.model, "connection", row.plug, {}, "" });
        auto& hub = shell->getHub();
        ASSERT_TRUE (traffic.tickUntil ([&] { return foundInItsBootloader() && hub.isBootLoaderPageFlagSet(); }, 60000));
        traffic.tickUntil ([] { return false; }, 300);

        EXPECT_TRUE (hub.getBootLoaderPage().isVisible());
        EXPECT_EQ (hub.getBootLoaderPage().getTitle(), "Your device is ready to be updated!");
        EXPECT_EQ (hub.getBootLoaderPage().getBodyText(),
                   "The " + juce::String (row.model) + " on port \"" + sim->getPortName()
                       + "\" waits in its bootloader: its firmware upgrade did not finish. Repeat Device > Firmware Upgrade "
                         "to finish it; until then it has no settings to show or change.");
        EXPECT_EQ (hub.getPanel().getFirmwareVersionText(), juce::String()) << "no firmware version claimed";
        EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "the page says it";
    }
}

// While the hub waits for a controller that left to restart into its bootloader, the page says so, naming it and its
// port, not that no device is connected; once the wait is given up, it says no device is connected again.
TEST_F (HubBootloaderWriteTest, WhileTheHubWaitsForTheBootloaderThePageSaysSo)
{
    const std::pair<const char*, std::function<std::unique_ptr<SimController> (const juce::File&)>> rows[] {
        { "Plover",
          [] (const juce::File& f)
          {
              auto plover = std::make_unique<SimPlover> (f);
              plover->setBootloaderDelay (-1);
              return std::unique_ptr<SimController> (std::move (plover));
          } },
        { "Dunlin",
          [] (const juce::File& f)
          {
              auto dunlin = std::make_unique<SimDunlin> (f);
              dunlin->setReappearsInBootloader (true, -1);
              return std::unique_ptr<SimController> (std::move (dunlin));
          } },
    };

    for (const auto& [model, plug] : rows)
    {
        SCOPED_TRACE (model);
        start ({ model, "upgrade", plug, {}, "" });
        auto& hub = shell->getHub();
        ASSERT_TRUE (traffic.tickUntil ([this] { return current() != nullptr && current()->getStatus() == DEVICE_READY && current()->isSynced(); }, 60000));
        const auto port = sim->getPortName();

        auto firmware = folder / "restart.bin";
        juce::MemoryBlock data ((size_t) (4 * 128 + 8), true);
        firmware.replaceWithData (data.getData(), data.getSize());
        const int logBefore = logLines().size();
        hub.upgradeFirmwareFromFile (firmware);
        ASSERT_TRUE (traffic.tickUntil ([&] { return hub.getConnectedDevices().isEmpty(); }, 60000)) << "it left to restart";

        // The restart it was asked for ends no job: the log says where it went and why.
        juce::StringArray gone;
        const auto lines = logLines();
        for (int i = logBefore; i < lines.size(); ++i)
            if (lines[i].startsWith ("Controller gone: "))
                gone.add (lines[i]);
        ASSERT_EQ (gone.size(), 1) << lines.joinIntoString ("\n", logBefore);
        EXPECT_EQ (gone[0], "Controller gone: The " + juce::String (model) + " on port \"" + port
                                + "\" restarts into its bootloader for its firmware upgrade while selected (connected now: none)");

        auto& page = hub.getNoDevicePage();
        for (int tick = 0; tick < 3; ++tick)
        {
            hub.tick();
            ASSERT_TRUE (handlePostedMessages());
        }
        EXPECT_TRUE (page.isVisible());
        EXPECT_EQ (page.getTitle(), "Waiting for the " + juce::String (model) + " to restart into its bootloader.");
        EXPECT_EQ (page.getBodyText(), "The " + juce::String (model) + " on port \"" + port
                                           + "\" left to restart into its bootloader for the firmware upgrade. The upgrade "
                                             "goes on there once it appears; Solvane waits for it up to 30 seconds.");

        for (int tick = 0; tick < 80 && ! ScriptedPrompts::current().wasShown ("Cannot Update Firmware"); ++tick)
        {
            hub.tick();
            ASSERT_TRUE (handlePostedMessages());
        }
        ASSERT_TRUE (ScriptedPrompts::current().wasShown ("Cannot Update Firmware")) << "the wait was given up";
        EXPECT_EQ (page.getTitle(), "No device detected.");
    }
}
