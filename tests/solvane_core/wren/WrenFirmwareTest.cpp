/*
 * Runs a firmware update from the page's chip buttons to the bootloader's UPDATE button against a
 * simulated controller. A click on the page sets the chip and takes a scripted file answer. A
 * usable file leads to the restart requests, and once the bootloader is the current device its
 * display starts the upload. The tests judge the outcome by three records: the prompts shown, the
 * messages the simulator received and the send times taken from the hub's log. The scripted
 * prompts and the chosen file location outlive a single test, so they are cleared during set-up.
 */
#include "WrenSimFixture.h"
#include "PostedMessages.h"
#include "ScriptedPrompts.h"
#include "bootloader/BootloaderDisplay.h"
#include "wren/WrenDeviceFWUpdatePageV010000.h"
#include "wren/WrenFirmwareUpdateThreadV010000.h"

#include <algorithm>
#include <mutex>

using namespace Solvane;

class WrenFirmwareTest : public WrenSimFixture
{
protected:
    // The base set-up runs first, then the shared state is cleared. FileLocation is static, so a
    // file picked by an earlier test would otherwise still be there.
    void SetUp() override
    {
        WrenSimFixture::SetUp();
        ScriptedPrompts::current().reset();
        WrenFirmwareUpdateThreadV010000::FileLocation.clear();
    }

    WrenDeviceFWUpdatePageV010000& firmwarePage()
    {
        return dynamic_cast<WrenDeviceFWUpdatePageV010000&> (*imp().getPage (2));
    }

    // SysEx data excludes the F0 and F7 bytes, so the command follows five header bytes at index
    // 5. In f0 00 6a 3c 7f 40 77 f7 that is 77. The size check keeps shorter messages from being
    // read past their end. The count starts at the last clearReceived().
    int countReceived (uint8_t command)
    {
        int n = 0;
        for (auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() >= 6 && m.getSysExData()[5] == command)
                ++n;
        return n;
    }

    Device* current() { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }

    /** Records, from the hub's file log, each message sent and when it left. The controller
        leaves at the first restart request (77), so what it received cannot show the second. */
    void recordSends()
    {
        {
            // The inner block releases the lock before setFileLog is called, so it is not held
            // while calling into the hub.
            const std::lock_guard<std::mutex> guard (sendsLock);
            sends.clear();
        }

        hub->setFileLog ([this] (const juce::String& line)
        {
            traffic.count (line); // the fixture's waits go on counting what is on its way
            if (line.startsWith ("SolvaneComponent::sendToMidiOutputs : "))
            {
                const std::lock_guard<std::mutex> guard (sendsLock);
                // Only a line ending in the whole restart message counts as a restart. The time is
                // taken as the line is logged, so it is the sender's time and not the
                // controller's.
                sends.push_back ({ line.endsWithIgnoreCase ("f0 00 6a 3c 7f 40 77 f7"), juce::Time::getMillisecondCounterHiRes() });
            }
        });
    }

    struct Send
    {
        bool restart;
        double atMs;
    };

    // Returns a copy made under the lock, so a caller can search and index it while the log
    // callback goes on adding entries.
    std::vector<Send> sent()
    {
        const std::lock_guard<std::mutex> guard (sendsLock);
        return sends;
    }

    size_t restartRequests()
    {
        const auto all = sent();
        return (size_t) std::count_if (all.begin(), all.end(), [] (const Send& s) { return s.restart; });
    }

    // Guards sends, which the log callback fills while a test reads it.
    std::mutex sendsLock;
    std::vector<Send> sends;

    /** Picks the file on the page, lets the controller restart into its bootloader and presses UPDATE there. */
    bool startUpload (const juce::File& file)
    {
        // The answer must be in place before the click, because handling the click is what asks
        // for the file.
        ScriptedPrompts::current().fileAnswers = { file };
        firmwarePage().getDspButton().triggerClick();

        // Being the current device is not enough: the bootloader must also be ready before its
        // button is pressed. A timeout returns false, which the callers assert on.
        if (! tickHubUntil ([&] { return current() == hub->getDevice (wrenBootloaderIndex) && current()->getStatus() == DEVICE_READY; },
                            60000))
            return false;

        dynamic_cast<BootloaderDisplay*> (current()->getPage (0))->getUpdateButton().triggerClick();
        return true;
    }
};

TEST_F (WrenFirmwareTest, ThePageSetsTheChipAndAsksForABinFile)
{
    ASSERT_TRUE (connectAndSync());
    hub->changeDevicePage (2);
    ASSERT_EQ (hub->getShownPage(), &firmwarePage());
    EXPECT_EQ (firmwarePage().getTitleLabel().getText(), "Wren Firmware Update");

    // What a person sees: the title above the two buttons, inside the 40-pixel margin.
    hub->setSize (1100, 800);
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_EQ (firmwarePage().getMcuButton().getBounds().getTopLeft(), juce::Point<int> (40, 90));
    EXPECT_EQ (firmwarePage().getDspButton().getY(), 130);
    if (auto* dir = std::getenv ("WREN_SCREENSHOT_DIR"))
    {
        const auto image = hub->createComponentSnapshot (hub->getLocalBounds());
        juce::FileOutputStream out (juce::File (dir).getChildFile ("wren-firmware-page.png"));
        // A FileOutputStream opens an existing file at its end. Going back to 0 and truncating
        // replaces an earlier screenshot instead of appending to it.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    sim->clearReceived();
    // A click is handled once its posted message runs; it sets the chip, then asks for the file.
    const auto asked = [] (size_t count) { return pumpUntil ([count] { return ScriptedPrompts::current().shown.size() >= count; }); };
    firmwarePage().getMcuButton().triggerClick(); // cancelled: no file
    EXPECT_TRUE (asked (1));
    EXPECT_EQ (WrenFirmwareUpdateThreadV010000::s_FWUpdateChipType, 1);
    firmwarePage().getDspButton().triggerClick();
    EXPECT_TRUE (asked (2));
    EXPECT_EQ (WrenFirmwareUpdateThreadV010000::s_FWUpdateChipType, 2);

    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 2u);
    EXPECT_EQ (ScriptedPrompts::current().shown[0].patterns, "*.bin");
    EXPECT_EQ (ScriptedPrompts::current().shown[0].title, "Select a firmware file to open...");

    // The condition is never true, so this keeps the hub ticking for the full 500 ms, giving an
    // unwanted restart time to show up.
    tickHubUntil ([] { return false; }, 500);
    EXPECT_EQ (countReceived (0x77), 0) << "nothing starts";
    EXPECT_EQ (wren().getStatus(), DEVICE_READY);

    // A small page lays its children out in what is left inside the 40-pixel margin.
    WrenDeviceFWUpdatePageV010000 small (nullptr, nullptr);
    small.setSize (100, 60);
    // Of the 100 pixels of width, 40 on each side leave 20. The height of 60 leaves nothing, yet
    // the title keeps its 50.
    EXPECT_EQ (small.getTitleLabel().getBounds(), juce::Rectangle<int> (40, 40, 20, 50));
}

TEST_F (WrenFirmwareTest, FilesOfEverySizeReachTheBootloaderWholeInBlocksOf224)
{
    struct Case
    {
        int size;
        int messages; // start, continues, end
    };
    // The sizes sit on both sides of the block limits. 224 bytes fill the start message, and an
    // end message of zeros still follows. 225 bytes put one byte in a continue message, again with
    // an end of zeros. 500 bytes need all three, the last holding 52.
    const Case cases[] { { 1, 2 }, { 223, 2 }, { 224, 2 }, { 225, 3 }, { 448, 3 }, { 500, 3 }, { 672, 3 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        // Each size gets a new simulator and hub. The framework's own SetUp and TearDown surround
        // the loop, so the calls stay paired.
        TearDown();
        SetUp();
        sim->setAllSequenceLengths (0);
        sim->setReappearsInBootloader (true, 50);
        ASSERT_TRUE (connectAndSync());

        const auto file = makeFirmware (c.size);
        recordSends();
        ASSERT_TRUE (startUpload (file));
        // Waits for either outcome, so a refused update ends the wait at once instead of using up
        // the minute. The check below then tells which one it was.
        ASSERT_TRUE (tickHubUntil ([&] { return prompted ("Device Update Result") || prompted ("Cannot Update Firmware"); }, 60000))
            << (current() != nullptr ? current()->getName() + " " + juce::String (current()->getStatus()) : juce::String ("none"))
            << " messages " << sim->getNumFirmwareMessages() << " complete " << sim->isUploadComplete();
        EXPECT_TRUE (prompted ("Device Update Result"));
        EXPECT_GE (countReceived (0x77), 1) << "the controller leaves at the first restart request";

        EXPECT_EQ (sim->getNumFirmwareMessages(), c.messages);
        juce::MemoryBlock content;
        ASSERT_TRUE (file.loadFileAsData (content));
        const auto received = sim->getUploadedFirmware();
        // Must stop the test on a mismatch, since the comparisons below step c.size bytes into
        // this buffer.
        ASSERT_EQ (received.size(), (size_t) (224 * c.messages));
        EXPECT_TRUE (std::equal (received.begin(), received.begin() + c.size, static_cast<const uint8_t*> (content.getData())));
        EXPECT_TRUE (std::all_of (received.begin() + c.size, received.end(), [] (auto b) { return b == 0; })) << "zero padding";

        std::vector<int> commands;
        // Upload messages are recognised by their length: five header bytes, the command and 256
        // payload bytes. 256 bytes of seven bits have room for exactly 224 whole bytes.
        for (auto& m : sim->getReceived())
            if (m.isSysEx() && m.getSysExDataSize() == 5 + 1 + 256)
                commands.push_back (m.getSysExData()[5]);
        std::vector<int> expected { 1 };
        // Two messages give no continue and three give one. No case has fewer than two, so the
        // subtraction cannot go below zero.
        expected.insert (expected.end(), (size_t) (c.messages - 2), 2);
        expected.push_back (3);
        EXPECT_EQ (commands, expected);
    }
}

// The real worker thread, its passes every 2 ms: the second restart request waits its 10 ms, and
// nothing goes out in between. The controller stays in its application, so it receives both and
// the status poll after them.
TEST_F (WrenFirmwareTest, TheRestartRequestGoesOutTwiceTenMillisecondsApart)
{
    sim->setAllSequenceLengths (0);
    sim->setIgnoresBootloaderRequest (true);
    ASSERT_TRUE (connectAndSync());
    // Recording starts after the sync, so its traffic is not in the list.
    recordSends();
    sim->clearReceived();

    ScriptedPrompts::current().fileAnswers = { makeFirmware (300) };
    firmwarePage().getMcuButton().triggerClick();
    // Gives the index of the first restart request, or the list's size when there is none.
    const auto firstRestart = [] (const std::vector<Send>& all)
    { return (size_t) (std::find_if (all.begin(), all.end(), [] (const Send& s) { return s.restart; }) - all.begin()); };
    // Waits for the first restart and two more sends. With no restart yet the sum is size + 3,
    // which cannot pass, so i + 1 and i + 2 below are valid indexes.
    ASSERT_TRUE (tickHubUntil ([&] { const auto all = sent(); return firstRestart (all) + 3 <= all.size(); }, 30000))
        << sent().size() << " sent, received 77 " << countReceived (0x77) << " 74 " << countReceived (0x74) << " status " << wren().getStatus();

    const auto all = sent();
    const auto i = firstRestart (all);
    EXPECT_TRUE (all[i + 1].restart) << "nothing between the two";
    EXPECT_FALSE (all[i + 2].restart) << "then the status poll";
    EXPECT_GE (all[i + 1].atMs - all[i].atMs, 10.0);
    EXPECT_LT (all[i + 1].atMs - all[i].atMs, 5000.0) << "a generous budget: the pair belongs together";
    // The log shows what was sent; this waits until the controller has received it too.
    EXPECT_TRUE (tickHubUntil ([&] { return countReceived (0x77) >= 2 && countReceived (0x74) >= 1; }, 30000));
    wren().stopBootloaderMode();
}

TEST_F (WrenFirmwareTest, MissingOrEmptyFilesAreRefusedBeforeTheRestart)
{
    ASSERT_TRUE (connectAndSync());
    const auto empty = folder.get().getChildFile ("empty.bin");
    ASSERT_TRUE (empty.create().wasOk()); // with no data, replaceWithData would leave no file at all

    const std::pair<juce::File, const char*> cases[] { { folder.get().getChildFile ("none.bin"), "The firmware file was not found" },
                                                       { empty, "The firmware file is empty" } };
    for (const auto& [file, says] : cases)
    {
        SCOPED_TRACE (file.getFileName());
        // Without the reset, the first case's prompt would satisfy the second case's wait at once.
        // It comes before the new file answer is set.
        ScriptedPrompts::current().reset();
        sim->clearReceived();
        ScriptedPrompts::current().fileAnswers = { file };
        firmwarePage().getMcuButton().triggerClick();
        ASSERT_TRUE (tickHubUntil ([&] { return prompted ("Cannot Update Firmware"); }, 10000));
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (says)) << ScriptedPrompts::current().shown.back().message;
        EXPECT_EQ (countReceived (0x77), 0);
        // The device must be ready again before the next case clicks the button.
        EXPECT_TRUE (tickHubUntil ([&] { return wren().getStatus() == DEVICE_READY; }));
    }
}

TEST_F (WrenFirmwareTest, SilenceOrAnUnplugDuringTheUploadEndsInAMessage)
{
    struct Case
    {
        const char* what;
        uint8_t command;
        bool unplugs;
    };
    const Case cases[] { { "silent first block", 0x01, false }, { "silent later block", 0x02, false }, { "unplugged", 0x02, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TearDown();
        SetUp();
        sim->setAllSequenceLengths (0);
        sim->setReappearsInBootloader (true, 50);
        ASSERT_TRUE (connectAndSync());

        // The fault is set before the upload starts, so it is waiting when its command arrives.
        if (c.unplugs)
            sim->unplugAt (c.command, 1);
        else
            sim->setBehaviourAt (c.command, 1, SimController::Behaviour::silent);

        // 672 bytes go out as start, continue and end, so the cases that act on command 0x02 do
        // meet one.
        ASSERT_TRUE (startUpload (makeFirmware (3 * 224)));

        EXPECT_TRUE (tickHubUntil ([&] { return prompted ("Cannot Update Firmware"); }, 60000));

        // A failed upload must not report a result as well.
        EXPECT_FALSE (prompted ("Device Update Result"));
    }
}
