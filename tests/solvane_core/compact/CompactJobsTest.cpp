/*
 * Steps the sync, bootloader and firmware jobs by calling tick() directly, with no worker thread,
 * so each pass happens exactly when a test wants it. The device status is the state that job and
 * test share: a job sets a waiting status after a request, and the test puts the working status
 * back, or delivers a reply that does, before the next pass. Whatever a job sends lands in
 * environment.sent, whose order, bytes and descriptions are then compared. A job run by hand gets
 * no bootloader reply from the device, so tests write bootloaderReply themselves.
 */
#include "CompactFixture.h"
#include "compact/CompactBootloaderJob.h"
#include "compact/CompactFirmwareUpdateJob.h"
#include "compact/CompactSyncJob.h"
#include "gannet/GannetModelV010000.h"
#include "gannet/GannetSyncCodes.h"
#include "petrel/PetrelModelV010000.h"
#include "petrel/PetrelSyncCodes.h"

using namespace Solvane;

class PetrelJobsTest : public PetrelFixture
{
protected:
    void SetUp() override { page(); }

    const CompactModel& model() const { return petrelModelV010000(); }

    /** Steps a sync job past its status check, the controller answering that it runs its application. */
    void passStatusCheck (CompactSyncJob& job)
    {
        // The first pass asks for the bootloader status and the second takes the reply, 0 meaning
        // the application runs. Clearing the sent list afterwards lets tests index the job's own
        // messages from 0. A failed ASSERT here leaves only this helper, not the test that called
        // it.
        device.setStatus (DEVICE_SYNCING);
        ASSERT_TRUE (job.tick());
        job.bootloaderReply = 0;
        device.setStatus (DEVICE_SYNCING);
        ASSERT_TRUE (job.tick());
        environment.sent.clear();
    }
};

TEST_F (PetrelJobsTest, ASyncReadsEveryIdentifierInItsOrder)
{
    // The last argument picks the direction: true reads from the controller, false writes to it.
    CompactSyncJob job (&environment, &device, model(), true);
    passStatusCheck (job);

    // Putting the status back stands in for the answer. No reply is delivered, so this covers the
    // order of the requests and not the values they bring.
    while (job.tick())
        if (device.getStatus() == WAITING_DEVICE_ANSWER)
            device.setStatus (DEVICE_SYNCING); // every request answered before the next pass

    EXPECT_EQ (sentCommands(), PetrelGuiV010000_codes);
    EXPECT_EQ (sentCommands().back(), 0x20) << "the keybed comes last";
    for (auto& s : environment.sent)
    {
        // Five header bytes and the command, without a payload; a message that sets a value has at
        // least one byte more.
        EXPECT_EQ (s.message.getSysExDataSize(), 6) << "request form";
        EXPECT_TRUE (s.description.isEmpty()) << "sync requests carry no monitor description";
    }

    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isSynced());
    EXPECT_DOUBLE_EQ (job.getProgress(), 1.0) << "a sync through its last step shows as done, whatever its passes counted";
}

TEST_F (PetrelJobsTest, AnUpdateWritesTheStepsButNoDisplayOnlyValue)
{
    // Command 0x13 is one of the steps and must come back out with its 77. Command 0x22 lies
    // outside 0x10 to 0x1F, so its value must not be written.
    deliver (petrel ({ 0x13, 77 }));
    deliver (petrel ({ 0x22, 5 }));
    device.getValuesOrigin().allSet(); // the person's, as after File > New: an update writes them all

    CompactSyncJob job (&environment, &device, model(), false);
    passStatusCheck (job);

    // The last pass returns false before the assertion runs, so the change to DEVICE_READY does
    // not trip it.
    while (job.tick())
        ASSERT_EQ (device.getStatus(), DEVICE_SYNCING) << "an update never waits for answers";

    std::vector<int> steps;
    for (int command = 0x10; command <= 0x1F; ++command)
        steps.push_back (command);

    EXPECT_EQ (sentCommands(), steps);
    // Steps go out from 0x10 upwards, which puts 0x13 at index 3.
    EXPECT_EQ (bytesOf (environment.sent[3].message), wireOn (petrelHeader, { 0x13, 77 }));
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isUpdated());
}

TEST_F (PetrelJobsTest, BootloaderPollsWithoutAnswerEndInReconnect)
{
    // The job needs seven passes here: one request, three polls, a silent pass after each of the
    // first two polls, and the one that gives up. Only the request and the polls send, which makes
    // four messages.
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    CompactBootloaderJob job (&environment, &device, model());

    ASSERT_TRUE (job.tick());
    EXPECT_EQ (environment.sent[0].description, "RequestPetrel  BootLoader Mode");
    EXPECT_EQ (job.getStatusText(), "Request Petrel Bootloader Mode to Device");

    for (int poll = 1; poll <= 3; ++poll)
    {
        ASSERT_TRUE (job.tick());
        EXPECT_EQ (device.getStatus(), WAITING_BOOTLOADER_ANSWER);
        EXPECT_EQ (environment.sent.back().description, "Get Petrel BootLoader Status");
        device.setStatus (FIRMWARE_BOOLOADER_REQUESTED); // come back without an answer

        // The pass after the third poll is left to the expectation below, because that one must
        // end the job.
        if (poll < 3)
            ASSERT_TRUE (job.tick());
    }

    EXPECT_FALSE (job.tick());
    EXPECT_EQ (device.getStatus(), DEVICE_RECONNECT);
    EXPECT_EQ (sentCommands(), (std::vector<int> { 0x77, 0x74, 0x74, 0x74 }));
}

TEST_F (PetrelJobsTest, TheBootloaderRequestRepeatsUntilTheBootloaderRuns)
{
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    CompactBootloaderJob job (&environment, &device, model());

    ASSERT_TRUE (job.tick());
    ASSERT_TRUE (job.tick());
    deliver (petrel ({ 0x74, 0 })); // still in its application
    // The delivered reply itself took the device out of its waiting status; the test did not set
    // it.
    ASSERT_EQ (device.getStatus(), FIRMWARE_BOOLOADER_REQUESTED);

    // The reply reaches only a job that a thread runs; here the test hands it over.
    job.bootloaderReply = 0;
    // The first of these passes takes the reply and sends nothing, the second sends the mode
    // request 0x77 again.
    ASSERT_TRUE (job.tick());
    ASSERT_TRUE (job.tick());
    EXPECT_EQ (sentCommands(), (std::vector<int> { 0x77, 0x74, 0x77 }));

    // Polls once more. This time the reply is 1, the bootloader runs, and the job ends by moving
    // the device on to the upgrade.
    ASSERT_TRUE (job.tick());
    job.bootloaderReply = 1;
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    ASSERT_TRUE (job.tick());
    EXPECT_FALSE (job.tick());
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPGRADE_REQUESTED);
}

//==============================================================================
class PetrelFirmwareJobTest : public PetrelJobsTest
{
protected:
    /** Runs the upload of the file to its end, acknowledging every message. */
    bool upload (const juce::String& path)
    {
        device.setStatus (FIRMWARE_UPDATING);
        CompactFirmwareUpdateJob job (&environment, &device, model(), path);

        // The cap turns a job that never finishes into a false result instead of a hang.
        for (int pass = 0; pass < 100; ++pass)
        {
            // A false tick means only that the job is over; the device status tells success from
            // failure.
            if (! job.tick())
                return device.getStatus() == FIRMWARE_UPDATE_DONE;

            // The acknowledgement repeats the command of the last message, found at index 5 after
            // the header, with payload 0. It is sent only while the job waits for one.
            if (device.getStatus() == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || device.getStatus() == FIRMWARE_UPDATING_WAIT_RESPONSE)
                deliver (petrel ({ environment.sent.back().message.getSysExData()[5], 0 }));
        }

        return false;
    }

    TempFolder folder;
};

TEST_F (PetrelFirmwareJobTest, FilesGoOutInWholeBlocksOfFiftySix)
{
    // Every message carries a block, the closing 0x03 included. A file of 120 bytes fills two
    // blocks and puts 8 bytes and 48 zeros in the third; one of 169 fills three and leaves a
    // single byte for the fourth. A file of exactly 56 bytes still gets a closing message, holding
    // only zeros.
    struct Case
    {
        int size;
        std::vector<int> commands;
    };

    const Case cases[] = {
        { 56, { 0x01, 0x03 } },
        { 57, { 0x01, 0x02, 0x03 } },
        { 120, { 0x01, 0x02, 0x03 } },
        { 169, { 0x01, 0x02, 0x02, 0x03 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        juce::MemoryBlock content;
        // The pattern includes bytes above 0x7F, which SysEx data cannot hold as they are, so the
        // content survives only if it is packed into seven-bit bytes.
        for (int i = 0; i < c.size; ++i)
            content.append (&"\x81\x05\xff\x7f\x01\x10\xee"[i % 7], 1);
        const auto file = folder / ("fw" + juce::String (c.size) + ".bin");
        ASSERT_TRUE (c.size == 0 ? file.create().wasOk() : file.replaceWithData (content.getData(), content.getSize()));

        environment.sent.clear();
        ASSERT_TRUE (upload (file.getFullPathName()));
        EXPECT_EQ (sentCommands(), c.commands);

        std::vector<unsigned char> sent;
        for (auto& s : environment.sent)
        {
            // Five header bytes, one command and 64 packed bytes: 56 bytes are 448 bits, which is
            // 64 times 7.
            ASSERT_EQ (s.message.getSysExDataSize(), 70);
            unsigned char block[64] = {};
            ASSERT_EQ (Knobwerk::CompactMidiHandler::sysex_to_data (s.message.getSysExData() + 6, block, 64), 56);
            sent.insert (sent.end(), block, block + 56);
        }

        EXPECT_TRUE (std::equal (sent.begin(), sent.begin() + c.size, static_cast<const unsigned char*> (content.getData())));
        EXPECT_TRUE (std::all_of (sent.begin() + c.size, sent.end(), [] (auto b) { return b == 0; })) << "zero padding";
        EXPECT_EQ (environment.sent.front().description, "FW UPDATE START");
        EXPECT_EQ (environment.sent.back().description, "FW UPDATE END");
    }
}

TEST_F (PetrelFirmwareJobTest, AFileThatCannotBeReadFailsTheUploadAndSendsNothing)
{
    const auto folderPath = folder.get().getFullPathName();
    const auto empty = folder / "empty.bin"; // would upload zeros as firmware and report success
    ASSERT_TRUE (empty.create().wasOk());

    // In turn a missing file, a folder, a relative name, no path and a file without content.
    for (const juce::String path : { folderPath + "/missing.bin", folderPath, juce::String ("relative.bin"), juce::String(),
                                     empty.getFullPathName() })
    {
        environment.sent.clear();
        EXPECT_FALSE (upload (path)) << path;
        // upload() also returns false when its passes run out, so the status has to show that the
        // job itself reported the failure.
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED) << path;
        EXPECT_TRUE (environment.sent.empty()) << path;
    }
}

//==============================================================================
class GannetJobsTest : public GannetFixture
{
protected:
    void SetUp() override { page(); }
};

TEST_F (GannetJobsTest, AnUpdateWritesEveryControlInItsOrder)
{
    // Gives each control its own value, 31 to 57, so a value sent under the wrong command shows.
    // The sliders change without notifying their listeners.
    for (int element = 1; element <= 27; ++element)
        panel().getSlider (element)->setValue (element + 30, juce::dontSendNotification);
    device.getValuesOrigin().allSet(); // the person's, as after File > New: an update writes them all

    CompactSyncJob job (&environment, &device, gannetModelV010000(), false);
    device.setStatus (DEVICE_SYNCING);
    ASSERT_TRUE (job.tick());
    EXPECT_EQ (bytesOf (environment.sent[0].message), wireOn (gannetHeader, { 0x74 }));
    job.bootloaderReply = 0;
    device.setStatus (DEVICE_SYNCING);
    ASSERT_TRUE (job.tick());
    environment.sent.clear();

    // The body is empty because an update does not wait for answers, so no status has to be put
    // back between passes.
    while (job.tick())
    {
    }

    EXPECT_EQ (sentCommands(), GannetGuiV010000_codes);
    // Command 0x10 belongs to element 1, so subtracting 0x0F gives the element and adding 30 its
    // value: 0x10 carries 31 and 0x2A, element 27, carries 57.
    for (auto& s : environment.sent)
        EXPECT_EQ (s.message.getSysExData()[6], s.message.getSysExData()[5] - 0x0F + 30);
    EXPECT_TRUE (device.isUpdated());
}
