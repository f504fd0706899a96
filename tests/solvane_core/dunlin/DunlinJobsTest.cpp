/*
 * Runs the sync, bootloader and firmware jobs by calling tick() by hand, where each call is one
 * pass and false means the job has ended. The tests play the controller's part between passes:
 * they set bootloaderReply and the device status, or deliver an acknowledgement through the
 * device. The fake environment records what a job sends, and the checks read that record together
 * with the final status. A job is given its starting status before its first tick, and a test that
 * needs a fresh record clears environment.sent itself.
 */
#include "DunlinFixture.h"
#include "dunlin/DunlinClasses.h"
#include "dunlin/DunlinSyncCodes.h"

using namespace Solvane;

// Adds to the fixture a way to read the recorded messages as a list of commands, which is how the
// tests below state what a job sent and in which order.
class DunlinJobsTest : public DunlinFixture
{
protected:
    // Fetches the settings page before each test and drops the reference: what counts is that the
    // page is there when a job or a delivered message needs it.
    void SetUp() override { page(); }

    /** The command bytes of what was sent, in order. */
    std::vector<int> sentCommands() const
    {
        // getSysExData() starts after the F0 byte, so indexes 0 to 4 are the five header bytes, 5
        // is the command and 6 the first payload byte. Each recorded message must hold at least
        // six data bytes.
        std::vector<int> commands;
        for (auto& s : environment.sent)
            commands.push_back (s.message.getSysExData()[5]);
        return commands;
    }
};

TEST_F (DunlinJobsTest, ASyncChecksTheModeThenReadsEveryIdentifierInOrder)
{
    // The last constructor argument picks the mode: true reads the parameters from the controller,
    // false writes the page to it.
    device.setStatus (DEVICE_SYNCING);
    DunlinSyncJobV010000 job (&environment, &device, true);
    int passes = 0;

    // The first pass sends the status request alone; no parameter is asked for until its answer
    // has been judged.
    ASSERT_TRUE (job.tick());
    ++passes;
    ASSERT_EQ (sentCommands(), (std::vector<int> { 0x74 }));
    EXPECT_EQ (environment.sent[0].description, "BootLoader Status");
    EXPECT_EQ (job.getStatusText(), "Checking Device Status");
    EXPECT_EQ (device.getStatus(), WAITING_DEVICE_ANSWER);

    // Nothing happens while the answer is awaited.
    EXPECT_TRUE (job.tick());
    // This idle tick is left out of the pass count, which covers only ticks that move the job on.
    EXPECT_EQ (environment.sent.size(), 1u);

    // Reply and status together stand for an answer. Setting the status alone would count as a
    // timeout, as the next test shows; 0 means the controller runs its application.
    job.bootloaderReply = 0;
    device.setStatus (DEVICE_SYNCING);

    while (job.tick())
    {
        ++passes;
        // Every request is answered before the next pass.
        if (device.getStatus() == WAITING_DEVICE_ANSWER)
            device.setStatus (DEVICE_SYNCING);
        // The limit turns a job that never ends into a failure instead of a hang.
        ASSERT_LT (passes, 100);
    }
    // The tick that returned false left the loop uncounted. With it the sum is 39: one pass before
    // the loop, 37 inside it (the evaluation, 35 requests, one closing pass) and this last one.
    ++passes;

    std::vector<int> expected { 0x74 };
    expected.insert (expected.end(), DunlinGuiV010000_codes.begin(), DunlinGuiV010000_codes.end());
    EXPECT_EQ (sentCommands(), expected);

    // Starts at 1 because message 0 is the status request, which has a description. Six data bytes
    // are the header and the command, with no value, and that makes a message a request.
    for (size_t i = 1; i < environment.sent.size(); ++i)
    {
        EXPECT_EQ (environment.sent[i].message.getSysExDataSize(), 6) << "request form";
        EXPECT_TRUE (environment.sent[i].description.isEmpty());
    }

    // Status request, its evaluation, 35 requests and two closing passes.
    EXPECT_EQ (passes, 2 + 35 + 2);
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_EQ (device.getGlobalStatus(), DEVICE_MODE_APPLICATION);
    EXPECT_TRUE (device.isSynced());
    EXPECT_DOUBLE_EQ (job.getProgress(), 1.0) << "a sync through its last step shows as done, whatever its passes counted";
}

TEST_F (DunlinJobsTest, StatusRequestsWithoutAnswerEndInReconnect)
{
    device.setStatus (DEVICE_SYNCING);
    DunlinSyncJobV010000 job (&environment, &device, true);

    // Each attempt takes two passes, one that sends the request and one that finds no reply.
    // bootloaderReply is never set here, so returning the status to DEVICE_SYNCING reads as a
    // timeout.
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        ASSERT_TRUE (job.tick());
        ASSERT_EQ ((int) environment.sent.size(), attempt);
        device.setStatus (DEVICE_SYNCING); // the hub's answer timeout

        // After the third attempt the second pass is left to the check below the loop, because
        // that one returns false.
        if (attempt < 3)
            ASSERT_TRUE (job.tick());
    }

    EXPECT_FALSE (job.tick());
    EXPECT_EQ (device.getStatus(), DEVICE_RECONNECT);
    EXPECT_EQ (sentCommands(), (std::vector<int> { 0x74, 0x74, 0x74 }));
}

TEST_F (DunlinJobsTest, AControllerInItsBootloaderEndsTheSyncUnsynced)
{
    // Both modes begin with the same status check, so a reply of 1 has to stop a sync and an
    // update alike, on the second pass.
    for (bool readMode : { true, false })
    {
        device.setStatus (DEVICE_SYNCING);
        // The device is shared by both rounds. Clearing the two flags first means that a true
        // afterwards could only have been set by the job.
        device.setSynced (false);
        device.setUpdated (false);
        DunlinSyncJobV010000 job (&environment, &device, readMode);

        ASSERT_TRUE (job.tick());
        job.bootloaderReply = 1;
        device.setStatus (DEVICE_SYNCING);
        EXPECT_FALSE (job.tick());

        EXPECT_EQ (device.getStatus(), DEVICE_IN_BOOTLOADER);
        EXPECT_EQ (device.getGlobalStatus(), DEVICE_MODE_BOOTLOADER);
        EXPECT_FALSE (device.isSynced());
        EXPECT_FALSE (device.isUpdated());
    }
}

TEST_F (DunlinJobsTest, AnUpdateWritesThePageOnePassEachWithoutWaiting)
{
    // These three values tell the cases apart: 0x25 is an ordinary setting, 0x51 gets an item to
    // show and so is written, and 0x42 is display-only and stays unwritten although it was
    // reported.
    deliver (dunlin ({ 0x25, 77 }));
    deliver (dunlin ({ 0x51, 3 }));
    deliver (dunlin ({ 0x42, 5 }));
    device.getValuesOrigin().allSet(); // the person's, as after File > New: an update writes them all
    environment.sent.clear();

    device.setStatus (DEVICE_SYNCING);
    DunlinSyncJobV010000 job (&environment, &device, false);
    // An update also asks for the bootloader status first. These two passes send the request and
    // judge the reply, so the count below starts at the first setting.
    ASSERT_TRUE (job.tick());
    job.bootloaderReply = 0;
    device.setStatus (DEVICE_SYNCING);
    ASSERT_TRUE (job.tick());
    // Drops the 0x74 request, so that the record holds parameter writes only.
    environment.sent.clear();

    int passes = 0;
    while (job.tick())
    {
        ++passes;
        ASSERT_EQ (device.getStatus(), DEVICE_SYNCING) << "an update never waits for answers";
    }

    // Display-only parameters are read by a sync but never written, nor are the combo boxes that show no
    // item (their defaults are none of their lists): 0x51 was reported, 0x47 defaults to its "1".
    const std::vector<int> expected { 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                                      0x26, 0x27, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x46, 0x47, 0x51 };

    // The 31 settings are the 35 sync codes less the display-only 0x41 to 0x44. Four of them,
    // 0x45, 0x48, 0x49 and 0x50, use up a pass without sending, which leaves 27 messages.
    EXPECT_EQ (sentCommands(), expected);
    EXPECT_EQ (passes, 31 + 1); // a pass for each setting (the unwritten ones too), one quiet pass, then the end
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isUpdated());

    for (auto& s : environment.sent)
    {
        // Seven data bytes make the write form: five of header, the command and its value. The
        // size is asserted first because index 6 is read next.
        ASSERT_EQ (s.message.getSysExDataSize(), 7);
        const int command = s.message.getSysExData()[5];
        EXPECT_EQ (s.message.getSysExData()[6],
                   page().getGuiElemMidiValue ((DunlinDeviceSettingsV010000::MidiCmd) command));
    }
}

TEST_F (DunlinJobsTest, CancellingClearsTheFlagOfItsMode)
{
    for (bool readMode : { true, false })
    {
        // Both flags start true so that the test shows which one is cleared: cancelling a read
        // drops only the synced flag, cancelling a write only the updated flag. No tick is needed
        // before cancelled().
        device.setSynced (true);
        device.setUpdated (true);
        DunlinSyncJobV010000 job (&environment, &device, readMode);
        job.cancelled();
        EXPECT_EQ (device.getStatus(), DEVICE_JOB_CANCELLED);
        EXPECT_EQ (device.isSynced(), ! readMode);
        EXPECT_EQ (device.isUpdated(), readMode);
    }
}

TEST_F (DunlinJobsTest, TheBootloaderRequestRepeatsUntilTheControllerIsInItsBootloader)
{
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    DunlinBootloaderJobV010000 job (&environment, &device);

    // One round takes two sending passes: 0x77 asks for the bootloader, then 0x74 asks whether the
    // controller is there. The job waits only after the second.
    ASSERT_TRUE (job.tick());
    ASSERT_TRUE (job.tick());
    EXPECT_EQ (sentCommands(), (std::vector<int> { 0x77, 0x74 }));
    EXPECT_EQ (environment.sent[0].description, "RequestDunlin  BootLoader Mode");
    EXPECT_EQ (environment.sent[1].description, "Get Dunlin BootLoader Status");
    EXPECT_EQ (device.getStatus(), WAITING_BOOTLOADER_ANSWER);

    job.bootloaderReply = 0; // still in its application
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    // Two passes add a single message, another 0x77, so one of them is spent on judging the reply
    // of 0.
    ASSERT_TRUE (job.tick());
    ASSERT_TRUE (job.tick());
    EXPECT_EQ (sentCommands(), (std::vector<int> { 0x77, 0x74, 0x77 }));

    // Stands where the second tick stood in the first round. The reply of 1 is then judged in a
    // pass that still returns true, and only the pass after it ends the job.
    ASSERT_TRUE (job.tick());
    job.bootloaderReply = 1;
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    ASSERT_TRUE (job.tick());
    EXPECT_FALSE (job.tick());
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPGRADE_REQUESTED);
    EXPECT_DOUBLE_EQ (job.getProgress(), 1.0);
}

//==============================================================================
class DunlinFirmwareJobTest : public DunlinJobsTest
{
protected:
    /** Runs the upload of the file to its end, acknowledging every message. */
    bool upload (const juce::String& path)
    {
        // The upload starts from this status, so it is set anew for each file. The hundred passes
        // below bound a job that never ends; that case returns false and leaves the failure text
        // untouched.
        device.setStatus (FIRMWARE_UPDATING);
        DunlinFirmwareUpdateJobV010000 job (&environment, &device, path);

        for (int pass = 0; pass < 100; ++pass)
        {
            if (! job.tick())
            {
                // The job is local to this function, so its failure text is copied out for the
                // tests to read afterwards.
                failure = job.getFailure();
                return device.getStatus() == FIRMWARE_UPDATE_DONE;
            }

            // An acknowledgement repeats the command of the last message with a payload of 0. It
            // goes through the device's own message handling, so the status moves on as it would
            // for a real answer.
            if (device.getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || device.getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE)
                deliver (dunlin ({ environment.sent.back().message.getSysExData()[5], 0 }));
        }

        return false;
    }

    // Gives back the file bytes carried by one message. Six bytes of header and command are
    // skipped, and the other 128 unpack to 112, well within the 200 reserved. The length is passed
    // as an unsigned char, so it must not exceed 255.
    std::vector<unsigned char> unpacked (size_t index) const
    {
        const auto& m = environment.sent[index].message;
        std::vector<unsigned char> data (200);
        const auto n = Knobwerk::DunlinDeviceMidiHandlerV010000::sysex_to_data (m.getSysExData() + 6, data.data(),
                                                                               (unsigned char) (m.getSysExDataSize() - 6));
        data.resize (n);
        return data;
    }

    TempFolder folder;
    // Text from the last upload that ended; the next one that ends overwrites it.
    juce::String failure;
};

TEST_F (DunlinFirmwareJobTest, FilesGoOutInWholeChunksAndEndWithTheEndMessage)
{
    struct Case
    {
        int size;
        std::vector<int> commands;
    };

    // Each message carries 112 bytes, and there are at least a start and an end. A file of 112
    // bytes fills the start message, so the end message is all zeros. With 113, the last byte goes
    // into a continue message and the end is zeros again. 336 bytes fill all three exactly, and
    // 337 needs a second continue message, with one file byte left for the end.
    const Case cases[] = {
        { 112, { 0x01, 0x03 } },
        { 113, { 0x01, 0x02, 0x03 } },
        { 200, { 0x01, 0x02, 0x03 } },
        { 224, { 0x01, 0x02, 0x03 } },
        { 336, { 0x01, 0x02, 0x03 } },
        { 337, { 0x01, 0x02, 0x02, 0x03 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        // The repeated bytes include some with bit 7 set and a zero, so the packing has to carry
        // high bits and zeros in the file must survive. They are appended one at a time because a
        // zero would end a C string.
        juce::MemoryBlock content;
        for (int i = 0; i < c.size; ++i)
            content.append (&"\x81\x05\xff\x7f\x00\x10\xee"[i % 7], 1);
        const auto file = folder / ("fw" + juce::String (c.size) + ".bin");
        ASSERT_TRUE (c.size == 0 ? file.create().wasOk() : file.replaceWithData (content.getData(), content.getSize()));

        environment.sent.clear();
        ASSERT_TRUE (upload (file.getFullPathName()));
        EXPECT_EQ (sentCommands(), c.commands);

        std::vector<unsigned char> sent;
        for (size_t i = 0; i < environment.sent.size(); ++i)
        {
            // 6 bytes of header and command, then 128 packed ones: 112 bytes make 16 groups of
            // seven, and each group gains one byte.
            ASSERT_EQ (environment.sent[i].message.getSysExDataSize(), 6 + 128);
            const auto chunk = unpacked (i);
            sent.insert (sent.end(), chunk.begin(), chunk.end());
        }

        // Checked before the contents, since the next line reads c.size bytes from sent. For 113
        // bytes there are three messages, so 336 bytes: 113 from the file and 223 of padding.
        ASSERT_EQ (sent.size(), 112 * c.commands.size());
        EXPECT_TRUE (std::equal (sent.begin(), sent.begin() + c.size, static_cast<const unsigned char*> (content.getData())));
        EXPECT_TRUE (std::all_of (sent.begin() + c.size, sent.end(), [] (auto b) { return b == 0; })) << "zero padding";

        EXPECT_EQ (environment.sent.front().description, "FW UPDATE START");
        EXPECT_EQ (environment.sent.back().description, "FW UPDATE END");
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE);
    }
}

TEST_F (DunlinFirmwareJobTest, AFileThatCannotBeReadFailsTheUploadAndSendsNothing)
{
    const auto folderPath = folder.get().getFullPathName();
    const auto empty = folder / "empty.bin"; // would upload zeros as firmware and report success
    ASSERT_TRUE (empty.create().wasOk());
    const juce::String paths[] = { folderPath + "/missing.bin", folderPath, "relative/firmware.bin", "", empty.getFullPathName() };

    for (const auto& path : paths)
    {
        environment.sent.clear();
        // upload() also returns false when its passes run out, so the status check is what proves
        // that the job itself reported the failure.
        EXPECT_FALSE (upload (path)) << path;
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED) << path;
        EXPECT_TRUE (environment.sent.empty()) << path;
        EXPECT_TRUE (failure.isNotEmpty()) << path;
    }
}

TEST_F (DunlinFirmwareJobTest, ARefusalEndsTheUploadAsFailed)
{
    const auto file = folder / "fw.bin";
    // 300 bytes need a start, a continue and an end message, so the refusal below arrives in the
    // middle of the upload.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("x", 300)));

    device.setStatus (FIRMWARE_UPDATING);
    DunlinFirmwareUpdateJobV010000 job (&environment, &device, file.getFullPathName());
    ASSERT_TRUE (job.tick());
    deliver (dunlin ({ 0x01, 0 }));
    ASSERT_TRUE (job.tick());
    deliver (dunlin ({ 0x02 })); // the command alone: refused

    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
    // The device's handling of the refusal has already set the status. The job finds it on its
    // next pass and stops, so the end message is never sent.
    EXPECT_FALSE (job.tick());
    EXPECT_EQ (environment.sent.size(), 2u);
}
