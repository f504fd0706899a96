#include "HubOverSimFixture.h"
#include "SimDunlin.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "common/WorkerThread.h"

using namespace HubOverSim;

namespace
{
/** A write to the selected controller as a person starts it from the menus. */
struct WriteFromMenu
{
    const char* label;
    HubOverSimFixture::Plug plug;
    const char* model;
    /** The file chooser's title before the controller's name, and after it. */
    const char* chooserBefore;
    const char* chooserAfter;
    bool firmware; // Device > Firmware Upgrade; otherwise File > Load
};

template <typename Sim>
std::unique_ptr<SimController> plugged (const juce::File& folder)
{
    return std::make_unique<Sim> (folder);
}
} // namespace

/** With two controllers connected, a window that writes to one names it and its port before its first message
    goes out: a firmware upgrade's and a project load's, and the file chooser before them. */
class HubWriteWindowNameTest : public HubOverSimFixture
{
protected:
    void TearDown() override
    {
        HubOverSimFixture::TearDown();
        other.reset();
    }

    /** The device the hub found on the simulated controller's port. */
    Solvane::Device* deviceOf (const SimController& controller)
    {
        for (auto* connected : shell->getHub().getConnectedDevices())
            if (! connected->inputs.isEmpty() && connected->inputs.getFirst()->deviceInfo.name == controller.getPortName())
                return connected->device;
        return nullptr;
    }

    std::unique_ptr<SimController> other;
};

TEST_F (HubWriteWindowNameTest, AWriteNamesItsControllerAndPortBeforeItsFirstMessage)
{
    const WriteFromMenu writes[] {
        { "load, Dunlin", plugged<SimDunlin>, "Dunlin", "Choose a file to load into the ", "...", false },
        { "load, Marten", plugged<SimMarten>, "Marten", "Choose a file to load into the ", "...", false },
        { "firmware, Dunlin", plugged<SimDunlin>, "Dunlin", "Select a firmware file for the ", "...", true },
        { "firmware, Marten", plugged<SimMarten>, "Marten", "Select a firmware file for the ", "...", true },
    };

    for (const auto& write : writes)
    {
        SCOPED_TRACE (write.label);
        stop();
        other.reset(); // before its successor takes the same port
        other = std::make_unique<SimPetrel> (folder.get()); // beside it, never selected
        start (write.plug);
        auto& hub = shell->getHub();

        // Two found: nothing is selected until the person clicks the controller's button.
        ASSERT_TRUE (traffic.tickUntil ([&] { return deviceOf (*sim) != nullptr && deviceOf (*other) != nullptr; }, 60000));
        auto* target = deviceOf (*sim);
        hub.getHeader().getDeviceList().findButton (target->getName())->triggerClick();
        ASSERT_TRUE (traffic.tickUntil ([&] { return current() == target && readInItsApplication(); }, 120000)) << "read";
        traffic.tickUntil ([] { return false; }, 300);
        EXPECT_TRUE (hub.getHeader().getDeviceList().findButton (target->getName())->isSelectedController());

        const auto named = juce::String (write.model) + " on port \"" + sim->getPortName() + "\"";
        ScriptedPrompts::current().shown.clear();
        const int writesBefore = hub.getEnvironment().countWritesSent();

        if (write.firmware)
        {
            const auto file = folder.get().getChildFile ("upgrade.bin");
            juce::MemoryBlock bytes;
            bytes.setSize (8192, true);
            ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
            ScriptedPrompts::current().fileAnswers = { file };
            ASSERT_TRUE (shell->invoke (MainComponent::firmwareUpgradeCmd));
        }
        else
        {
            loadProject (*shell, *current(), folder.get());
        }

        // The chooser said which controller the file is for.
        ASSERT_FALSE (ScriptedPrompts::current().shown.empty());
        EXPECT_EQ (ScriptedPrompts::current().shown.front().title, write.chooserBefore + named + write.chooserAfter);

        // The job's window names it from its launch; its first pass, which sends, has not come yet.
        EXPECT_EQ (hub.getEnvironment().countWritesSent(), writesBefore) << "sent before the window named the controller";
        const auto message = Solvane::WorkerThread::windowMessageOf (target);
        EXPECT_TRUE (message.startsWith ("The " + named)) << message;

        // And then it writes, to that controller, under the same name.
        ASSERT_TRUE (traffic.tickUntil ([&] { return hub.getEnvironment().countWritesSent() > writesBefore; }, 60000)) << "nothing sent";
        const auto running = Solvane::WorkerThread::windowMessageOf (target);
        if (running.isNotEmpty())
            EXPECT_TRUE (running.startsWith ("The " + named)) << running;

        if (! write.firmware)
        {
            ASSERT_TRUE (traffic.tickUntil ([&] { return readInItsApplication() && Solvane::WorkerThread::windowMessageOf (target).isEmpty(); },
                                            120000))
                << "the load ends";
            EXPECT_TRUE (sim->getNumReceived() > 0);
        }
    }
}
