/*
 * Runs the light engine, the hub and a simulated controller together and checks that what the
 * engine draws ends up on the simulated LEDs. Input goes into the project, a step of the manual
 * clock makes the engine emit a frame, and the hub carries the resulting colour messages to the
 * simulator. Engine time moves only when a test advances the clock, while delivery takes real time
 * and has to be waited for.
 */
#include "../../FakeAppEnvironment.h"
#include "SimBeluga.h"
#include "SimHubFixture.h"
#include "TestHelpers.h"
#include "beluga/BelugaDevice.h"
#include "beluga/lights/ManualLightClock.h"
#include "beluga/lights/Paint.h"
#include "beluga/lights/Project.h"
#include "common/WorkerThread.h"

#include <gtest/gtest.h>

using namespace Solvane;
using namespace Solvane::Beluga;

namespace
{
/**
    The real hub over the port folder with a simulated Beluga selected, and a light-effect project
    whose output sends through the hub. The engine's clock is stepped; the hub's timer too.
*/
class BelugaLightsSimulatorTest : public SimHubFixture<SimBeluga>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        // Set before the hub is started, and put back to 0 in TearDown so that the short tick does
        // not carry over into other tests.
        WorkerThread::setTickOverrideMs (10);
        startSimAndHub (folder.get());
        ASSERT_TRUE (connect());

        auto owned = std::make_unique<ManualLightClock>();
        // The project takes ownership of the clock; this raw pointer is for stepping it and is
        // valid only while the project lives.
        clock = owned.get();
        project = std::make_unique<Project> (&hub->getEnvironment(), std::move (owned));
        project->addTrack ("Track 1");
        // Selecting the device may already have caused traffic, so the records are emptied here
        // and the tests count from zero.
        sim->clearReceived();
        sim->clearColourSpecCounts();
    }

    void TearDown() override
    {
        // The project holds a pointer to the hub's environment, so it has to go before the base
        // fixture takes the hub down.
        project.reset();
        SimHubFixture::TearDown();
        WorkerThread::setTickOverrideMs (0);
    }

    BelugaDevice& device() { return findDevice<BelugaDevice>(); }

    /** The Beluga is selected: the hub sends to its outputs. */
    bool connect()
    {
        return tickHubUntil ([this]
        {
            return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == &device();
        }, 15000);
    }

    /** One frame of the engine, then waits until the simulator has read `messages` colour messages. */
    bool frameArrives (size_t messages)
    {
        clock->advance (1000.0 / 60.0);
        // The count is the total since SetUp cleared it, not the number for this frame, so a
        // second frame with one message is awaited with 2.
        return pumpUntil ([&] { return sim->getColourSpecEntryCounts().size() >= messages; }, 10000);
    }

    /** The 0x70 messages the simulator received, whole. */
    std::vector<std::vector<int>> colourMessages() const
    {
        std::vector<std::vector<int>> result;
        // The length check keeps index 8, the command byte, within the message.
        for (auto& m : sim->getReceived())
            if (m.getRawDataSize() > 8 && m.getRawData()[8] == 0x70)
                result.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
        return result;
    }

    /** The simulator's LEDs against the engine's screen: every LED of a lit position in its 7-bit form. */
    void expectLedsEqualScreen()
    {
        const auto leds = sim->getLeds();
        const auto& last = project->output.getScreen().last;

        for (int p = 0; p <= 100; ++p)
        {
            // Positions run from 0 to 100 but only 80 of them have an LED; a negative result marks
            // the others.
            const int led = LightOutput::ledForPosition (p);
            if (led < 0)
                continue;

            const auto& c = last[(size_t) p];
            EXPECT_EQ (leds[(size_t) led].r, LightOutput::widen (c.r)) << "position " << p;
            EXPECT_EQ (leds[(size_t) led].g, LightOutput::widen (c.g)) << "position " << p;
            EXPECT_EQ (leds[(size_t) led].b, LightOutput::widen (c.b)) << "position " << p;
        }
    }

    ManualLightClock* clock = nullptr;
    std::unique_ptr<Project> project;
};
} // namespace

TEST_F (BelugaLightsSimulatorTest, APressThroughAnEmptyChainLightsItsPadWithinOneFrame)
{
    project->handleInput (81, true, 127);
    ASSERT_TRUE (frameArrives (1));
    ASSERT_EQ (colourMessages().size(), 1u);
    // Position 81 is LED 0x47 (71), and velocity 127 gives the full level 63, which is widened to
    // 0x7F.
    EXPECT_EQ (colourMessages()[0], (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x70, 0x03, 0x47, 0x7F,
                                                       0x7F, 0x7F, 0xF7 }));
    EXPECT_EQ (sim->getLeds()[0x47], (SimBeluga::Led { 3, 0x7F, 0x7F, 0x7F }));

    project->handleInput (81, false, 0);
    ASSERT_TRUE (frameArrives (2));
    ASSERT_EQ (colourMessages().size(), 2u);
    EXPECT_EQ (colourMessages()[1], (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x70, 0x03, 0x47, 0x00,
                                                       0x00, 0x00, 0xF7 }));
    expectLedsEqualScreen();
}

TEST_F (BelugaLightsSimulatorTest, AllEightyControlsAtOnceArriveInThreeMessages)
{
    project->tracks.front()->chain->insert (0, std::make_unique<Paint> (Color (10, 40, 63)));

    for (int p = 0; p <= 100; ++p)
        if (LightOutput::ledForPosition (p) >= 0)
            project->handleInput (p, true, 127);

    ASSERT_TRUE (frameArrives (3));
    // 38 + 38 + 4 = 80 entries, one for each control, so no LED is sent twice.
    EXPECT_EQ (sim->getColourSpecEntryCounts(), (std::vector<int> { 38, 38, 4 }));
    expectLedsEqualScreen();
    // Widening takes the painted levels 10, 40 and 63 to 20, 81 and 127.
    EXPECT_EQ (sim->getLeds()[79], (SimBeluga::Led { 3, 20, 81, 127 }));

    clock->advance (1000.0);
    settleTraffic(); // a frame the engine sent would have reached the controller
    EXPECT_EQ (sim->getColourSpecEntryCounts().size(), 3u) << "nothing changed, nothing more sent";
}

TEST_F (BelugaLightsSimulatorTest, AnUnpluggedControllerLeavesTheEngineSendingIntoNothing)
{
    project->handleInput (11, true, 127);
    // The first message must have arrived before the unplugging; the count of 1 checked at the end
    // depends on it.
    ASSERT_TRUE (frameArrives (1));

    sim->unplug();
    ASSERT_TRUE (tickHubUntil ([this] { return hub->getCurrentDevice() == nullptr; }, 10000)) << story();

    for (int i = 0; i < 10; ++i)
    {
        project->handleInput (12 + i, true, 100);
        clock->advance (20.0);
    }

    pumpMessages (20);
    EXPECT_EQ (sim->getColourSpecEntryCounts().size(), 1u);
    // Position 15 was pressed in the fourth round (12 + 3), after the hub had dropped the device,
    // so a lit pixel there shows that frames were still being computed.
    EXPECT_FALSE (project->output.getScreen().last[15].isOff()) << "the engine kept running";
}
