/*
 * Steps the sync, firmware upload and bootloader restart jobs by hand and compares what they send
 * with the expected bytes. Each test plays the controller: a job's tick puts messages in the
 * recording environment, and the test then stores an answer on the job or hands one to the device
 * and moves the device's status on. That status is the state shared between job, device and test,
 * so it must be set before the first tick and again after an answer. The outcome is read from the
 * final status, the synced and updated flags, and the recorded messages.
 */
#include "MartenFixture.h"
#include "marten/MartenBootloaderDevice.h"
#include "marten/MartenClasses.h"
#include "marten/MartenBootloaderJobV010400.h"
#include "marten/MartenModelV010400.h"
#include "marten/MartenDescriptor.h"

using namespace Solvane;

namespace
{
// The settings sync list as the protocol lists it.
const Bytes settingsOrder { 0x16, 0x07, 0x08, 0x10, 0x09, 0x0A, 0x0F, 0x0E, 0x1A, 0x13, 0x14, 0x15, 0x19, 0x29,
                            0x2A, 0x78, 0x25, 0x20, 0x23, 0x22, 0x24, 0x2B, 0x27, 0x21, 0x26, 0x47, 0x46, 0x4C,
                            0x4A, 0x4D, 0x50, 0x4F, 0x4E, 0x60, 0x63, 0x66, 0x62, 0x65, 0x61, 0x64, 0x57 };
} // namespace

// The job is stepped on the test's own thread, so a tick's effects can be checked before the next
// one runs.
class MartenSyncJobTest : public MartenFixture
{
protected:
    // Builds a reading or a writing job and puts the device in DEVICE_SYNCING, the state the job
    // is ticked from. The step callback reads the fixture's sequencer, so a writing job sends
    // whatever the test entered there.
    std::unique_ptr<SequencerSyncJob> makeJob (bool read)
    {
        auto job = std::make_unique<SequencerSyncJob> (&environment, &device, martenWorkerModelV010400(), martenSequencerModelV010400(), read);
        job->fillStepRecord = [this] (int s, int t, unsigned char (&r)[25]) { sequencer().fillStepRecord (s, t, r); };
        device.setStatus (DEVICE_SYNCING);
        return job;
    }

    /** Steps the job, answering each request as a controller with the given lengths would (status only). */
    int run (SequencerSyncJob& job, std::function<void (const juce::MidiMessage&)> answer, int maxTicks = 5000)
    {
        int ticks = 0;
        // Kept across ticks so that each message is answered once, even when one tick sends
        // several. Messages sent by the tick that ends the job are not answered, because the loop
        // stops on its false result.
        size_t seen = 0;

        while (ticks < maxTicks && job.tick())
        {
            ++ticks;
            for (; seen < environment.sent.size(); ++seen)
                answer (environment.sent[seen].message);
        }

        return ticks;
    }
};

// Sequences of length 0 are asked for their information but for no steps. The lengths 2, 1 and 3
// therefore give six step requests, and the whole list is 1 + 41 + 32 + 8 + 6 = 88 messages.
TEST_F (MartenSyncJobTest, ReadingAsksEverythingInOrderOneRequestAtATime)
{
    auto job = makeJob (true);
    const std::array<int, 8> lengths { 2, 0, 1, 0, 0, 0, 0, 3 };

    run (*job, [&] (const juce::MidiMessage& m)
    {
        // JUCE leaves F0 out of the SysEx data, so the seven header bytes are 0 to 6, the command
        // is byte 7 and the payload starts at byte 8.
        const auto* b = m.getSysExData();
        const int command = b[7];
        EXPECT_EQ (device.getStatus(), WAITING_DEVICE_ANSWER) << "every request waits for its answer";

        // Only the status, sequence information and step requests need their answer recorded on
        // the job. For the settings and slot requests, the status change below is enough to let it
        // go on.
        if (command == 0x74)
            job->bootloaderReply = 0;
        else if (command == 0x6F)
            job->sequenceInfoAnswered (b[8], lengths[b[8]]);
        else if (command == 0x71)
            job->stepAnswered (b[8]);

        // Takes the device out of WAITING_DEVICE_ANSWER. Without this the job would treat its
        // request as still open.
        device.setStatus (DEVICE_SYNCING);
    });

    Bytes expected { 0x74 };
    expected.insert (expected.end(), settingsOrder.begin(), settingsOrder.end());

    std::vector<Bytes> expectedRequests;
    for (int c : expected)
        expectedRequests.push_back (wire ({ c }));
    // Slots run inside commands: eight requests for 0x59, then eight for 0x5A, and so on, 32 in
    // total.
    for (int command = 0x59; command <= 0x5C; ++command)
        for (int slot = 0; slot < 8; ++slot)
            expectedRequests.push_back (wire ({ command, slot }));
    for (int s = 0; s < 8; ++s)
        expectedRequests.push_back (wire ({ 0x6F, s }));
    for (auto [s, t] : { std::pair<int, int> { 0, 0 }, { 0, 1 }, { 2, 0 }, { 7, 0 }, { 7, 1 }, { 7, 2 } })
        expectedRequests.push_back (wire ({ 0x71, s, t }));

    EXPECT_EQ (sentBytes(), expectedRequests);
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isSynced());
}

// A reply of 1 means the bootloader is running, where 0 means the application. The sync stops
// after that single status request, with both the device's status and its global status changed.
TEST_F (MartenSyncJobTest, AControllerInItsBootloaderEndsTheSyncAtOnce)
{
    auto job = makeJob (true);
    run (*job, [&] (const juce::MidiMessage&) { job->bootloaderReply = 1; device.setStatus (DEVICE_SYNCING); });
    EXPECT_EQ (device.getStatus(), DEVICE_IN_BOOTLOADER);
    EXPECT_EQ (device.getGlobalStatus(), DEVICE_MODE_BOOTLOADER);
    EXPECT_EQ (environment.sent.size(), 1u);
}

TEST_F (MartenSyncJobTest, ASilentControllerGetsThreeStatusRequestsThenReconnect)
{
    auto job = makeJob (true);
    int statusRequests = 0;

    // The status is released at i = 29, 59 and 89, which stands for three timeouts. The first two
    // lead to another status request and the third to DEVICE_RECONNECT; the limit of 200 only
    // guards against an endless loop.
    for (int i = 0; i < 200 && job->tick(); ++i)
    {
        // The hub's timeout moves a waiting device on after six of its ticks.
        if (device.getStatus() == WAITING_DEVICE_ANSWER && i % 30 == 29)
            device.setStatus (DEVICE_SYNCING);
    }

    // Re-sends are told apart by their description, since they would otherwise be counted as
    // further status requests.
    for (auto& s : environment.sent)
        if (s.description != "Resend Request")
            ++statusRequests;

    EXPECT_EQ (statusRequests, 3);
    EXPECT_EQ (device.getStatus(), DEVICE_RECONNECT);
    EXPECT_GT (environment.sent.size(), 3u) << "re-sends from the fifth waiting tick on";
}

// Releasing the status without calling sequenceInfoAnswered is how a timeout looks to the job. It
// gives up on the missing sequences and still ends in DEVICE_READY, so readiness alone does not
// prove a complete sync: isSynced and isIncomplete tell the difference.
TEST_F (MartenSyncJobTest, ExhaustedRetriesReportAnIncompleteSync)
{
    auto job = makeJob (true);

    run (*job, [&] (const juce::MidiMessage& m)
    {
        const int command = m.getSysExData()[7];
        if (command == 0x74)
            job->bootloaderReply = 0;
        else if (command == 0x6F && m.getSysExData()[8] < 2) // sequences from 2 on never answer
            job->sequenceInfoAnswered (m.getSysExData()[8], 0);
        device.setStatus (DEVICE_SYNCING); // answered, or the hub's timeout
    });

    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_FALSE (device.isSynced());
    EXPECT_TRUE (job->isIncomplete());
    EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Sync Incomplete"));
}

TEST_F (MartenSyncJobTest, WritingSendsEverythingWithAPauseAfterEachSequence)
{
    const ScopedValueTick tick (100);
    // The arguments are the value and then the sequence: sequence 1 gets length 2, which comes
    // back below as 0x6F, 0x01, 0x02.
    sequencer().updateGuiElement (0x6B, 2, 1, juce::sendNotificationSync);
    ASSERT_TRUE (sequencer().addNote (1, 60, 1.0f, 3, 0.8f, 1.0f, ferrocast::widgets::Standard));
    // Four entries belong to each slot. Entry 4 * 2 + 0 = 8 is slot 2's first one and must go out
    // as command 0x59, slot 2, value 0x21.
    settings().knobTable[4 * 2 + 0] = 0x21;
    environment.sent.clear();

    auto job = makeJob (false);
    std::copy (settings().knobTable.begin(), settings().knobTable.end(), job->knobTable.begin());
    job->bootloaderReply = 0;

    std::vector<size_t> sentAtTick;
    int ticks = 0;
    while (job->tick() && ticks < 1000)
    {
        ++ticks;
        sentAtTick.push_back (environment.sent.size());
        // Only the opening status request is answered. The writes after it go on without any reply
        // from the controller.
        if (ticks == 1)
        {
            job->bootloaderReply = 0;
            device.setStatus (DEVICE_SYNCING);
        }
    }

    const auto all = sentBytes();
    // The smallest count is one status request, 41 settings, 32 slot values, an erase and an
    // information message for each of eight sequences, and two step records: 92. The indexes below
    // walk through these groups, so index 42 is the first slot value and index 74 the first erase.
    ASSERT_GE (all.size(), 1u + 41 + 32 + 16 + 2);
    EXPECT_EQ (all[1], wire ({ 0x16, 0x01 }));
    EXPECT_EQ (all[1 + 41 + 2], wire ({ 0x59, 0x02, 0x21 }));
    EXPECT_EQ (all[1 + 41 + 32], wire ({ 0x73, 0x00 }));
    EXPECT_EQ (all[1 + 41 + 32 + 1], wire ({ 0x6F, 0x00, 0x00, 0x50, 0x00 }));
    EXPECT_EQ (all[1 + 41 + 32 + 3], wire ({ 0x6F, 0x01, 0x02, 0x50, 0x00 }));

    // Sequence 1's two steps: an empty step with ratchet 0, then the note's.
    const auto& step0 = all[all.size() - 2];
    const auto& step1 = all[all.size() - 1];
    // F0, seven header bytes, the command, sequence and step numbers, the 25-byte step record and
    // F7 make 37.
    EXPECT_EQ (step0.size(), 37u);
    // These are wire bytes with F0 in front, so the command is at index 8 here and not at 7 as in
    // the SysEx data.
    EXPECT_EQ (Bytes (step0.begin() + 8, step0.begin() + 12), (Bytes { 0x71, 0x01, 0x00, 0x00 }));
    EXPECT_EQ (Bytes (step1.begin() + 8, step1.begin() + 13), (Bytes { 0x71, 0x01, 0x01, 0x03, 0x43 }));

    // Five quiet ticks (500 ms) after each sequence's information.
    int quietRuns = 0;
    // Two equal totals in a row mark a tick that sent nothing. Five such ticks for each of eight
    // sequences would give 40; the check asks for at least 32, which leaves some slack.
    for (size_t i = 1; i < sentAtTick.size(); ++i)
        if (sentAtTick[i] == sentAtTick[i - 1])
            ++quietRuns;
    EXPECT_GE (quietRuns, 8 * 4);
    EXPECT_TRUE (device.isUpdated());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
}

// Choosing one sequence skips the status request, the settings and the slot values. Sequence 3 has
// length 1, so an erase, its information and one step record are the whole update, and no answer
// is needed.
TEST_F (MartenSyncJobTest, ASingleSequenceUpdateWritesOnlyThatSequence)
{
    sequencer().updateGuiElement (0x6B, 1, 3, juce::sendNotificationSync);
    environment.sent.clear();

    auto job = makeJob (false);
    job->writeSingleSequence (3);
    for (int i = 0; i < 100 && job->tick(); ++i) {}

    const auto all = sentBytes();
    ASSERT_EQ (all.size(), 3u);
    EXPECT_EQ (all[0], wire ({ 0x73, 0x03 }));
    EXPECT_EQ (all[1], wire ({ 0x6F, 0x03, 0x01, 0x50, 0x00 }));
    EXPECT_EQ (all[2][8], 0x71);
    EXPECT_TRUE (device.isUpdated());
}

TEST_F (MartenSyncJobTest, AnUpdateEndsOnTheThirdTickAfterItsLastStepRecord)
{
    const ScopedValueTick tick (100);
    sequencer().updateGuiElement (0x6B, 1, 3, juce::sendNotificationSync);
    environment.sent.clear();

    auto job = makeJob (false);
    job->writeSingleSequence (3);

    // Messages sent per tick while the job goes on: erase and information, five quiet ticks (500 ms),
    // the step record, then two quiet ticks; the next tick ends the job.
    const std::vector<size_t> expected { 2, 0, 0, 0, 0, 0, 1, 0, 0 };
    std::vector<size_t> sentPerTick;
    size_t before = 0;

    // The cap of 20 ends the loop if the job never finishes. The tick that returns false is not
    // recorded, so nine entries mean the job ended on the tenth tick.
    while (sentPerTick.size() < 20 && job->tick())
    {
        sentPerTick.push_back (environment.sent.size() - before);
        before = environment.sent.size();
        EXPECT_FALSE (device.isUpdated()) << "updated before the end, tick " << sentPerTick.size();
    }

    EXPECT_EQ (sentPerTick, expected);
    EXPECT_EQ (environment.sent.size(), 3u) << "the ending tick sends nothing";
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isUpdated());
}

// Cancelling after a single tick leaves a request open. The device must not count as synced, and
// its status names the cancellation.
TEST_F (MartenSyncJobTest, CancelLeavesTheDeviceUnsynced)
{
    auto job = makeJob (true);
    job->tick();
    job->cancelled();
    EXPECT_FALSE (device.isSynced());
    EXPECT_EQ (device.getStatus(), DEVICE_JOB_CANCELLED);
}

//==============================================================================
class MartenFirmwareTest : public ::testing::Test
{
protected:
    CapturingLogger quietLog;
    FakeAppEnvironment environment;
    MartenBootloaderDevice device { new MartenBootloaderDeviceImpV010400 (&environment) };
    TempFolder folder;

    // The prompts are shared between tests, so those shown by an earlier one are cleared first.
    void SetUp() override { ScriptedPrompts::current().reset(); }

    // The byte pattern steps by 7 and wraps at 256, so a file of 256 bytes or more holds every
    // byte value. Bytes above 127 matter because MIDI data carries seven bits and their top bit
    // has to be packed separately. Size 0 gives an existing but empty file.
    juce::File writeFile (int size)
    {
        auto file = folder / ("fw" + juce::String (size) + ".bin");
        juce::MemoryBlock data ((size_t) size);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) (i * 7 + size);
        file.replaceWithData (data.getData(), data.getSize());
        return file;
    }

    /** Runs the upload, acknowledging each message, and returns (command, data bytes) per message. */
    std::vector<std::pair<int, int>> upload (const juce::String& path, std::vector<unsigned char>* reassembled = nullptr)
    {
        MartenFirmwareUpdateJobV010400 job (&environment, &device, martenWorkerModelV010400(), path);
        device.setStatus (FIRMWARE_UPDATING);
        std::vector<std::pair<int, int>> messages;

        for (int i = 0; i < 100 && job.tick(); ++i)
        {
            // The list doubles as a count of the messages already handled, so environment.sent
            // must be empty when upload is called. At most one new message per tick is expected,
            // since only the last is read.
            if (environment.sent.size() > messages.size())
            {
                const auto& m = environment.sent.back().message;
                std::vector<unsigned char> data (2000);
                const auto n = MARTEN::sysex_to_data (m.getSysExData() + 8, data.data(), (unsigned char) juce::jmin (255, m.getSysExDataSize() - 8));
                // Blocks are longer than one unpack call takes: unpack in whole groups.
                std::vector<unsigned char> all;
                const auto* p = m.getSysExData() + 8;
                const int packed = m.getSysExDataSize() - 8;
                // Eight packed bytes hold up to seven data bytes: the first carries their top
                // bits, bit j for data byte j. The group 0x02, 0x01, 0x05 gives 0x01, 0x85. A
                // 512-byte block packs into 73 full groups and one of two bytes, 586 in all, so
                // the inner loop must also stop at the end of the data.
                for (int s = 0; s < packed; s += 8)
                    for (int j = 0; j < 7 && s + 1 + j < packed; ++j)
                        all.push_back ((unsigned char) (p[s + 1 + j] | (((p[s] >> j) & 1) << 7)));
                juce::ignoreUnused (n);
                messages.push_back ({ m.getSysExData()[7], (int) all.size() });
                if (reassembled != nullptr)
                    reassembled->insert (reassembled->end(), all.begin(), all.end());

                // The answer repeats the command with 0x00 and takes the device's normal input
                // path, so the job advances as it would on a real reply.
                auto ack = marten ({ m.getSysExData()[7], 0x00 });
                device.getImplementation()->processIncomingMidi (ack);
            }
        }

        return messages;
    }
};

TEST_F (MartenFirmwareTest, FilesGoInBlocksOf512AndTheEndIsAcknowledged)
{
    using Messages = std::vector<std::pair<int, int>>;

    // Command 1 carries the first block, 2 a following block and 3 the end. Up to two blocks the
    // end is empty; in the longer files here it carries the last block, so 1536 bytes end with 512
    // in it and 1537 with a single byte.
    const std::pair<int, Messages> cases[] = {
        { 1, { { 1, 1 }, { 3, 0 } } },
        { 512, { { 1, 512 }, { 3, 0 } } },
        { 513, { { 1, 512 }, { 2, 1 }, { 3, 0 } } },
        { 1024, { { 1, 512 }, { 2, 512 }, { 3, 0 } } },
        { 1536, { { 1, 512 }, { 2, 512 }, { 3, 512 } } },
        { 1537, { { 1, 512 }, { 2, 512 }, { 2, 512 }, { 3, 1 } } },
    };

    for (const auto& [size, expected] : cases)
    {
        environment.sent.clear();
        const auto file = writeFile (size);
        std::vector<unsigned char> reassembled;
        EXPECT_EQ (upload (file.getFullPathName(), &reassembled), expected) << size;
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE) << size;

        juce::MemoryBlock original;
        file.loadFileAsData (original);
        // Joining the unpacked blocks must give the file back byte for byte, which shows that none
        // was lost, repeated or cut at a block boundary.
        EXPECT_EQ (reassembled, std::vector<unsigned char> ((const unsigned char*) original.getData(),
                                                            (const unsigned char*) original.getData() + original.getSize()))
            << size;
    }
}

TEST_F (MartenFirmwareTest, WithoutTheEndsAnswerTheUploadIsNotDone)
{
    const auto file = writeFile (100);
    MartenFirmwareUpdateJobV010400 job (&environment, &device, martenWorkerModelV010400(), file.getFullPathName());
    device.setStatus (FIRMWARE_UPDATING);

    job.tick(); // start
    // Stands for the answer to the start message, which already held all 100 bytes. The end that
    // follows gets no such answer.
    device.setStatus (FIRMWARE_UPDATING);
    job.tick(); // end
    // Further ticks neither send the end again nor treat the silence as success.
    for (int i = 0; i < 20; ++i)
        job.tick();

    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING_WAIT_RESPONSE);
    EXPECT_EQ (environment.sent.size(), 2u);
}

TEST_F (MartenFirmwareTest, EveryBadFileEndsWithAMessageAndNothingSent)
{
    // An absolute path with no file, a file of zero bytes, and a path without a folder.
    const juce::String paths[] = { (folder / "missing.bin").getFullPathName(), writeFile (0).getFullPathName(), "relative.bin" };

    for (const auto& path : paths)
    {
        ScriptedPrompts::current().reset();
        environment.sent.clear();
        EXPECT_TRUE (upload (path).empty()) << path;
        EXPECT_TRUE (environment.sent.empty()) << path;
        // The hub shows the reason once it sees the failure; a file that is not there is named as missing.
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED) << path;
        const auto reason = device.takeFirmwareFailure();
        EXPECT_TRUE (reason.startsWith ("The firmware file was not found") || reason.startsWith ("The firmware file is empty")) << reason;
        EXPECT_TRUE (reason.contains (path)) << reason;
    }
}

TEST_F (MartenFirmwareTest, TheStoredPathIsUsedWithoutAChooser)
{
    const ScopedValueTick tick (2);
    const auto file = writeFile (600);
    MARTEN::Firmware::FileLocation = file.getFullPathName();

    // The bootloader page's UPDATE.
    device.setStatus (FIRMWARE_UPDATING);
    device.getImplementation()->startFirmwareUpdate (&device);
    // Here the upload runs by itself instead of being ticked by the test, so the message loop is
    // pumped until the first message has gone out.
    ASSERT_TRUE (pumpUntil ([&] { return ! environment.sent.empty(); }, 60000));
    EXPECT_EQ (environment.sent[0].description, "FW UPDATE START");
    EXPECT_TRUE (MARTEN::Firmware::FileLocation.isEmpty()) << "the location is emptied when the upload starts";

    for (auto& s : ScriptedPrompts::current().shown)
        EXPECT_NE (s.kind, "open") << "no chooser";

    // Nobody answers the start message, so the upload is still waiting. It is stopped before the
    // fixture's device and environment are destroyed.
    device.getImplementation()->stopFirmwareUpdate();
}

//==============================================================================
class MartenBootloaderJobTest : public MartenFixture
{
};

TEST_F (MartenBootloaderJobTest, TheRestartRequestGoesTwiceThenAnUnrestartedControllerIsReported)
{
    const ScopedValueTick tick (100);
    MartenBootloaderJobV010400 job (&environment, &device, martenWorkerModelV010400());

    device.setStatus (DEVICE_READY);
    // The job already ticks while the device is merely ready, and must stay quiet until the status
    // asks for the bootloader.
    for (int i = 0; i < 5; ++i)
        job.tick();
    EXPECT_TRUE (environment.sent.empty()) << "nothing before the request";

    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    job.tick();
    ASSERT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x77 }) })) << "a pass never sleeps: one request per pass";
    job.tick();
    ASSERT_EQ (sentBytes(), (std::vector<Bytes> { wire ({ 0x77 }), wire ({ 0x77 }) })) << "the second a pass later";

    int ticks = 0;
    while (job.tick() && ticks < 1000)
    {
        ++ticks;
        // A message has been sent before this loop, so back() is valid. Repeating the reply on
        // later ticks does no harm.
        if (environment.sent.back().message.getSysExData()[7] == 0x74)
            job.bootloaderReply = 0; // still its application
    }

    int polls = 0;
    for (auto& b : sentBytes())
        polls += b == wire ({ 0x74 }) ? 1 : 0;

    EXPECT_EQ (polls, 3);
    // At 100 ms per tick, 30 ticks are three seconds.
    EXPECT_GE (ticks, 30) << "the restart is given its time first";
    // The upgrade ends as failed; the hub tells it, naming the controller and its port.
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
    EXPECT_EQ (device.takeFirmwareFailure(), "The controller did not restart into its bootloader, so no firmware was sent. "
                                             "Unplug it, plug it in again and repeat the upgrade.");
}
