#include "WrenFixture.h"
#include "compact/CompactBootloaderJob.h"
#include "compact/CompactFirmwareUpdateJob.h"
#include "wren/WrenModelV010000.h"

using namespace Solvane;

// The Wren's bootloader request and upload jobs stepped by hand: every pass counted, the
// controller's answers given by the test.
class WrenJobs : public WrenFixture
{
protected:
    std::vector<int> sentCommands() const
    {
        std::vector<int> commands;
        for (auto& s : environment.sent)
            commands.push_back (s.message.getSysExData()[5]);
        return commands;
    }

    TempFolder folder;
};

// The restart request goes out twice, the second in a pass of its own 10 ms after the first:
// no pass sleeps, and the status poll keeps to the usual interval after the pair.
TEST_F (WrenJobs, TheRestartRequestTakesTwoPassesTenMillisecondsApart)
{
    const std::vector<int> restart { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x77, 0xF7 };
    const std::vector<int> poll { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x74, 0xF7 };

    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    CompactBootloaderJob job (&environment, &device, wrenModelV010000());

    struct Pass
    {
        const std::vector<int>* sends;
        const char* description; // as the MIDI monitor shows it
        int shortPassMs;
    };
    const Pass passes[] { { &restart, "Request BootLoader Mode", 10 },
                          { &restart, "Request BootLoader Mode", 0 },
                          { &poll, "Get BootLoader Status", 0 } };

    for (const auto& p : passes)
    {
        environment.sent.clear();
        ASSERT_TRUE (job.tick());
        ASSERT_EQ (environment.sent.size(), 1u) << "one message a pass";
        EXPECT_EQ (sentBytes (0), *p.sends);
        EXPECT_EQ (environment.sent[0].description, p.description);
        EXPECT_EQ (job.getStatusText(), "Request Bootloader Mode to Device");
        EXPECT_EQ (job.takeShortPassMs(), p.shortPassMs);
        EXPECT_EQ (job.takeShortPassMs(), 0) << "asked once";
    }
    EXPECT_EQ (device.getStatus(), WAITING_BOOTLOADER_ANSWER);

    // Still in its application: the pair again, then the poll.
    job.bootloaderReply = 0;
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    environment.sent.clear();
    for (int pass = 0; pass < 4; ++pass)
        ASSERT_TRUE (job.tick());
    EXPECT_EQ (sentCommands(), (std::vector<int> { 0x77, 0x77, 0x74 }));

    // The status left the request before the second went out: it stays unsent.
    CompactBootloaderJob cancelled (&environment, &device, wrenModelV010000());
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    environment.sent.clear();
    ASSERT_TRUE (cancelled.tick());
    device.setStatus (DEVICE_JOB_CANCELLED);
    ASSERT_TRUE (cancelled.tick());
    device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
    ASSERT_TRUE (cancelled.tick());
    EXPECT_EQ (sentCommands(), (std::vector<int> { 0x77, 0x74 }));
}

// The window's progress is the share of the file's bytes sent; the upload is done only once the
// end block is acknowledged.
TEST_F (WrenJobs, UploadProgressCountsBytes)
{
    struct Case
    {
        int size;
        std::vector<double> progress; // after each message
    };
    const Case cases[] {
        { 1, { 1.0, 1.0 } },
        { 223, { 1.0, 1.0 } },
        { 225, { 224.0 / 225.0, 1.0, 1.0 } },
        { 500, { 224.0 / 500.0, 448.0 / 500.0, 1.0 } },
        { 672, { 224.0 / 672.0, 448.0 / 672.0, 1.0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto file = folder / ("fw" + juce::String (c.size) + ".bin");
        juce::MemoryBlock content ((size_t) c.size, true);
        ASSERT_TRUE (file.replaceWithData (content.getData(), content.getSize()));

        device.setStatus (FIRMWARE_UPDATING);
        environment.sent.clear();
        CompactFirmwareUpdateJob job (&environment, &device, wrenModelV010000(), file.getFullPathName());
        std::vector<double> progress;

        for (int pass = 0; pass < 20 && job.tick(); ++pass)
        {
            if (device.getStatus() == FIRMWARE_UPDATING)
                continue;

            progress.push_back (job.getProgress());
            ASSERT_NE (device.getStatus(), FIRMWARE_UPDATE_DONE) << "not before the answer to the end block";
            device.setStatus (FIRMWARE_UPDATING); // the acknowledgement
        }

        ASSERT_EQ (progress.size(), c.progress.size());
        for (size_t i = 0; i < progress.size(); ++i)
            EXPECT_NEAR (progress[i], c.progress[i], 1e-9) << "message " << i;
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE);
        EXPECT_EQ (sentCommands().back(), 0x03);
    }
}
