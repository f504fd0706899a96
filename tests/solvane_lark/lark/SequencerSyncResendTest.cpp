#include "../../solvane_core/FakeAppEnvironment.h"
#include "ermine/ErmineModelV010800.h"
#include "lark/LarkModelV010000.h"
#include "lark/LarkModelV010100.h"
#include "marten/MartenModelV010400.h"
#include "sequencer/SequencerSyncJob.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
/** A sequencer model's sync as its table makes it, and what it sends to a controller that never answers. */
struct ResendRow
{
    const char* model;
    const CompactModel& (*worker)();
    const SequencerModel& (*sequencer)();
    int tickMs;           // the sync's own tick
    int totalRequests;    // every message of a sync that finds no answer
    int mostInOneSecond;  // the most that go out within any one second
    int resendAfterMs;    // from a request to its one re-send; -1: never re-sent, asked again after the hub's time-out
};

// The Marten re-sends a request once on the fifth 100 ms tick without its answer, the Ermine on the seventeenth 20 ms
// tick; the Lark (both firmwares) never re-sends while waiting: the hub's 3 s time-out decides and the sync asks again.
// Each asks for the controller's status three times before it gives up.
const ResendRow resendRows[] {
    { "Marten", martenWorkerModelV010400, martenSequencerModelV010400, 100, 6, 2, 500 },
    { "Ermine", ermineWorkerModelV010800, ermineSequencerModelV010800, 20, 6, 2, 340 },
    { "Lark", larkWorkerModelV010100, larkSequencerModelV010100, 100, 3, 1, -1 },
    { "Lark 1.0", larkWorkerModelV010000, larkSequencerModelV010000, 100, 3, 1, -1 },
};
} // namespace

// Device > Sync against a controller that has gone silent, ticks stepped: the sync's own ticks at its period and the
// hub's 500 ms timer, which gives up on a request on its sixth tick of waiting. The requests go out as the model's
// resend rule says, never one a tick, and the sync ends (DEVICE_RECONNECT) after its tries.
TEST (SequencerSyncResendTest, ASilentControllerGetsRequestsByTheModelsRuleNeverOneATick)
{
    for (const auto& row : resendRows)
    {
        SCOPED_TRACE (row.model);
        FakeAppEnvironment environment;
        Device device;
        SequencerSyncJob job (&environment, &device, row.worker(), row.sequencer(), true);
        device.setStatus (DEVICE_SYNCING);

        std::vector<int> sentAtMs;
        int hubTicksWaiting = 0, requestTimed = -1;
        bool running = true;

        for (int nowMs = row.tickMs; running && nowMs <= 60000; nowMs += row.tickMs)
        {
            const auto before = environment.sent.size();
            running = job.tick();
            for (auto i = before; i < environment.sent.size(); ++i)
                sentAtMs.push_back (nowMs);

            // The hub's timer: each request is timed from its own send, and given up on the sixth tick.
            if (nowMs % 500 == 0)
            {
                if (device.getStatus() != WAITING_DEVICE_ANSWER)
                {
                    hubTicksWaiting = 0;
                }
                else
                {
                    if (device.getRequestsSent() != requestTimed)
                    {
                        requestTimed = device.getRequestsSent();
                        hubTicksWaiting = 0;
                    }
                    if (hubTicksWaiting++ >= 5)
                    {
                        hubTicksWaiting = 0;
                        device.setStatus (DEVICE_SYNCING);
                    }
                }
            }
        }

        int most = 0;
        for (size_t i = 0; i < sentAtMs.size(); ++i)
            most = juce::jmax (most, (int) std::count_if (sentAtMs.begin() + (long) i, sentAtMs.end(),
                                                          [&] (int t) { return t < sentAtMs[i] + 1000; }));

        EXPECT_FALSE (running) << "the sync ended";
        EXPECT_EQ (device.getStatus(), DEVICE_RECONNECT);
        EXPECT_EQ ((int) sentAtMs.size(), row.totalRequests);
        EXPECT_EQ (most, row.mostInOneSecond);

        // The re-send comes on the model's own tick, each request's once: not a tick early or late.
        ASSERT_GE (sentAtMs.size(), 2u);
        if (row.resendAfterMs > 0)
        {
            EXPECT_EQ (sentAtMs[1] - sentAtMs[0], row.resendAfterMs);
            EXPECT_GE (sentAtMs[2] - sentAtMs[1], 3000 - row.resendAfterMs) << "the next try waits for the hub's time-out";
        }
        else
        {
            EXPECT_GE (sentAtMs[1] - sentAtMs[0], 3000);
        }

        for (auto& s : environment.sent)
            EXPECT_EQ (s.message.getSysExData()[row.sequencer().messages.getCommandOffset()], 0x74) << "only the status request, again";
    }
}
