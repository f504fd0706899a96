/*
 * Drives the settings sync job, the bootloader request job and the firmware upload job by hand: a
 * test calls tick() as a timer would and hands in the controller's answers itself, so waiting is
 * counted in ticks rather than in time. What a job sends collects in the fixture's environment,
 * and how it ended is read from the device's status and the scripted prompts. The sync tests build
 * their answers from the parameter state, the upload tests write short .syx files to a temporary
 * folder. A table in between pins down how such a file is split into messages.
 */
#include "HeronFixture.h"
#include "heron/HeronClasses.h"
#include "heron/HeronFirmwareUpdateJob.h"
#include "heron/HeronSyncCodes.h"
#include "heron/HeronSyncJob.h"

using namespace Solvane;
using namespace Solvane::Heron;

class HeronSyncJobTest : public HeronFixture
{
protected:
    /** Hands the job a reply of the controller as the implementation does: command and payload. */
    static void reply (HeronSyncJob& job, const juce::MidiMessage& m)
    {
        // getSysExData() leaves out F0 and F7, so the seven header bytes come first: the command
        // is body[7], and the payload, which begins with the group's index, starts at body + 8.
        const auto* body = m.getSysExData();
        job.answerArrived (body[7], body + 8, m.getSysExDataSize() - 8);
    }

    /** The controller's whole answer to the group request last sent: that group's value form. */
    void answerLastGroup (HeronSyncJob& job)
    {
        // The group is found by command and index alone, which a read request and a value message
        // both carry in bytes 7 and 8, so one helper can answer reading and writing jobs.
        // Something must have been sent before, as back() needs a list that is not empty.
        const auto* sentBody = environment.sent.back().message.getSysExData();
        for (auto p : syncParam)
        {
            const auto m = makeParamCommand (p, &state(), false);
            if (m.getSysExData()[7] == sentBody[7] && m.getSysExData()[8] == sentBody[8])
                return reply (job, m);
        }
        // FAIL() leaves this helper only, so the calling test carries on with the job still
        // waiting.
        FAIL() << "no group answers the message sent";
    }

    HeronReservedBytes reserved;
};

TEST_F (HeronSyncJobTest, ReadsTheGroupsInSyncOrderWithEmptyDescriptions)
{
    HeronSyncJob job (&environment, &device, &state(), &reserved, true);
    device.setStatus (DEVICE_SYNCING);
    int ticks = 0;

    // tick() returns true while there is more to do. The 48 true results are one per group sent;
    // the 49th call finds nothing left and returns false, which the counter leaves out.
    while (job.tick())
    {
        ASSERT_LT (++ticks, 1000);
        answerLastGroup (job);
    }

    EXPECT_EQ (ticks, 48) << "one group per tick; the tick after the last answer ends it";
    for (auto& s : environment.sent)
        EXPECT_TRUE (s.description.isEmpty());
    EXPECT_EQ (takeSent(), heronSyncRequests());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isSynced());
    EXPECT_EQ (job.getTickIntervalMs(), 10);
    EXPECT_EQ (job.getStatusText(), "Device Settings");
}

TEST_F (HeronSyncJobTest, ASilentControllerGetsEachGroupFiveTimesAndTheEndSaysHowManyWereNotRead)
{
    HeronSyncJob job (&environment, &device, &state(), &reserved, true);
    device.setStatus (DEVICE_SYNCING);
    int ticks = 0;

    while (job.tick())
        ASSERT_LT (++ticks, 5000);

    EXPECT_EQ (ticks, 48 * 23) << "a send and 22 ticks of waiting per group";
    const auto sent = takeSent();
    // Five sends per group are the first one and the resends on ticks 5, 10, 15 and 20, so 48
    // groups make 240 messages. Entries 0 to 4 are all for index 0, and entry 5 is the first for
    // index 1.
    ASSERT_EQ (sent.size(), 48u * 5);
    EXPECT_EQ (sent[0], heronBytes ({ 0x36, 0x00 }));
    EXPECT_EQ (sent[4], heronBytes ({ 0x36, 0x00 }));
    EXPECT_EQ (sent[5], heronBytes ({ 0x36, 0x01 }));
    EXPECT_EQ (environment.sent.size(), 0u);
    EXPECT_FALSE (device.isSynced());
    // A sync with gaps still ends in DEVICE_READY; the gaps show in isSynced() and in the prompt.
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    ASSERT_TRUE (ScriptedPrompts::current().wasShown ("Sync Incomplete"));
    // What went unread is the values' record's to count; the job alone, its answers passing by the record, gives no count.
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (" left 48 requests unanswered: some values went unread."))
        << ScriptedPrompts::current().shown.back().message;
}

TEST_F (HeronSyncJobTest, ResendsComeOnThe5th10th15thAnd20thTick)
{
    HeronSyncJob job (&environment, &device, &state(), &reserved, true);
    std::vector<int> resendTicks;

    // The request goes out at t = 0 and is given up at t = 22, so 23 ticks cover one group's whole
    // wait without starting the next.
    for (int t = 0; t < 23; ++t)
    {
        const auto before = environment.sent.size();
        job.tick();
        // The description tells a resend from a first send, as the bytes are the same.
        if (environment.sent.size() > before && environment.sent.back().description == "Resend Request")
            resendTicks.push_back (t);
    }

    EXPECT_EQ (resendTicks, (std::vector<int> { 5, 10, 15, 20 }));
    EXPECT_EQ (job.getGivenUp(), 1);
}

TEST_F (HeronSyncJobTest, WritingSendsEveryGroupsValueFormAndCancelSaysSo)
{
    // A value other than the default shows that the message is filled from the state.
    state().setValue (groupRow (Knob1Mode, knobRows, 1, 1), 'A');
    HeronSyncJob job (&environment, &device, &state(), &reserved, false);

    while (job.tick())
        answerLastGroup (job);

    const auto sent = takeSent();
    ASSERT_EQ (sent.size(), 48u);
    // The 37 body bytes are 7 of header, the command and 29 of payload. With F0 at 0 the command
    // is at 8, the index at 9, the mode at 10 and the eight name characters at 11 to 18.
    EXPECT_EQ (sent[0].size(), 39u) << "F0, 37 body bytes, F7";
    EXPECT_EQ (sent[0][11], 'A') << "Char1 after command, index and mode";
    EXPECT_EQ (sent[0][12], 0x20) << "the default spaces of the name go too";
    EXPECT_TRUE (device.isUpdated());

    job.cancelled();
    EXPECT_EQ (device.getStatus(), DEVICE_JOB_CANCELLED);
}

TEST_F (HeronSyncJobTest, OnlyTheSentGroupsAnswerEndsTheWait)
{
    // Knob 1 (36 00) is the first group sent; its list holds 29 payload bytes.
    std::vector<std::uint8_t> whole (29, 0);
    // shortBy() cuts from the end, so the index 0 in front stays; withIndex() changes just that
    // byte and keeps the length.
    auto shortBy = [&] (int n) { return std::vector<std::uint8_t> (whole.begin(), whole.end() - n); };
    auto withIndex = [&] (std::uint8_t index) { auto b = whole; b[0] = index; return b; };

    // A read ends only with the right command, the right index and all 29 payload bytes, since the
    // answer carries the values; extra bytes do no harm. A write needs just command and index.
    // Without a payload there is no index to compare, so neither wait ends. The fader, product and
    // factory reset rows begin with index 0 as knob 1 does, so in the writing runs it is the
    // command that turns them away.
    const struct
    {
        const char* name;
        std::uint8_t command;
        std::vector<std::uint8_t> payload;
        bool endsReadWait, endsWriteWait;
    } cases[] {
        { "the group's whole answer", 0x36, whole, true, true },
        { "longer than the group", 0x36, [&] { auto b = whole; b.push_back (0); return b; }(), true, true },
        { "one byte short", 0x36, shortBy (1), false, true },
        { "command and index only", 0x36, { 0x00 }, false, true },
        { "no payload", 0x36, {}, false, false },
        { "another knob", 0x36, withIndex (1), false, false },
        { "a fader of the same index", 0x37, shortBy (7), false, false },
        { "the product reply's command", 0x09, { 0x00, 0x01, 0x00, 0x00 }, false, false },
        { "the factory reset's answer", 0x44, { 0x00, 0x00 }, false, false },
    };

    for (const auto& c : cases)
        for (const bool read : { true, false })
        {
            SCOPED_TRACE (juce::String (c.name) + (read ? ", reading" : ", writing"));
            // Each case and direction gets a new job, so its single tick sends knob 1 and no
            // earlier answer counts.
            HeronSyncJob job (&environment, &device, &state(), &reserved, read);
            job.tick();
            ASSERT_TRUE (job.isWaiting());

            job.answerArrived (c.command, c.payload.data(), (int) c.payload.size());
            EXPECT_EQ (! job.isWaiting(), read ? c.endsReadWait : c.endsWriteWait);
        }

    environment.sent.clear();
}

TEST_F (HeronSyncJobTest, ALateAnswerToAGivenUpGroupDoesNotAnswerTheNextAndTheEndIsNotSynced)
{
    HeronSyncJob job (&environment, &device, &state(), &reserved, true);
    device.setStatus (DEVICE_SYNCING);

    for (int t = 0; t < 24; ++t) // knob 1 sent, given up on the 22nd tick of waiting, then knob 2 sent
        job.tick();
    ASSERT_EQ (job.getGivenUp(), 1);
    ASSERT_TRUE (job.isWaiting()) << "knob 2 is sent";

    // Both knobs share command 0x36, so only the index keeps them apart. If the command were
    // enough, knob 2 would pass as read although its values never came.
    reply (job, makeParamCommand (Knob1Mode, &state(), false));
    EXPECT_TRUE (job.isWaiting()) << "knob 1's late answer is not knob 2's";

    int ticks = 0;
    // The first tick here only waits, as knob 2 is out already; answerLastGroup() can still answer
    // it because it is the last message sent.
    while (job.tick())
    {
        ASSERT_LT (++ticks, 5000);
        answerLastGroup (job);
    }

    // One group given up is enough to withhold the synced mark, though the other 47 were answered.
    EXPECT_FALSE (device.isSynced());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    ASSERT_TRUE (ScriptedPrompts::current().wasShown ("Sync Incomplete"));
    // What went unread is the values' record's to count; the job alone, its answers passing by the record, gives no count.
    EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (" left 1 request unanswered: some values went unread."))
        << ScriptedPrompts::current().shown.back().message;
}

//==============================================================================
TEST_F (HeronFixture, TheBootloaderRequestGoesOutEveryFifthTickAndCancelEndsTheUpdate)
{
    HeronBootloaderJob job (&environment, &device, "Heron", Heron::RequestBootLoaderMode());
    // Requests go out on ticks 0, 5 and 10, so eleven ticks make three. At 100 ms a tick that is
    // one every half second.
    for (int i = 0; i < 11; ++i)
        job.tick();

    ASSERT_EQ (environment.sent.size(), 3u);
    EXPECT_EQ (heronRawBytes (environment.sent[0].message), heronBytes ({ 0x03, 0x30 }));
    EXPECT_EQ (environment.sent[0].description, "RequestHeron  BootLoader Mode");
    EXPECT_EQ (job.getTickIntervalMs(), 100);
    EXPECT_EQ (job.getStatusText(), "Request Heron Bootloader Mode to Device");

    // This is the status that cancelled() has to lead out of, so it is set by hand first.
    device.setStatus (FIRMWARE_UPDATING);
    job.cancelled();
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED) << "not FIRMWARE_UPDATING for ever; the hub says it was cancelled";
    EXPECT_TRUE (device.takeFirmwareFailure().startsWith ("The upgrade was cancelled before any firmware was sent."));
}

//==============================================================================
TEST (HeronSyxSplitting, CompleteMessagesOnly)
{
    // Bytes outside a message are dropped, such as the 0x33 between two messages or a stray F7 in
    // front, and so is a message that never gets its F7. An F0 inside an open message does not
    // start a new one: F0 01 F0 02 F7 comes out as one message of five bytes.
    struct Case { std::vector<int> file; std::vector<std::vector<int>> messages; };
    const Case cases[] {
        { { 0xF0, 0x01, 0xF7, 0x33, 0xF0, 0x02, 0x03, 0xF7 }, { { 0xF0, 0x01, 0xF7 }, { 0xF0, 0x02, 0x03, 0xF7 } } },
        { { 0xF0, 0x01, 0xF7, 0xF0, 0x04, 0x05 }, { { 0xF0, 0x01, 0xF7 } } },
        { { 0xF0, 0x01, 0xF0, 0x02, 0xF7 }, { { 0xF0, 0x01, 0xF0, 0x02, 0xF7 } } },
        { { 0xF7, 0x10, 0x20 }, {} },
        { {}, {} },
    };

    for (const auto& c : cases)
    {
        std::vector<std::uint8_t> data (c.file.begin(), c.file.end());
        std::vector<std::vector<int>> got;
        for (auto& m : HeronFirmwareUpdateJob::parseSysExMessages (data.data(), data.size()))
            got.push_back (heronRawBytes (m));
        EXPECT_EQ (got, c.messages);
    }
}

class HeronFirmwareJobTest : public HeronFixture
{
protected:
    // Writes the bytes to a new file and returns its full path. append() copies one byte of each
    // int, the low one on a little-endian host, so the values have to lie in 0 to 255. The counter
    // gives each file of a test its own name.
    juce::String writeFile (std::vector<int> bytes)
    {
        juce::MemoryBlock block;
        for (auto b : bytes)
            block.append (&b, 1);
        auto file = folder.get().getChildFile ("fw" + juce::String (++files) + ".syx");
        file.replaceWithData (block.getData(), block.getSize());
        file.create(); // a file replaced by no data is deleted: the empty one is made here
        return file.getFullPathName();
    }

    // Makes messages of four bytes that differ in a running number. The mask keeps that number
    // below 0x80, as a data byte inside SysEx must be: of 200 messages the last carries 199 & 0x7f
    // = 71.
    static std::vector<int> messages (int count)
    {
        std::vector<int> bytes;
        for (int i = 0; i < count; ++i)
            bytes.insert (bytes.end(), { 0xF0, 0x7D, i & 0x7f, 0xF7 });
        return bytes;
    }

    TempFolder folder;
    int files = 0;
};

TEST_F (HeronFirmwareJobTest, UploadsOfOneThreeAndManyMessagesEndOneTickAfterTheLastAnswer)
{
    for (int count : { 1, 3, 200 })
    {
        SCOPED_TRACE (count);
        environment.sent.clear();
        HeronFirmwareUpdateJob job (&environment, &device, writeFile (messages (count)));
        device.setStatus (FIRMWARE_UPDATING);
        int ticks = 0;

        // Each message takes two ticks, one that sends it and one that finds the job waiting, and
        // the tick after the last answer ends the upload: 3 messages make 7 ticks.
        while (true)
        {
            const bool more = job.tick();
            ++ticks;
            if (! more)
                break;
            ASSERT_EQ (device.getStatus(), FIRMWARE_UPDATING_WAIT_RESPONSE);
            job.tick(); // still waiting: nothing sent
            ++ticks;
            const auto answer = heronMessage ({ 0x02, 0x01 });
            // Unlike the sync job, which is handed command and payload, this one gets the body
            // with its header and has to recognise the controller's messages itself.
            job.processIncomingMidi (answer.getSysExData(), answer.getSysExDataSize());
        }

        EXPECT_EQ (ticks, count * 2 + 1);
        ASSERT_EQ ((int) environment.sent.size(), count);
        EXPECT_EQ (environment.sent[0].description, "FW UPDATE 1/" + juce::String (count));
        EXPECT_EQ (environment.sent.back().description, "FW UPDATE " + juce::String (count) + "/" + juce::String (count));
        EXPECT_EQ (heronRawBytes (environment.sent.back().message), (std::vector<int> { 0xF0, 0x7D, (count - 1) & 0x7f, 0xF7 }));
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE);
        EXPECT_DOUBLE_EQ (job.getProgress(), 1.0);
    }
}

TEST_F (HeronFirmwareJobTest, OnlyHeronRepliesOtherThanTheProductReplyAnswer)
{
    HeronFirmwareUpdateJob job (&environment, &device, writeFile (messages (2)));
    job.tick();
    ASSERT_TRUE (job.isWaiting());

    // None of these three may release the next message: the product reply has the Heron header but
    // the wrong command, the second is a universal SysEx message without that header, and the null
    // pointer with size 0 must be turned away before a byte is read.
    const auto product = heronMessage ({ 0x09, 0x00, 0x01, 0x00, 0x00 });
    job.processIncomingMidi (product.getSysExData(), product.getSysExDataSize());
    const std::uint8_t foreign[] { 0x7E, 0x7F, 0x06, 0x02 };
    job.processIncomingMidi (foreign, 4);
    job.processIncomingMidi (nullptr, 0);
    EXPECT_TRUE (job.isWaiting());
    EXPECT_EQ (environment.resetCount, 0);

    const auto answer = heronMessage ({ 0x02, 0x00 });
    job.processIncomingMidi (answer.getSysExData(), answer.getSysExDataSize());
    EXPECT_FALSE (job.isWaiting());
    EXPECT_EQ (environment.resetCount, 1) << "the hub's response time starts again";
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING) << "the hub's response time starts again with the next message";
}

TEST_F (HeronFirmwareJobTest, FilesWithoutUsableMessagesSendNothingAndSaySo)
{
    // The second file has no F0 and the third no F7, so neither holds a message. The last one does
    // split into a message, as the table above shows, but the job refuses it for the F0 inside.
    const std::vector<std::vector<int>> files { {}, { 0x01, 0x02 }, { 0xF0, 0x01, 0x02 }, { 0xF0, 0x01, 0xF0, 0x02, 0xF7 } };

    for (const auto& bytes : files)
    {
        ScriptedPrompts::current().reset();
        HeronFirmwareUpdateJob job (&environment, &device, writeFile (bytes));
        EXPECT_FALSE (job.tick());
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
        EXPECT_FALSE (job.getFailure().isEmpty());
        EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "the hub says it, once";
        const auto reason = device.takeFirmwareFailure();
        EXPECT_TRUE (bytes.empty() ? reason.startsWith ("The firmware file is empty")
                                   : reason.startsWith ("This is not a firmware file for the Heron")) << reason;
    }

    HeronFirmwareUpdateJob missing (&environment, &device, "relative/fw.syx");
    EXPECT_FALSE (missing.tick());
    // The list is not cleared within this test, so this covers the four files above as well.
    EXPECT_TRUE (environment.sent.empty());
}
