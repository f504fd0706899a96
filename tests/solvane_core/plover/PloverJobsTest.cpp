/*
 * Steps the Plover background jobs by hand and checks what they send, which status they leave on
 * the device and which files they write. A test calls tick() for one pass, reads the messages
 * recorded in environment.sent, plays the controller by delivering replies or setting the device
 * status, and clears the record before the next pass. Device status is the state shared by jobs,
 * device and test, so the order of ticks, replies and status changes matters. Loops carry a pass
 * limit, so a job that never ends fails its test instead of hanging it.
 */
#include "PloverFixture.h"
#include "plover/PloverBootloaderRequestJob.h"
#include "plover/PloverFirmwareUpdateJob.h"
#include "plover/PloverSyncJob.h"
#include "plover/PloverTransferJob.h"

using namespace Solvane;
using Origin = PloverState::Origin;

namespace
{
/** The 38 requests of a read sync, written from the protocol's lists. */
std::vector<std::vector<int>> syncRequests()
{
    // The bootloader status request comes first, then 17 single values, then 5 commands for 4
    // tracks each: 1 + 17 + 20 = 38. The order counts, because the sync test compares the whole
    // list with what was sent.
    std::vector<std::vector<int>> r { ploverBytes ({ 0x74 }) };
    for (int c : { 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x40, 0x30, 0x17, 0x18, 0x20, 0x21, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28 })
        r.push_back (ploverBytes ({ c }));
    // The track goes out as a second byte, 0 to 3, and all four tracks of one command precede the
    // next command, so the last request is 2D 3.
    for (int c : { 0x29, 0x2A, 0x2B, 0x2C, 0x2D })
        for (int t = 0; t < 4; ++t)
            r.push_back (ploverBytes ({ c, t }));
    return r;
}

/** A reply to a request, as the controller gives it. */
juce::MidiMessage answerTo (const std::vector<int>& request)
{
    // Index 6 is the command: F0 at 0 and the five header bytes at 1 to 5 come before it. For the
    // per-track commands index 7 is the track.
    const int command = request[6];
    // A status payload of 0 stands for the running application and 1 for the bootloader, as the
    // tests below use them.
    if (command == 0x74)
        return ploverMessage ({ 0x74, 0 });
    if (command >= 0x29 && command <= 0x2B)
        return ploverMessage ({ command, request[7], 1 });
    // These two commands answer with two value bytes after the track. The second depends on the
    // track, so a value stored under the wrong track shows up: track 2 gives 0 and 7 + 2 = 9,
    // found later under 0x2C02 and 0x2C12.
    if (command == 0x2C || command == 0x2D)
        return ploverMessage ({ command, request[7], 0, 7 + request[7] });
    return ploverMessage ({ command, command == 0x30 ? 5 : (command == 0x23 ? 127 : 1) });
}
} // namespace

// Adds to the fixture a way to start a read or a write through the device's public calls and to
// get hold of the job this creates. The job stays with the implementation, so tests step it but do
// not delete it.
class PloverJobsTest : public PloverFixture
{
protected:
    /** The implementation's own sync job, its thread idle, for the test to step. */
    PloverSyncJob* makeSync (bool read)
    {
        // Set on each call, because an earlier sync in the same test can leave another status
        // behind, such as DEVICE_IN_BOOTLOADER.
        device.setStatus (DEVICE_READY);
        if (read)
            device.sync();
        else
            device.updateDevice();
        return imp().getSyncJob();
    }
};

// Each request is answered in the pass that sent it, so no resend occurs and the recorded list
// must equal the expected 38 exactly, with no extra or repeated message.
TEST_F (PloverJobsTest, ASyncReadsThe38ValuesInOrderAndEndsSynced)
{
    auto job = makeSync (true);
    std::vector<std::vector<int>> sent;

    for (int pass = 0; pass < 200 && job->tick(); ++pass)
    {
        // The replies are delivered between two ticks, so the next tick finds the request
        // answered. Leaving the record uncleared would answer the same request again a pass later.
        for (auto& s : environment.sent)
        {
            sent.push_back (bytesOf (s.message));
            deliver (answerTo (sent.back()));
        }
        environment.sent.clear();
    }

    // The status must be back at ready and the synced flag set: a sync with missed values also
    // ends as ready, so the status alone does not prove success.
    EXPECT_EQ (sent, syncRequests());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isSynced());
    EXPECT_EQ (device.getGlobalStatus(), DEVICE_MODE_APPLICATION);
    EXPECT_EQ (state().getValue (0x2C02), 0);
    EXPECT_EQ (state().getValue (0x2C12), 9);
    EXPECT_EQ (state().getValue (0x30), 5);
    EXPECT_EQ (job->getValuesMissed(), 0);
}

// Only request 1B goes without an answer. The job waits four passes in silence, resends on the
// fifth, gives up within giveUpAfterTicks + 1 passes and carries on with the remaining values,
// counting one as missed.
TEST_F (PloverJobsTest, AnUnansweredRequestIsResentFromTheFifthWaitingPassAndThenGivenUp)
{
    auto job = makeSync (true);
    job->tick(); // status request
    deliver (ploverMessage ({ 0x74, 0 }));
    job->tick(); // status answered
    environment.sent.clear();
    job->tick(); // 1B, unanswered
    environment.sent.clear();

    // One entry per waiting pass, with "-" where nothing was sent, so an index tells the pass:
    // index 4 is the fifth.
    std::vector<juce::String> descriptions;
    for (int pass = 1; pass <= PloverSyncJob::giveUpAfterTicks + 1; ++pass)
    {
        job->tick();
        descriptions.push_back (environment.sent.empty() ? juce::String ("-") : environment.sent.back().description);
        environment.sent.clear();
    }

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (descriptions[(size_t) i], "-") << i;
    EXPECT_EQ (descriptions[4], "Resend Request");
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING) << "given up: the sync goes on";

    // The rest answered: the sync ends, but not as synced.
    for (int pass = 0; pass < 200 && job->tick(); ++pass)
    {
        for (auto& s : environment.sent)
            deliver (answerTo (bytesOf (s.message)));
        environment.sent.clear();
    }

    // One missed value is enough to keep the synced flag off and to show the prompt, though the
    // device returns to ready and can be used.
    EXPECT_EQ (job->getValuesMissed(), 1);
    EXPECT_FALSE (device.isSynced());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Sync Incomplete"));
}

// The hub gave up a request; its answer comes while the next one waits. It shows its value but is not
// taken for the next request's answer: that one still waits for its own, and is missed if none comes.
TEST_F (PloverJobsTest, ALateAnswerIsNotTakenForTheNextRequestsAnswer)
{
    auto job = makeSync (true);
    job->tick(); // status request
    deliver (ploverMessage ({ 0x74, 0 }));
    job->tick(); // status answered
    job->tick(); // 1B
    // Stands in for the hub, which is not running here. Moving the status from waiting back to
    // syncing is what lets the next tick go on to 1C.
    device.setStatus (DEVICE_SYNCING); // the hub's time-out gave 1B up
    environment.sent.clear();
    job->tick(); // 1C
    ASSERT_EQ (bytesOf (environment.sent.back().message), ploverBytes ({ 0x1C }));
    ASSERT_EQ (device.getStatus(), WAITING_DEVICE_ANSWER);

    // Status is the signal to watch: it stays at WAITING_DEVICE_ANSWER until the reply's command
    // matches the outstanding request. Replies for 1B, already given up, and 1D, not yet asked,
    // must both leave it alone.
    deliver (ploverMessage ({ 0x1B, 1 }));
    EXPECT_EQ (device.getStatus(), WAITING_DEVICE_ANSWER) << "the late 1B answer is not 1C's";

    deliver (ploverMessage ({ 0x1D, 1 }));
    EXPECT_EQ (device.getStatus(), WAITING_DEVICE_ANSWER) << "nor is an answer to a request not yet sent";

    deliver (ploverMessage ({ 0x1C, 1 }));
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING) << "1C's own answer moves the sync on";

    for (int pass = 0; pass < 400 && job->tick(); ++pass)
    {
        for (auto& s : environment.sent)
            deliver (answerTo (bytesOf (s.message)));
        environment.sent.clear();
    }
    // The late 1B reply does not undo the miss, and the early 1D reply does not add one, since 1D
    // is still asked and answered in its turn.
    EXPECT_EQ (job->getValuesMissed(), 1) << "only 1B, which the hub gave up";
}

// Both cases end at the status request, before a value is asked for. A bootloader reply stops the
// sync on the next tick, while silence takes three requests and leaves the device to be looked for
// again.
TEST_F (PloverJobsTest, AControllerInItsBootloaderOrSilentEndsTheSyncAtOnce)
{
    {
        auto job = makeSync (true);
        job->tick();
        deliver (ploverMessage ({ 0x74, 1 }));
        EXPECT_FALSE (job->tick());
        EXPECT_EQ (device.getStatus(), DEVICE_IN_BOOTLOADER);
        EXPECT_EQ (device.getGlobalStatus(), DEVICE_MODE_BOOTLOADER);
        // The status request is the only message: no value request may follow once the controller
        // has said it is in its bootloader.
        EXPECT_EQ (environment.sent.size(), 1u);
    }
    environment.sent.clear();
    {
        // Three unanswered status requests: the hub is to find the controller again.
        auto job = makeSync (true);
        // The record is not cleared inside this loop, because the status requests of all passes
        // are counted together afterwards.
        int passes = 0;
        while (job->tick() && passes < 1000)
            ++passes;
        EXPECT_EQ (device.getStatus(), DEVICE_RECONNECT);
        int statusRequests = 0;
        for (auto& s : environment.sent)
            statusRequests += s.description == "BootLoader Status" ? 1 : 0;
        EXPECT_EQ (statusRequests, 3);
        EXPECT_FALSE (device.isSynced());
    }
}

// A project that holds every value: all 37 go, as the pages show them.
TEST_F (PloverJobsTest, AnUpdateWritesThe37Values)
{
    // Keys for per-track values hold the command in the high byte. In the low byte the right digit
    // is the track and the left digit selects the part: 0x2C01 is the first part for track 1 and
    // 0x2C11 its second, sent together as 2C 1 0 5 0.
    state().setValue (0x1E, 1, Origin::file);
    state().setValue (0x1D, 10, Origin::file);
    state().setValue (0x2C01, 0, Origin::file);
    state().setValue (0x2C11, 5, Origin::file);
    state().setValue (0x2D03, 123, Origin::file);
    // Saving the state to a tree and loading it back makes the project hold every value. An update
    // writes only what the project held, so without this step the count of 37 would not be
    // reached.
    juce::ValueTree whole ("root");
    imp().getDeviceValues (whole, false);
    ASSERT_TRUE (imp().setDeviceValues (&whole));

    auto job = makeSync (false);
    job->tick();
    deliver (ploverMessage ({ 0x74, 0 }));
    // Drops the status request, so that index 0 of the sent list is the first value written.
    environment.sent.clear();
    // No write is answered here, and the job still reaches its end: an update waits for the status
    // reply but not for a reply to each value.
    for (int pass = 0; pass < 100 && job->tick(); ++pass) {}

    const auto sent = takeSent();
    // The writes follow the order of the read requests without the status request: 17 single
    // values at indexes 0 to 16, then 4 tracks each for 29 at 17, 2A at 21, 2B at 25, 2C at 29 and
    // 2D at 33.
    ASSERT_EQ (sent.size(), 37u);
    EXPECT_EQ (sent[0], ploverBytes ({ 0x1B, 0 }));
    EXPECT_EQ (sent[2], ploverBytes ({ 0x1D, 10 }));
    EXPECT_EQ (sent[3], ploverBytes ({ 0x1E, 1 }));
    EXPECT_EQ (sent[5], ploverBytes ({ 0x40, 15 }));
    EXPECT_EQ (sent[6], ploverBytes ({ 0x30, 4 }));
    EXPECT_EQ (sent[8], ploverBytes ({ 0x18, 3 }));
    EXPECT_EQ (sent[11], ploverBytes ({ 0x23, 0 }));
    EXPECT_EQ (sent[17], ploverBytes ({ 0x29, 0, 0, 0 }));
    EXPECT_EQ (sent[21], ploverBytes ({ 0x2A, 0, 4, 0 }));
    EXPECT_EQ (sent[29], ploverBytes ({ 0x2C, 0, 1, 124, 0 }));
    EXPECT_EQ (sent[30], ploverBytes ({ 0x2C, 1, 0, 5, 0 }));
    // A first part of 123 under 0x2D03 goes out as 1 123, whereas a first part of 0 goes out as 0
    // followed by the second part, as in the 2C 1 0 5 message above.
    EXPECT_EQ (sent[36], ploverBytes ({ 0x2D, 3, 1, 123, 0 }));
    EXPECT_TRUE (device.isUpdated());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
}

// A project that holds a few values (the others were never read from the controller it was saved from) writes
// those alone: nothing goes for a value it left out.
TEST_F (PloverJobsTest, AnUpdateWritesOnlyTheValuesItsProjectHeld)
{
    // Projects store display texts, and tracks in property names count from 1: "PLOVER-002C-2"
    // becomes track byte 1. The property ending in -S gives that same track its second part, so
    // five properties make four messages.
    juce::ValueTree few ("root");
    few.setProperty ("PLOVER-001E", "MIDI IN", nullptr);
    few.setProperty ("PLOVER-001D", "A", nullptr);
    few.setProperty ("PLOVER-002C-2", "CC", nullptr);
    few.setProperty ("PLOVER-002C-2-S", 5.0, nullptr);
    few.setProperty ("PLOVER-002D-4", "RATCHET", nullptr);
    ASSERT_TRUE (imp().setDeviceValues (&few));

    auto job = makeSync (false);
    job->tick();
    deliver (ploverMessage ({ 0x74, 0 }));
    environment.sent.clear();
    for (int pass = 0; pass < 100 && job->tick(); ++pass) {}

    // 1D comes before 1E although the project lists them the other way round: the protocol order
    // decides, not the order of the properties.
    const std::vector<std::vector<int>> expected { ploverBytes ({ 0x1D, 9 }), ploverBytes ({ 0x1E, 1 }),
                                                   ploverBytes ({ 0x2C, 1, 0, 5, 0 }), ploverBytes ({ 0x2D, 3, 1, 123, 0 }) };
    EXPECT_EQ (takeSent(), expected);
    // 37 values less the 4 written leaves 33.
    EXPECT_EQ (job->getLeftOut(), 33);
    EXPECT_TRUE (device.isUpdated());
}

// A cancelled update must not pass for a finished one, so the updated flag has to be off and the
// status has to name the cancellation.
TEST_F (PloverJobsTest, CancelClearsTheFlagAndSaysSo)
{
    auto job = makeSync (false);
    job->cancelled();
    EXPECT_FALSE (device.isUpdated());
    EXPECT_EQ (device.getStatus(), DEVICE_JOB_CANCELLED);
}

//==============================================================================
TEST_F (PloverJobsTest, TheBootloaderRequestAsksTwiceThenPollsThreeTimes)
{
    // The job is driven by device status alone: it idles on ready, sends restart requests while
    // one is requested, and polls with status requests once the status says updating.
    PloverBootloaderRequestJob job (&environment, &device);

    device.setStatus (DEVICE_READY);
    job.tick();
    EXPECT_TRUE (environment.sent.empty()) << "nothing while no restart is requested";
    EXPECT_EQ (job.getState(), 0);

    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    job.tick();
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> { ploverBytes ({ 0x77 }) })) << "a pass never sleeps: one request per pass";
    job.tick();
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> { ploverBytes ({ 0x77 }) })) << "the second a pass later";

    // Plays the restart of the controller, which moves the job from asking to polling. Nothing
    // answers the three polls, and the job then hands over by asking for a reconnect.
    device.setStatus (FIRMWARE_UPDATING);
    int passes = 0;
    while (job.tick() && passes < 50)
        ++passes;
    EXPECT_EQ (takeSent(), (std::vector<std::vector<int>> (3, ploverBytes ({ 0x74 }))));
    EXPECT_EQ (device.getStatus(), DEVICE_RECONNECT);
}

// The status stays at requested throughout, so the two restart requests go out and the job then
// only waits, until its own limit turns the wait into a failure.
TEST_F (PloverJobsTest, AControllerThatNeverRestartsFailsTheUpdate)
{
    PloverBootloaderRequestJob job (&environment, &device);
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    int passes = 0;
    while (job.tick() && passes < 1000)
        ++passes;
    // Only ticks that return true are counted, so the failing tick is the one after
    // restartTimeoutTicks passes.
    EXPECT_EQ (passes, PloverBootloaderRequestJob::restartTimeoutTicks);
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
    EXPECT_EQ (job.getRestartRequests(), 2);
}

//==============================================================================
TEST_F (PloverJobsTest, FirmwareGoesOutInChunksAndSucceedsOnlyOnAnAcceptedEnd)
{
    // One file size with the messages it must produce. An empty list means the sequence is not
    // compared, only the data, the message count and the final status.
    struct Row
    {
        int size;
        std::vector<std::pair<int, int>> messages; // command, data bytes
    };
    // Sizes around the 128-byte chunk. 200 bytes split into 128 + 72 and end with an empty 03,
    // while in 300 = 128 + 128 + 44 the last 44 bytes travel inside the 03 message itself.
    const Row rows[] = {
        { 100, { { 0x05, 0 }, { 0x01, 100 }, { 0x03, 0 } } },
        { 200, { { 0x05, 0 }, { 0x01, 128 }, { 0x02, 72 }, { 0x03, 0 } } },
        { 256, { { 0x05, 0 }, { 0x01, 128 }, { 0x02, 128 }, { 0x03, 0 } } },
        { 300, { { 0x05, 0 }, { 0x01, 128 }, { 0x02, 128 }, { 0x03, 44 } } },
        { 5000, {} },
    };

    TempFolder folder;
    for (auto& row : rows)
    {
        SCOPED_TRACE (row.size);
        environment.sent.clear();
        const auto file = folder / ("fw" + juce::String (row.size) + ".bin");
        // The pattern takes in bytes above 7F, which SysEx cannot carry as they are: i = 10 gives
        // 135. Neighbouring chunks also differ, so a swapped or repeated chunk changes the rebuilt
        // file.
        std::vector<juce::uint8> data ((size_t) row.size);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = (juce::uint8) (i * 13 + 5);
        file.replaceWithData (data.data(), data.size());

        PloverFirmwareUpdateJob job (&environment, &device, file.getFullPathName());
        device.setStatus (FIRMWARE_UPDATING);

        std::vector<juce::uint8> uploaded;
        std::vector<std::pair<int, int>> messages;
        for (int pass = 0; pass < 200 && job.tick(); ++pass)
        {
            for (auto& s : environment.sent)
            {
                const auto* d = s.message.getSysExData();
                const int size = s.message.getSysExDataSize();
                std::vector<juce::uint8> chunk (256);
                // getSysExData leaves out F0 and F7, so the five header bytes are at 0 to 4, the
                // command at 5 and the encoded data from 6 on. The opening 05 message is counted
                // as carrying no file data.
                const int n = d[5] == 0x05 ? 0 : Plover::sysex_to_data (d + 6, chunk.data(), (juce::uint8) (size - 6));
                uploaded.insert (uploaded.end(), chunk.begin(), chunk.begin() + n);
                messages.push_back ({ d[5], n });

                if (d[5] == 0x03)
                    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING_WAIT_RESPONSE) << "not done before the answer";

                // The bootloader-mode reply handling: acceptance moves on, the end's makes it done.
                device.setStatus (d[5] == 0x03 ? FIRMWARE_UPDATE_DONE : FIRMWARE_UPDATING);
            }
            environment.sent.clear();
        }

        if (! row.messages.empty())
            EXPECT_EQ (messages, row.messages);
        // The decoded chunks put together must give the file byte for byte, which also covers the
        // 5000-byte row.
        EXPECT_EQ (uploaded, data);
        EXPECT_EQ (job.getMessagesSent(), PloverFirmwareUpdateJob::countMessages (row.size));
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE);
        EXPECT_TRUE (job.getFailure().isEmpty());
    }
}

// Each way to fail must end in the failed status with a reason to show. Two rows fail before the
// first message, two by a refusal and one by waiting in vain for the last answer.
TEST_F (PloverJobsTest, FirmwareFailuresEndAsFailed)
{
    TempFolder folder;
    const auto file = folder / "fw.bin";
    std::vector<juce::uint8> data (300, 7);
    file.replaceWithData (data.data(), data.size());
    const auto empty = folder / "empty.bin";
    empty.create();

    struct Row
    {
        const char* what;
        juce::String path;
        // The 300-byte file takes four messages, 05, 01, 02 and 03, so 3 refuses the second chunk
        // and 4 refuses the end.
        int refuseAt; // message that the bootloader refuses; 0: none
        bool answersEnd;
    };
    const Row rows[] = {
        { "missing file", (folder / "missing.bin").getFullPathName(), 0, true },
        { "empty file", empty.getFullPathName(), 0, true },
        { "refused chunk", file.getFullPathName(), 3, true },
        { "refused end", file.getFullPathName(), 4, true },
        { "end never answered", file.getFullPathName(), 0, false },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        environment.sent.clear();
        PloverFirmwareUpdateJob job (&environment, &device, row.path);
        device.setStatus (FIRMWARE_UPDATING);
        int count = 0;

        for (int pass = 0; pass < 2000 && job.tick(); ++pass)
        {
            for (auto& s : environment.sent)
            {
                ++count;
                const bool end = s.message.getSysExData()[5] == 0x03;
                if (count == row.refuseAt)
                    device.setStatus (FIRMWARE_UPDATE_FAILED);
                else if (! end)
                    device.setStatus (FIRMWARE_UPDATING);
                else if (row.answersEnd)
                    device.setStatus (FIRMWARE_UPDATE_DONE);
            }
            environment.sent.clear();
        }

        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
        EXPECT_FALSE (job.getFailure().isEmpty());
        // This condition picks the missing and the empty file: the other rows either refuse a
        // message or leave the end unanswered.
        if (row.refuseAt == 0 && row.answersEnd)
            EXPECT_EQ (count, 0) << "nothing is sent for a file that cannot be uploaded";
    }
}

//==============================================================================
TEST_F (PloverJobsTest, PresetFilesAreCheckedWholeBeforeAnythingIsSent)
{
    // The number n sits in the payload, so presets differ from one another and a lost or reordered
    // one is noticed.
    const auto preset = [] (int page, int n) { return bytesOf (ploverMessage ({ 0x04, page, 0, 0, n, 0, 1, 2 })); };
    const auto join = [] (std::initializer_list<std::vector<int>> parts)
    {
        std::vector<int> r;
        for (auto& p : parts)
            r.insert (r.end(), p.begin(), p.end());
        return r;
    };
    // A preset whose model byte (the fourth of the message body) is not the usual 7F.
    auto otherModelByte = preset (0x0B, 4);
    // Index 4 counts the leading F0: F0 00 6A 3C 7F.
    otherModelByte[4] = 0x00;

    struct Row
    {
        const char* what;
        std::vector<int> bytes;
        std::vector<std::vector<int>> messages; // empty: refused
    };
    // Refusal covers the whole file: one good preset followed by a truncated message, another page
    // or another command yields no messages at all, not the good one alone.
    const Row rows[] = {
        { "three presets", join ({ preset (0x0B, 1), preset (0x0B, 2), preset (0x0B, 3) }),
          { preset (0x0B, 1), preset (0x0B, 2), preset (0x0B, 3) } },
        { "one preset", join ({ preset (0x0B, 1) }), { preset (0x0B, 1) } },
        // Bytes between messages are skipped, whatever they are.
        { "trailing line end", join ({ preset (0x0B, 1), { 0x0A } }), { preset (0x0B, 1) } },
        { "junk around", join ({ { 0x0D, 0x0A, 0x90, 0xF7 }, preset (0x0B, 1), { 0x12, 0xF7, 0x80 }, preset (0x0B, 2), { 0x20 } }),
          { preset (0x0B, 1), preset (0x0B, 2) } },
        { "any model byte", join ({ otherModelByte }), { otherModelByte } },
        { "empty", {}, {} },
        { "only junk", { 0x0A, 0x0D, 0xF7 }, {} },
        { "truncated", join ({ preset (0x0B, 1), { 0xF0, 0x00, 0x6A } }), {} },
        { "a stray F0 joins the next message", join ({ { 0xF0, 0x12 }, preset (0x0B, 1) }), {} },
        { "other page", join ({ preset (0x0B, 1), preset (0x0C, 2) }), {} },
        { "other command", join ({ preset (0x0B, 1), ploverBytes ({ 0x7A, 0x52, 0x53, 0x54, 0 }) }), {} },
        { "restart command", join ({ ploverBytes ({ 0x77 }) }), {} },
        { "other maker", { 0xF0, 0x00, 0x20, 0x29, 0x7F, 0x64, 0x04, 0x0B, 0xF7 }, {} },
        { "status byte inside", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x04, 0x0B, 0x90, 0xF7 }, {} },
        { "header only", { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x04, 0xF7 }, {} },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const std::vector<juce::uint8> bytes (row.bytes.begin(), row.bytes.end());
        const auto r = PloverTransferJob::parsePresetData (bytes.data(), bytes.size(), 0x0B);

        std::vector<std::vector<int>> taken;
        for (auto& m : r.messages)
            taken.push_back (bytesOf (m));
        EXPECT_EQ (taken, row.messages);
        // Failure text and messages exclude each other: a row that expects messages must have no
        // failure, and a row that expects none must have one.
        EXPECT_EQ (r.failure.isEmpty(), ! row.messages.empty());
    }

    TempFolder folder;
    const auto big = folder / "big.syx";
    {
        juce::FileOutputStream out (big);
        juce::MemoryBlock block ((size_t) PloverTransferJob::maxFileSize + 1, true);
        out.write (block.getData(), block.getSize());
    }
    EXPECT_FALSE (PloverTransferJob::readPresetFile (big, 0x0B).failure.isEmpty()) << "too large";
    EXPECT_FALSE (PloverTransferJob::readPresetFile (folder / "none.syx", 0x0B).failure.isEmpty()) << "missing";
}

// Each request is met with one answer for the wrong page and one for the right page. The number of
// requests must equal the answers due, so a wrong-page answer may neither count nor end up in the
// file.
TEST_F (PloverJobsTest, ExportJobsAskOncePerAnswerAndWriteTheAnswersBackToBack)
{
    struct Row
    {
        ImportExportStatus job;
        int request, page, answers;
        const char* description;
    };
    const Row rows[] = {
        { trackloomCurrentPreset, 0x07, 0x0B, 8, "Export Trackloom Current Preset" },
        { trackloomCurrentPage, 0x08, 0x0B, 128, "Export Trackloom Current Page" },
        { trackloomAllPreset, 0x09, 0x0B, 1536, "Export Trackloom All Preset" },
        { trackloomGlobalData, 0x06, 0x0B, 2, "Export Trackloom Global Data" },
        { controllerCurrentPreset, 0x07, 0x0C, 8, "Export Controller Current Preset" },
        { controllerAllPreset, 0x09, 0x0C, 512, "Export Controller All Preset" },
    };

    TempFolder folder;
    for (auto& row : rows)
    {
        SCOPED_TRACE (row.description);
        const auto file = folder / "out.syx";
        file.replaceWithText ("old contents");

        PloverTransferJob job (&environment, &device, row.job, file);
        std::vector<juce::uint8> expected;
        int requests = 0;

        // Leaves room for up to four passes per answer, plus a few to start and finish.
        for (int pass = 0; pass < 4 * row.answers + 10 && job.tick(); ++pass)
        {
            for (auto& s : environment.sent)
            {
                ++requests;
                EXPECT_EQ (bytesOf (s.message), ploverBytes ({ row.request }));
                EXPECT_EQ (s.description, juce::String (row.description));
                // An answer for the other page first: it does not count.
                const auto other = ploverMessage ({ 0x04, row.page ^ 0x07, 0, 0, 0, 0 });
                job.answerArrived (other.getSysExData(), other.getSysExDataSize());
                // The request number is split into 7-bit halves because SysEx data bytes stay
                // below 80: request 300 becomes 2 and 44. Every answer is thus different, and the
                // final comparison also checks the order.
                const auto answer = ploverMessage ({ 0x04, row.page, 0, requests >> 7, requests & 0x7F, 0, 9, 9 });
                job.answerArrived (answer.getSysExData(), answer.getSysExDataSize());
                for (auto b : bytesOf (answer))
                    expected.push_back ((juce::uint8) b);
                // For the two-answer row this holds even after the last answer has arrived: the
                // file is replaced in a later tick, not inside answerArrived.
                if (requests <= 2)
                    EXPECT_TRUE (file.loadFileAsString() == "old contents") << "replaced only when whole";
            }
            environment.sent.clear();
        }

        EXPECT_EQ (requests, row.answers);
        EXPECT_EQ (job.getResult(), transferFinished);
        juce::MemoryBlock written;
        file.loadFileAsData (written);
        EXPECT_EQ (std::vector<juce::uint8> ((const juce::uint8*) written.getData(), (const juce::uint8*) written.getData() + written.getSize()),
                   expected);
        EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left";
    }
}

// Three ways to stop an export of 8 answers midway: 0 refuses the third answer, 1 leaves the third
// request unanswered, 2 cancels after four answers. Each must keep the old file and leave no
// second file beside it.
TEST_F (PloverJobsTest, ARefusedSilentOrCancelledExportLeavesTheFileAsItWas)
{
    TempFolder folder;
    const auto file = folder / "keep.syx";
    file.replaceWithText ("old contents");

    for (int how = 0; how < 3; ++how)
    {
        SCOPED_TRACE (how);
        // Forgets prompts from the previous round, which would otherwise satisfy the check at the
        // end of this one.
        ScriptedPrompts::current().reset();
        PloverTransferJob job (&environment, &device, trackloomCurrentPreset, file);
        int answered = 0;
        bool goOn = true;
        for (int pass = 0; pass < 1000 && goOn; ++pass)
        {
            goOn = job.tick();
            for (size_t i = 0; i < environment.sent.size(); ++i)
            {
                ++answered;
                // The last payload byte is the result: 0 accepts, and the 10 used here makes the
                // job fail.
                const int result = (how == 0 && answered == 3) ? 0x10 : 0;
                if (how == 1 && answered == 3)
                    continue; // silent
                const auto answer = ploverMessage ({ 0x04, 0x0B, 0, 0, 0, result });
                job.answerArrived (answer.getSysExData(), answer.getSysExDataSize());
            }
            environment.sent.clear();
            if (how == 2 && answered == 4)
            {
                job.cancelled();
                break;
            }
        }

        EXPECT_EQ (job.getResult(), transferFailed);
        EXPECT_EQ (file.loadFileAsString(), "old contents");
        EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 1);
        // Only refusal and silence are required to show the prompt. After a cancel nothing is
        // checked about prompts.
        if (how < 2)
            EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Cannot Export Presets"));
    }
}

// One message is out at a time, and the next goes only after an acknowledgement. A last byte of 1
// asks for more, while 2 ends the import early and still counts as finished.
TEST_F (PloverJobsTest, AnImportIsPacedByAcknowledgements)
{
    const auto m1 = ploverMessage ({ 0x04, 0x0B, 0, 1 });
    const auto m2 = ploverMessage ({ 0x04, 0x0B, 0, 2 });
    const auto m3 = ploverMessage ({ 0x04, 0x0B, 0, 3 });

    // 0 matches no message, since the count is at least 1 when an acknowledgement is built, so all
    // three go out. With 2 the second acknowledgement ends the import and m3 is not sent.
    for (int endAt : { 0, 2 })
    {
        SCOPED_TRACE (endAt);
        environment.sent.clear();
        PloverTransferJob job (&environment, &device, trackloomImport, {}, { m1, m2, m3 });
        std::vector<std::vector<int>> sent;

        for (int pass = 0; pass < 50 && job.tick(); ++pass)
        {
            EXPECT_LE (environment.sent.size(), 1u);
            for (auto& s : environment.sent)
            {
                sent.push_back (bytesOf (s.message));
                EXPECT_EQ (s.description, "Import Trackloom Preset");
                const auto ack = ploverMessage ({ 0x04, 0x0B, (int) sent.size() == endAt ? 2 : 1 });
                job.answerArrived (ack.getSysExData(), ack.getSysExDataSize());
            }
            environment.sent.clear();
        }

        const auto expected = endAt == 2 ? std::vector<std::vector<int>> { bytesOf (m1), bytesOf (m2) }
                                         : std::vector<std::vector<int>> { bytesOf (m1), bytesOf (m2), bytesOf (m3) };
        EXPECT_EQ (sent, expected);
        EXPECT_EQ (job.getResult(), transferFinished);
    }
}
