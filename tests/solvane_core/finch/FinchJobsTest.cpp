/*
 * Drives the sync, bootloader and firmware jobs pass by pass against a recording environment, with
 * the test playing the controller. Each test sets the device status, calls tick() until it returns
 * false, and moves the status on or delivers a reply whenever the job waits. The messages left in
 * environment.sent are then compared with sequences written out here by hand. Sync tests must
 * first get through the status check, which empties that record, so later indexes count from the
 * first setting.
 */
#include "FinchFixture.h"
#include "compact/CompactBootloaderJob.h"
#include "compact/CompactFirmwareUpdateJob.h"
#include "compact/CompactSyncJob.h"
#include "finch/FinchModelV010000.h"

using namespace Solvane;

namespace
{
// The settings in the order a sync reads them, written out from the protocol.
const std::vector<int> settingsOrder {
    0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x10, 0x14, 0x16, 0x11, 0x15, 0x12, 0x13, 0x17, 0x18, 0x24, 0x1E, 0x20, 0x21, 0x1F, 0x22, 0x23,
    0x30, 0x3C, 0x48, 0x31, 0x3D, 0x49, 0x32, 0x3E, 0x4A, 0x33, 0x3F, 0x4B, 0x34, 0x40, 0x4C, 0x35, 0x41, 0x4D,
    0x36, 0x42, 0x4E, 0x37, 0x43, 0x4F, 0x38, 0x44, 0x50, 0x39, 0x45, 0x51, 0x3A, 0x46, 0x52, 0x3B, 0x47, 0x53
};

// Identifier 0x5F comes first, then 0x00 to 0x3F in rising order: 65 entries in all.
std::vector<int> favouritesOrder()
{
    std::vector<int> ids { 0x5F };
    for (int id = 0x00; id <= 0x3F; ++id)
        ids.push_back (id);
    return ids;
}
} // namespace

class FinchJobsTest : public FinchFixture
{
protected:
    const CompactModel& model() const { return finchModelV010000(); }

    // Takes a new sync job through its opening 0x74 query by storing the reply in the job and
    // setting the status back by hand. The record must be empty beforehand, since the query is
    // looked for at index 0. An ASSERT here only leaves this helper; the calling test runs on.
    void passStatusCheck (CompactSyncJob& job)
    {
        device.setStatus (DEVICE_SYNCING);
        ASSERT_TRUE (job.tick());
        EXPECT_EQ (bytesOf (environment.sent.at (0).message), wire ({ 0x74 }));
        job.bootloaderReply = 0;
        device.setStatus (DEVICE_SYNCING);
        ASSERT_TRUE (job.tick());
        environment.sent.clear();
    }

    /** (command, identifier or -1) of each message sent. */
    std::vector<std::pair<int, int>> sentAddresses() const
    {
        std::vector<std::pair<int, int>> addresses;
        for (auto& s : environment.sent)
        {
            const auto* body = s.message.getSysExData();
            // Index 5 follows the five header bytes. Only 0x7F messages carry an identifier after
            // it, so byte 6 is read for those alone; -1 cannot be mistaken for an identifier.
            addresses.emplace_back (body[5], body[5] == 0x7F ? body[6] : -1);
        }
        return addresses;
    }
};

TEST_F (FinchJobsTest, ASyncReadsTheSettingsThenTheFavourites)
{
    CompactSyncJob job (&environment, &device, model(), true);
    passStatusCheck (job);

    // One text is kept for each pass that returned true, so the indexes below count passes.
    std::vector<juce::String> statusTexts;
    while (job.tick())
    {
        statusTexts.push_back (job.getStatusText());
        // No values are delivered here: putting the status back is enough to let the next pass go
        // on.
        if (device.getStatus() == WAITING_DEVICE_ANSWER)
            device.setStatus (DEVICE_SYNCING);
    }

    std::vector<std::pair<int, int>> expected;
    for (int code : settingsOrder)
        expected.emplace_back (code, -1);
    for (int id : favouritesOrder())
        expected.emplace_back (0x7F, id);

    EXPECT_EQ (sentAddresses(), expected);
    // The 57 settings requests are header plus command, 6 bytes; the favourites requests add an
    // identifier, making 7.
    for (size_t i = 0; i < environment.sent.size(); ++i)
        EXPECT_EQ (environment.sent[i].message.getSysExDataSize(), i < 57 ? 6 : 7) << "request forms";

    EXPECT_EQ (statusTexts.front(), "Settings");
    EXPECT_EQ (statusTexts[60], "Favourites");
    EXPECT_DOUBLE_EQ (job.getProgress(), 1.0) << "a sync through its last step shows as done, whatever its passes counted";
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (device.isSynced());
}

TEST_F (FinchJobsTest, AnUpdateWritesBothPagesWithWideTempo)
{
    panel().getSlider (E::elem_arpSettings_arp_tempo_BPM)->setValue (300, juce::dontSendNotification);
    favPanel().getCombo (F::ELEM_PAD1_NOTE)->setSelectedItemIndex (61, juce::dontSendNotification);
    favs().setGuiDefaultValues (0);
    // Set again after the defaults call, so that 61 is what the combo holds when the update reads
    // it.
    favPanel().getCombo (F::ELEM_PAD1_NOTE)->setSelectedItemIndex (61, juce::dontSendNotification);
    device.getValuesOrigin().allSet(); // the person's, as after File > New: an update writes both pages
    environment.sent.clear();

    CompactSyncJob job (&environment, &device, model(), false);
    passStatusCheck (job);

    while (job.tick())
        ASSERT_EQ (device.getStatus(), DEVICE_SYNCING) << "an update never waits for answers";

    // 57 settings, then 65 favourites. Setting 0x16 is eighth in settingsOrder, hence index 7, and
    // 300 is 0x012C, sent as 01 2C. Favourites start at index 57 with 0x5F, so identifier n is at
    // 58 + n: 0x30, or 48, is at 106.
    ASSERT_EQ (environment.sent.size(), 57u + 65u);
    EXPECT_EQ (bytesOf (environment.sent[7].message), wire ({ 0x16, 0x00, 0x01, 0x2C }));
    EXPECT_EQ (bytesOf (environment.sent[57].message), wire ({ 0x7F, 0x5F, 0x00 }));
    EXPECT_EQ (bytesOf (environment.sent[58].message), wire ({ 0x7F, 0x00, 61 }));
    EXPECT_EQ (bytesOf (environment.sent[57 + 1 + 48].message), wire ({ 0x7F, 0x30, 0x01 })) << "pad modes write Gate";
    EXPECT_TRUE (device.isUpdated());
}

TEST_F (FinchJobsTest, BootloaderPollingIsBounded)
{
    // A controller that answers, but never with its bootloader, ends the upgrade as failed instead of being polled for ever.
    for (int answer : { 0, 2, 0x7E })
    {
        SCOPED_TRACE (answer);
        environment.sent.clear();
        device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
        CompactBootloaderJob job (&environment, &device, model());

        int passes = 0;
        // The cap keeps a job that never gives up from hanging the test; it would then miss the
        // failed status expected below.
        while (job.tick() && ++passes < 1000)
        {
            if (device.getStatus() == WAITING_BOOTLOADER_ANSWER)
            {
                job.bootloaderReply = (unsigned char) answer;
                device.setStatus (FIRMWARE_BOOLOADER_REQUESTED);
            }
        }

        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
        EXPECT_FALSE (job.hasReachedBootloader());
        EXPECT_TRUE (job.getFailure().isNotEmpty());

        const auto commands = sentCommands();
        EXPECT_EQ (std::count (commands.begin(), commands.end(), 0x74), 10) << "ten polls";
        // Answer 0 has 0x77 sent as often as the 0x74 poll, while the other answers leave it at a
        // single send.
        EXPECT_EQ (std::count (commands.begin(), commands.end(), 0x77), answer == 0 ? 10 : 1);
    }
}

//==============================================================================
class FinchFirmwareJobTest : public FinchJobsTest
{
protected:
    juce::File makeFirmware (int size)
    {
        juce::MemoryBlock data;
        // Seeding from the size gives the same bytes on each run, and the full 0 to 255 range
        // includes values that do not fit in a 7-bit MIDI data byte.
        juce::Random random (size + 1);
        for (int i = 0; i < size; ++i)
        {
            const auto b = (char) random.nextInt (256);
            data.append (&b, 1);
        }

        auto file = folder / ("firmware-" + juce::String (size) + ".bin");
        file.replaceWithData (data.getData(), data.getSize());
        // JUCE deletes the file when asked to replace it with no data, so the empty case has to be
        // created explicitly.
        if (size == 0)
            file.create();
        return file;
    }

    /** Runs the upload to its end, acknowledging every message. */
    void upload (const juce::File& file)
    {
        device.setStatus (FIRMWARE_UPDATING);
        CompactFirmwareUpdateJob job (&environment, &device, model(), file.getFullPathName());

        for (int pass = 0; pass < 1000 && job.tick(); ++pass)
        {
            const auto status = device.getStatus();
            // The acknowledgement repeats the command of the last message sent, followed by 0x00.
            // It is delivered only in the two waiting states, when a message has just gone out.
            if (status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE)
                deliver (finch ({ environment.sent.back().message.getSysExData()[5], 0x00 }));
        }
    }

    TempFolder folder;
};

TEST_F (FinchFirmwareJobTest, ChunksAndPaddingFollowTheFileSize)
{
    struct Case
    {
        int size;
        std::vector<int> commands; // empty: refused before anything is sent
    };

    // Builds the expected commands: one 0x01 to start, the given number of 0x02, and one 0x03 to
    // finish. Even a 40-byte file therefore takes two blocks.
    auto run = [] (int continues)
    {
        std::vector<int> commands { 0x01 };
        commands.insert (commands.end(), (size_t) continues, 0x02);
        commands.push_back (0x03);
        return commands;
    };

    // Blocks hold 56 bytes. 112 bytes still take three blocks, the last all zeros, while 168 fill
    // three exactly; 4000 take 72 blocks, 4032 bytes, so 32 are padding.
    const Case cases[] = {
        { 0, {} },
        { 40, run (0) },
        { 56, run (0) },
        { 112, run (1) },
        { 150, run (1) },
        { 168, run (1) },
        { 4000, run (70) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        environment.sent.clear();
        const auto file = makeFirmware (c.size);
        upload (file);

        EXPECT_EQ (sentCommands(), c.commands);

        if (c.commands.empty())
        {
            EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
            continue;
        }

        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_DONE);

        std::vector<uint8_t> uploaded;
        for (auto& s : environment.sent)
        {
            // Packing turns 7 bytes into 8, so 56 become 64; with 6 bytes of header and command
            // and the two SysEx framing bytes that makes 72.
            EXPECT_EQ (s.message.getRawDataSize(), 72) << "every block is 56 bytes, packed";
            const auto* body = s.message.getSysExData();
            std::vector<unsigned char> data (64, 0);
            Knobwerk::CompactMidiHandler::sysex_to_data (body + 6, data.data(), (unsigned char) (s.message.getSysExDataSize() - 6));
            uploaded.insert (uploaded.end(), data.begin(), data.begin() + 56);
        }

        juce::MemoryBlock content;
        file.loadFileAsData (content);
        // Must be an ASSERT: the comparisons below step c.size bytes into uploaded, which is valid
        // only if it is at least that long.
        ASSERT_EQ (uploaded.size(), c.commands.size() * 56);
        EXPECT_TRUE (std::equal (uploaded.begin(), uploaded.begin() + c.size, static_cast<const uint8_t*> (content.getData())));
        EXPECT_TRUE (std::all_of (uploaded.begin() + c.size, uploaded.end(), [] (auto b) { return b == 0; })) << "zero padding";
    }
}
