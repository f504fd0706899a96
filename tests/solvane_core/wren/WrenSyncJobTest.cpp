#include "WrenFixture.h"
#include "sequencer/SequencerSyncJob.h"
#include "wren/WrenModelV010000.h"
#include "wren/WrenSyncCodes.h"

#include <array>

using namespace Solvane;

// The Wren's sync job stepped by hand on a recording environment: every pass counted, answers given by the test.
class WrenSyncJob : public WrenFixture
{
protected:
    /** The family's sync job on the Wren's tables, with no sequence read yet (none is written). */
    SequencerSyncJob& makeJob (bool readMode)
    {
        made = std::make_unique<SequencerSyncJob> (&environment, &device, wrenModelV010000(), wrenSequencerModelV010000(), readMode);
        made->writesSequence.fill (false);
        return *made;
    }

    /** One pass; an answered request puts the status back as a reply would. */
    bool pass (SequencerSyncJob& job, bool answered = true)
    {
        const bool running = job.tick();

        if (answered && device.getStatus() == WAITING_DEVICE_ANSWER)
            device.setStatus (DEVICE_SYNCING);

        return running;
    }

    /** Commands (and selector bytes) of what the job sent since the last clear. */
    std::vector<int> sentRequests()
    {
        std::vector<int> out;
        for (auto& s : environment.sent)
        {
            const auto* b = s.message.getSysExData();
            const int size = s.message.getSysExDataSize();
            out.push_back (size == 6 ? b[5] : size == 7 ? (b[5] << 8 | b[6]) : (b[5] << 16 | b[6] << 8 | b[7]));
        }
        return out;
    }

    /** A read stepped through its status check, every setting and the eight sequences' information: a pass
        asks, the controller answers each sequence with the length given, the next pass takes it. */
    SequencerSyncJob& readThroughSequenceInformation (const std::array<int, 8>& lengths)
    {
        device.setStatus (DEVICE_SYNCING);
        auto& job = makeJob (true);
        pass (job);
        job.bootloaderReply = 0;
        pass (job);

        for (size_t i = 0; i < WrenGuiV010000_codes.size(); ++i)
            pass (job);

        for (int s = 0; s < 8; ++s)
        {
            pass (job);                                         // the request
            job.sequenceInfoAnswered (s, lengths[(size_t) s]); // the reply
            pass (job);                                         // taken
        }

        return job;
    }

    std::unique_ptr<SequencerSyncJob> made;
};

TEST_F (WrenSyncJob, AnUpdateIsTheStatusCheckThenOneValuePerTick)
{
    deliver (wren ({ 0x4A, 0x21 })); // a value the page shows nowhere, kept to be written back
    page().setKnobSlot (6, 2, 55);
    device.setStatus (DEVICE_SYNCING);
    auto& job = makeJob (false);

    ASSERT_TRUE (pass (job));
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (sentBytes (0), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x74, 0xF7 }));
    EXPECT_EQ (environment.sent[0].description, "BootLoader Status");

    job.bootloaderReply = 0;
    ASSERT_TRUE (pass (job));
    EXPECT_EQ (environment.sent.size(), 1u) << "the answer moves the job on without a message";

    for (size_t i = 0; i < WrenGuiV010000_codes.size(); ++i)
    {
        ASSERT_TRUE (pass (job));
        ASSERT_EQ (environment.sent.size(), i + 2) << "one value per tick";
    }

    const auto written = [this] (int index) { return bytesOf (environment.sent[(size_t) index + 1].message); };
    EXPECT_EQ (written (0), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x16, 0x00, 0xF7 }));
    EXPECT_EQ (written (28), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x4A, 0x21, 0xF7 })) << "4A as read";
    EXPECT_EQ (written (44), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x59, 0x00, 0x00, 0xF7 }));
    EXPECT_EQ (written (53), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x5A, 0x01, 0x41, 0xF7 })) << "slot default";
    EXPECT_EQ (written (66), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x5B, 0x06, 0x37, 0xF7 })) << "from the slot";

    ASSERT_TRUE (pass (job)); // finishing
    EXPECT_FALSE (pass (job));
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isUpdated());
    EXPECT_EQ (environment.sent.size(), WrenGuiV010000_codes.size() + 1);
}

TEST_F (WrenSyncJob, AnUnread4AIsNotWritten)
{
    device.setStatus (DEVICE_SYNCING);
    auto& job = makeJob (false);
    pass (job);
    job.bootloaderReply = 0;
    while (pass (job)) {}

    for (auto& s : environment.sent)
        EXPECT_NE (s.message.getSysExData()[5], 0x4A);
    EXPECT_EQ (environment.sent.size(), WrenGuiV010000_codes.size());
}

TEST_F (WrenSyncJob, AReadWithEveryLengthZeroAsksNoStepAndShowsDone)
{
    auto& job = readThroughSequenceInformation ({}); // every length 0

    int passes = 0;
    while (pass (job))
        ASSERT_LT (++passes, 10);

    EXPECT_EQ (job.getProgress(), 1.0) << "a total of 0 shows as done";
    EXPECT_TRUE (device.isSynced());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);

    std::vector<int> expected { 0x74 };
    for (int code : WrenGuiV010000_codes)
        expected.push_back (code);
    for (int s = 0; s < 8; ++s)
        expected.push_back (0x6F00 | s);
    EXPECT_EQ (sentRequests(), expected);
}

TEST_F (WrenSyncJob, StepsShareThreeTriesPerSequenceAndTheMissIsReported)
{
    auto& job = readThroughSequenceInformation ({ 8, 0, 0, 0, 0, 0, 0, 0 });
    environment.sent.clear();

    // Steps 2, 5 and 7 each miss once; the third miss ends the pass.
    for (int step = 0; step < 8; ++step)
    {
        const bool misses = step == 2 || step == 5 || step == 7;
        pass (job);
        if (! misses)
            job.stepAnswered (0);
        pass (job);

        if (misses && step != 7)
        {
            pass (job);
            job.stepAnswered (0);
            pass (job);
        }
    }

    while (pass (job)) {}

    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_FALSE (device.isSynced());
    EXPECT_TRUE (job.getUnread().contains ("sequence 1 from step 8"));
    EXPECT_EQ (sentRequests().size(), 10u);
    settle();
    EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Sync Incomplete"));
}
