/*
 * Steps the Siskin sync, bootloader and firmware upload jobs by hand, calling tick() where a
 * worker thread would, and checks what each tick left in the environment's record of sent
 * messages. The sync tests play the controller through answer(), which calls the job directly and
 * so bypasses the device and its record of read values. The upload tests unpack each chunk and
 * hand raw acknowledgement bytes to processIncomingMidi(). As the jobs are ticked directly, the
 * sync and upload tests set the device's status themselves, then check which status the job leaves
 * behind.
 */
#include "SiskinFixture.h"
#include "siskin/SiskinClasses.h"
#include "siskin/SiskinFirmwareUpdateJob.h"
#include "siskin/SiskinSyncJob.h"

using namespace Solvane;
using namespace Solvane::Siskin;

namespace
{
/** The request the sync sends for each of its 132 entries, written from the protocol's lists. */
std::vector<std::vector<int>> expectedRequests()
{
    // The order matters, because the sync test compares the whole list and the update test picks
    // messages by index. The total is 24 single commands + 16 x 3 pad requests + 2 + 8 + 2 + 16 x
    // 3 knob requests = 132.
    std::vector<std::vector<int>> r;
    for (int c : { 0x1C, 0x1B, 0x19, 0x1A, 0x47, 0x48, 0x49, 0x4A, 0x4D, 0x4E, 0x1E, 0x1F, 0x46, 0x4B,
                   0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x4C })
        r.push_back (siskinBytes ({ c }));
    // The same pad request goes out three times in a row, so pad k holds the zero-based indexes 24
    // + 3k to 26 + 3k. Pad 16 (k = 15) is at 69 to 71, which are the 70th to 72nd entries.
    for (int k = 0; k < 16; ++k)
        for (int i = 0; i < 3; ++i)
            r.push_back (siskinBytes ({ 0x40, k }));
    r.push_back (siskinBytes ({ 0x44 }));
    r.push_back (siskinBytes ({ 0x45 }));
    for (int e : { 6, 7, 3, 2, 4, 5, 0, 1 })
        r.push_back (siskinBytes ({ 0x34, e }));
    r.push_back (siskinBytes ({ 0x41, 0 }));
    r.push_back (siskinBytes ({ 0x41, 1 }));
    // Unlike the pads, each k here gets three different commands, one after another, before the
    // next k.
    for (int k = 0; k < 16; ++k)
        for (int c : { 0x30, 0x31, 0x32 })
            r.push_back (siskinBytes ({ c, k }));
    return r;
}

/** The controller's answer to a message: its command and payload again (a request's address, a
    write's values), then values enough for any message's whole (a read's answer carries them all). */
void answer (SiskinSyncJob& job, const juce::MidiMessage& sent)
{
    // JUCE's SysEx data leaves out F0 and F7, so the seven header bytes are 0 to 6 and the command
    // is byte 7.
    constexpr int commandIndex = 7; // in the SysEx data, after the header
    const auto* d = sent.getSysExData();
    std::vector<std::uint8_t> payload (d + commandIndex + 1, d + sent.getSysExDataSize());
    // A request such as 40 01 becomes the payload 01 followed by eight zeros. The address stays in
    // front, where the job compares it, and the padding keeps the answer from being refused as too
    // short.
    payload.resize (payload.size() + 8, 0);
    job.answerArrived (d[commandIndex], payload.data(), (int) payload.size());
}
} // namespace

class SiskinSyncJobTest : public SiskinFixture
{
protected:
    // The last argument picks the direction: true asks the controller for its values, false writes
    // the state to it. The job points at the fixture's environment, device and state, which are
    // built before it and outlive it.
    SiskinSyncJob job { &environment, &device, &state(), true };
};

TEST_F (SiskinSyncJobTest, ReadsEveryEntryInListOrderOnePerTick)
{
    device.setStatus (DEVICE_SYNCING);
    int ticks = 0;

    // tick() returns true while there is work left, so the call that returns false is not counted
    // in ticks.
    while (job.tick())
    {
        ++ticks;
        // Stops the test if the job never finishes, since the loop has no other bound.
        ASSERT_LT (ticks, 1000);
        // The record is not cleared in this loop, so back() is the request just sent and the full
        // list is still there for takeSent() below.
        answer (job, environment.sent.back().message); // an answer within the tick
    }

    EXPECT_EQ (ticks, 132) << "one request per tick; the tick after the last answer ends it";
    EXPECT_EQ (takeSent(), expectedRequests());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isSynced());
    EXPECT_EQ (job.getTickIntervalMs(), 50);
}

TEST_F (SiskinSyncJobTest, AnUnansweredRequestIsSentFiveTimesAndGivenUpOnThe22ndTick)
{
    device.setStatus (DEVICE_SYNCING);
    std::vector<juce::String> descriptions;

    // Tick 1 sends; ticks 2 to 23 are the 22 ticks of waiting.
    for (int tick = 1; tick <= 24; ++tick)
    {
        // Giving a request up does not end the job: tick() stays true on the 23rd tick and the
        // next request follows on the 24th.
        ASSERT_TRUE (job.tick());
        for (auto& s : environment.sent)
            descriptions.push_back (juce::String (tick) + ":" + s.description);
        // Cleared on every tick so that each description is listed under the tick that sent it.
        environment.sent.clear();
    }

    // A first send has an empty description and a repeat says "Resend Request". The repeats come
    // after 5, 10, 15 and 20 ticks of waiting, which makes five sends with the first. The last
    // entry is the next request in the list, not a sixth try.
    EXPECT_EQ (descriptions, (std::vector<juce::String> { "1:", "6:Resend Request", "11:Resend Request", "16:Resend Request",
                                                          "21:Resend Request", "24:" }));
    EXPECT_EQ (job.getGivenUp(), 1);
}

TEST_F (SiskinSyncJobTest, ASyncThatGaveRequestsUpSaysHowManyValuesWereNotRead)
{
    device.setStatus (DEVICE_SYNCING);
    int entries = 0;

    // The empty description picks out first sends, so resends do not advance the entry count.
    while (job.tick())
        if (! environment.sent.empty() && environment.sent.back().description.isEmpty())
        {
            // A copy, because the clear() on the next line destroys the recorded message. Without
            // that clear(), a tick that sends nothing would find the same request at the back and
            // count it again.
            const auto request = environment.sent.back().message;
            environment.sent.clear();
            // The controller ignores the pad requests of pad 16 only.
            if (++entries < 70 || entries > 72)
                answer (job, request);
        }

    // This counts requests, while getValuesMissed() below counts values. Both are 3 here, but for
    // different reasons: one pad was asked three times, and its message carries three values.
    EXPECT_EQ (job.getGivenUp(), 3);
    EXPECT_FALSE (device.isSynced());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    ASSERT_TRUE (ScriptedPrompts::current().wasShown ("Sync Incomplete"));
    EXPECT_EQ (job.getValuesMissed(), 3) << "pad 16's note, CC and program, asked for thrice";
    // What went unread is the values' record's to count; the job alone, its answers passing by the record, gives no count.
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (" left 3 requests unanswered: some values went unread."))
        << ScriptedPrompts::current().shown.back().message;
}

// A message given up may still be answered, late: while the next waits, that answer is not taken for
// the next one's, nor is a message the controller sends of its own accord.
TEST_F (SiskinSyncJobTest, OnlyTheAnswerToTheMessageOutEndsTheWait)
{
    device.setStatus (DEVICE_SYNCING);
    job.tick(); // 1C
    // Ends on the tick that gives 1C up, before anything else goes out. One more turn would send
    // 1B inside the loop, and the clear() below would throw it away.
    for (int i = 0; i < SiskinSyncJob::giveUpAfterTicks + 1; ++i)
        job.tick(); // given up
    // front() is the first send of 1C, with its resends behind it. It is copied so that it
    // survives the clear().
    const auto givenUp = environment.sent.front().message;
    ASSERT_EQ (job.getGivenUp(), 1);
    environment.sent.clear();

    job.tick(); // 1B
    ASSERT_EQ (bytesOf (environment.sent.back().message), siskinBytes ({ 0x1B }));
    const auto waitingFor = environment.sent.back().message;

    answer (job, givenUp);
    EXPECT_TRUE (job.isWaiting()) << "the late 1C answer is not 1B's";
    const std::uint8_t reread[] { 0 };
    // 0x60 is not among the commands the sync asks for, so it stands for a message the controller
    // sends unprompted.
    job.answerArrived (0x60, reread, 1);
    EXPECT_TRUE (job.isWaiting()) << "nor is another command";
    answer (job, waitingFor);
    EXPECT_FALSE (job.isWaiting());
}

// Addressed messages: the answer repeats the address, so the answer for one pad is not another's.
TEST_F (SiskinSyncJobTest, AnAddressedAnswerMustNameTheSameAddress)
{
    device.setStatus (DEVICE_SYNCING);
    // Answers everything up to the first request for address 1, the 28th in the list, and leaves
    // that one open so the job is still waiting when the loop breaks.
    while (job.tick())
    {
        const auto& sent = environment.sent.back().message;
        if (bytesOf (sent) == siskinBytes ({ 0x40, 1 }))
            break;
        answer (job, sent);
    }

    // The bytes are address, note, CC and program. The two arrays differ only in the address, so
    // that alone decides the first and last checks.
    const std::uint8_t otherPad[] { 0, 60, 1, 0 }, samePad[] { 1, 60, 1, 0 };
    job.answerArrived (0x40, otherPad, 4);
    EXPECT_TRUE (job.isWaiting());
    job.answerArrived (0x40, samePad, 3);
    EXPECT_TRUE (job.isWaiting()) << "one byte short of the pad's three values: no answer";
    job.answerArrived (0x40, samePad, 4);
    EXPECT_FALSE (job.isWaiting());
}

TEST_F (SiskinSyncJobTest, CancellingSetsJobCancelled)
{
    device.setStatus (DEVICE_SYNCING);
    job.tick();
    // Cancelled while the first request is still unanswered.
    job.cancelled();
    EXPECT_EQ (device.getStatus(), DEVICE_JOB_CANCELLED);
}

TEST_F (SiskinFixture, AnUpdateWritesEveryValueInItsForm)
{
    // 200 does not fit in a seven-bit MIDI data byte, so ArpTempo and Luminance test the packed
    // form, while the pad values and Din2Dout are small enough to go out as they are.
    state().setValue (ArpTempo, 200);
    state().setValue (Luminance, 200);
    state().setValue (PAD2BankANote, 61);
    state().setValue (PAD2BankACC, 7);
    state().setValue (Din2Dout, 1);

    // Built here on the plain fixture, since the job in SiskinSyncJobTest is a reading one.
    SiskinSyncJob job (&environment, &device, &state(), false);
    device.setStatus (DEVICE_SYNCING);

    // A write is answered with its own values, which answer() copies from the message sent.
    while (job.tick())
        answer (job, environment.sent.back().message);

    const auto sent = takeSent();
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ (sent.size(), 132u);
    EXPECT_EQ (sent[7], siskinBytes ({ 0x4A, 0x00, 0x01, 0x00 }));
    // 200 is 0x00C8, sent high byte first. The leading 02 holds the top bits, with bit 1 set for
    // the second byte, and 0x48 + 0x80 = 0xC8.
    EXPECT_EQ (sent[13], siskinBytes ({ 0x4B, 0x02, 0x00, 0x48 }));
    EXPECT_EQ (sent[20], siskinBytes ({ 0x16, 0x02, 0x00, 0x48 }));
    for (int i = 27; i < 30; ++i)
        EXPECT_EQ (sent[(size_t) i], siskinBytes ({ 0x40, 0x01, 61, 7, 0 })) << "each pad message three times";
    EXPECT_TRUE (device.isUpdated());
}

//==============================================================================
TEST_F (SiskinFixture, TheBootloaderRequestGoesOutEveryFiveTicksUntilStopped)
{
    SiskinBootloaderJob job (&environment, &device, "Siskin", Siskin::RequestBootLoaderMode());
    EXPECT_EQ (job.getTickIntervalMs(), 100);
    EXPECT_GT (job.getProgress(), 1.0) << "an endless bar";

    std::vector<int> sentAtMs;
    for (int tick = 1; tick <= 20; ++tick)
    {
        EXPECT_TRUE (job.tick());
        for (auto& s : environment.sent)
        {
            sentAtMs.push_back (tick * 100);
            EXPECT_EQ (bytesOf (s.message), siskinBytes ({ 0x77 }));
            EXPECT_EQ (s.description, "RequestSiskin  BootLoader Mode");
        }
        environment.sent.clear();
    }

    // Sends fall on ticks 1, 6, 11 and 16, at 100 ms a tick. Nothing answers the job here and it
    // goes on regardless.
    EXPECT_EQ (sentAtMs, (std::vector<int> { 100, 600, 1100, 1600 }));

    device.setStatus (FIRMWARE_UPDATING);
    job.cancelled();
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED) << "not FIRMWARE_UPDATING for ever; the hub says it was cancelled";
    EXPECT_TRUE (device.takeFirmwareFailure().startsWith ("The upgrade was cancelled before any firmware was sent."));
}

//==============================================================================
class SiskinUploadJobTest : public SiskinFixture
{
protected:
    juce::File makeFirmware (int size)
    {
        juce::MemoryBlock data ((size_t) size);
        // Seeded with the size, so a given size yields the same bytes on each run and a failure
        // can be repeated.
        juce::Random random (size);
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) random.nextInt (256);

        auto file = folder / ("firmware-" + juce::String (size) + ".bin");
        file.replaceWithData (data.getData(), data.getSize());
        file.create(); // a file replaced by no data is deleted: the empty one is made here
        return file;
    }

    static std::vector<std::uint8_t> unpackBody (const juce::MidiMessage& m)
    {
        // Skips the seven header bytes and the command.
        const auto* body = m.getSysExData() + 8;
        const int packed = m.getSysExDataSize() - 8;
        std::vector<std::uint8_t> out (256);
        // Each group of up to seven data bytes travels with one extra byte for their top bits. A
        // full chunk of 128 needs 19 such bytes, so 147 are packed, which still fits the 8-bit
        // length. Unpacking shortens the data, so 256 bytes of room are enough.
        out.resize (sysex_to_data (body, out.data(), (std::uint8_t) packed));
        return out;
    }

    TempFolder folder;
};

TEST_F (SiskinUploadJobTest, SendsTheFileInChunksEachAfterItsAcknowledgement)
{
    struct Case
    {
        int size;
        std::vector<std::pair<int, int>> messages; // command, data bytes
    };

    // Command 1 opens the upload, 2 continues it and 3 closes it. In the cases up to 256 bytes the
    // closing message is empty: 200 goes as 128 + 72 + 0. In the longer ones it carries the rest:
    // 300 = 2 x 128 + 44 and 1000 = 7 x 128 + 104.
    const Case cases[] {
        { 1, { { 1, 1 }, { 3, 0 } } },
        { 100, { { 1, 100 }, { 3, 0 } } },
        { 128, { { 1, 128 }, { 3, 0 } } },
        { 200, { { 1, 128 }, { 2, 72 }, { 3, 0 } } },
        { 256, { { 1, 128 }, { 2, 128 }, { 3, 0 } } },
        { 300, { { 1, 128 }, { 2, 128 }, { 3, 44 } } },
        { 1000, { { 1, 128 }, { 2, 128 }, { 2, 128 }, { 2, 128 }, { 2, 128 }, { 2, 128 }, { 2, 128 }, { 3, 104 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto file = makeFirmware (c.size);
        SiskinFirmwareUpdateJob job (&environment, &device, file.getFullPathName());
        device.setStatus (FIRMWARE_UPDATING);

        std::vector<std::pair<int, int>> messages;
        juce::MemoryBlock reassembled;
        double lastProgress = 0;

        // Each turn is one exchange: tick, collect what was sent, tick again to see that nothing
        // follows, then acknowledge. The limit of 100 ends the test if the job never does.
        for (int tick = 0; tick < 100; ++tick)
        {
            const bool goOn = job.tick();
            EXPECT_GE (job.getProgress(), lastProgress);
            EXPECT_LE (job.getProgress(), 1.0);
            lastProgress = job.getProgress();

            for (auto& s : environment.sent)
            {
                const auto data = unpackBody (s.message);
                messages.push_back ({ s.message.getSysExData()[7], (int) data.size() });
                reassembled.append (data.data(), data.size());

                // 7 header bytes + 1 command + 147 packed bytes = 155.
                if (data.size() == 128)
                    EXPECT_EQ (s.message.getSysExDataSize(), 155);

                EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING_WAIT_RESPONSE);
            }

            environment.sent.clear();

            // Nothing more goes out while the chunk waits for its acknowledgement.
            job.tick();
            EXPECT_TRUE (environment.sent.empty());

            // Given without F0 and F7, so byte 8 is the final 01.
            const std::uint8_t ack[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x02, 0x01 };
            job.processIncomingMidi (ack, sizeof (ack));

            // Checked last, so a finished job has had one more tick and one more acknowledgement
            // before its status is compared with FIRMWARE_UPDATE_DONE.
            if (! goOn)
                break;
        }

        EXPECT_EQ (messages, c.messages);
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE);
        juce::MemoryBlock original;
        file.loadFileAsData (original);
        EXPECT_EQ (reassembled, original);
    }
}

TEST_F (SiskinUploadJobTest, FailuresEndTheUploadWithoutSendingMore)
{
    const auto refuse = [] (SiskinFirmwareUpdateJob& job)
    {
        // Byte 8 is 0, and that is what refuses. Byte 7 is 01 here as in the short acknowledgement
        // at the end of this test, which is accepted.
        const std::uint8_t refusal[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x01, 0x00 };
        job.processIncomingMidi (refusal, sizeof (refusal));
    };

    struct Case
    {
        const char* what;
        juce::String path;
        bool refused;
        int sent;
    };

    // The file problems must show before a byte goes out, hence 0 messages. The refused upload has
    // sent its first chunk by then, hence 1.
    const Case cases[] {
        { "missing file", (folder / "none.bin").getFullPathName(), false, 0 },
        { "empty file", makeFirmware (0).getFullPathName(), false, 0 },
        { "relative path", "firmware.bin", false, 0 },
        { "refused chunk", makeFirmware (300).getFullPathName(), true, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SiskinFirmwareUpdateJob job (&environment, &device, c.path);
        device.setStatus (FIRMWARE_UPDATING);
        environment.sent.clear();

        job.tick();
        if (c.refused)
            refuse (job);

        // The second tick is the one checked because a refusal can only arrive after the first has
        // sent a chunk. A file that cannot be used must make this tick return false as well.
        EXPECT_FALSE (job.tick());
        EXPECT_EQ ((int) environment.sent.size(), c.sent);
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
        EXPECT_TRUE (job.getFailure().isNotEmpty());
    }

    // An acknowledgement without byte 8 lets the next chunk go.
    SiskinFirmwareUpdateJob job (&environment, &device, makeFirmware (300).getFullPathName());
    device.setStatus (FIRMWARE_UPDATING);
    environment.sent.clear();
    job.tick();
    const std::uint8_t shortAck[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x01 };
    job.processIncomingMidi (shortAck, sizeof (shortAck));
    job.tick();
    // The first chunk and the one the short acknowledgement released.
    EXPECT_EQ (environment.sent.size(), 2u);
}
