/*
 * Drives the real hub, device classes and worker threads against a simulated Beluga, from
 * connecting through saving a layout to uploading firmware. The test steps the hub with ticks
 * while the workers run on their own threads, so it waits on conditions and lets posted messages
 * and traffic settle before it counts anything. A save is judged by the slot the simulator has
 * stored. A firmware upload first needs the controller to come back as a bootloader, which is a
 * different device in the hub. connect() has to succeed before the rest of a test makes sense.
 */
#include "../FakeAppEnvironment.h"
#include "PostedMessages.h"
#include "SimBeluga.h"
#include "SimHubFixture.h"
#include "TestHelpers.h"
#include "beluga/BelugaBootloaderDevice.h"
#include "beluga/BelugaCustomThreadV010000.h"
#include "beluga/BelugaDescriptor.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/BelugaPadColors.h"
#include "beluga/BelugaPresets.h"
#include "common/WorkerThread.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
using Bytes = std::vector<uint8_t>;

/**
    The real hub over the port folder, with its device table, and a simulated Beluga in that
    folder. The hub's timer is stepped by the test; the worker threads run for real with a
    short tick.
*/
class BelugaSimulatorTest : public SimHubFixture<SimBeluga>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        WorkerThread::setTickOverrideMs (10);
        Beluga::Firmware::FileLocation = {};
        // Started last, so that the threads begin with the short tick and no firmware path from
        // another test is waiting.
        startSimAndHub (folder.get());
    }

    void TearDown() override
    {
        upload.reset(); // before the device it registered with
        SimHubFixture::TearDown();
        WorkerThread::setTickOverrideMs (0);
        Beluga::Firmware::FileLocation = {};
    }

    BelugaDevice& device() { return findDevice<BelugaDevice>(); }
    BelugaBootloaderDevice& bootDevice() { return findDevice<BelugaBootloaderDevice>(); }

    // Being current is not enough: the device becomes ready only later, so both are waited for.
    // Call it again after a replug.
    bool connect()
    {
        return tickHubUntil ([this]
        {
            return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == &device()
                   && device().getStatus() == DEVICE_READY;
        }, 15000);
    }

    /** Runs Save as the page runs it, to the end; false when it did not end in time. */
    bool save (BelugaDataAdapter& layout, std::uint8_t userMode, std::uint8_t channelItem)
    {
        // Kept in the fixture so that a test can ask the job for its result after the thread has
        // ended; the next save replaces it. The thread gets the layout's address, so the caller
        // must keep the layout alive.
        upload = std::make_unique<BelugaCustomThreadV010000> (&hub->getEnvironment(), &device(), &layout);
        upload->setUserMode (userMode);
        upload->setGlobalChannel (channelItem);
        upload->launch();
        return pumpUntil ([this] { return ! upload->isThreadRunning(); }, 60000);
    }

    /** The pad as the controller should keep it after an upload of d (slot-independent). */
    static SimBeluga::Pad expectedPad (const Beluga::PadData& d, std::uint8_t globalByte)
    {
        auto seven = [] (juce::uint32 argb)
        {
            // Takes the upper seven bits of each channel and drops alpha, as the colour builders
            // do: 0xFF333333 gives 19 19 19.
            return std::array<uint8_t, 3> { (uint8_t) ((argb >> 17) & 0x7F), (uint8_t) ((argb >> 9) & 0x7F), (uint8_t) ((argb >> 1) & 0x7F) };
        };

        SimBeluga::Pad pad;
        pad.onColour = seven (d.onColour);
        // Channels 0 to 15 are the pad's own; 16 stands for the global channel chosen for the
        // save.
        const uint8_t ch = d.channel < 16 ? d.channel : globalByte;
        const bool gap = (d.type == 5 || d.type == 6) && d.param2 != 0;

        // An off pad, or a keyboard pad marked as a gap by param2, still has its on colour, which
        // is why that is set above. Its colour stays at the Pad's default.
        if (d.type == 0 || gap)
        {
            pad.function = { 0x0D, 0, 0, 0 };
            return pad;
        }

        pad.colour = seven (d.colour);
        // Types 1 to 4 in order: vertical, vertical bipolar, horizontal and horizontal bipolar
        // fader, with the codes their builders write.
        const uint8_t faders[] { 0x05, 0x0E, 0x0F, 0x10 };

        if (d.type >= 1 && d.type <= 4)
            pad.function = { faders[d.type - 1], ch, d.param1, 0 };
        else if (d.type >= 5 && d.type <= 8)
        {
            // Note pads keep a palette index beside the note. A colour not found in entries 1 to
            // 17 gives 0, and if two entries are equal the later one counts.
            uint8_t index = 0;
            for (uint8_t i = 1; i < 18; ++i)
                if (Beluga::PadColors[i] == d.colour)
                    index = i;
            pad.note = { d.note, d.octaves, index };
        }
        else if (d.type == 9)
            pad.function = { d.mode, ch, d.param1, d.param2 };
        else if (d.type == 10)
            pad.function = { 0x03, ch, d.param1, 0 };
        else if (d.type == 11)
            pad.function = { 0x11, 0, d.param1, d.param2 };

        return pad;
    }

    std::unique_ptr<BelugaCustomThreadV010000> upload;
};
} // namespace

TEST_F (BelugaSimulatorTest, ConnectingAsksForTheVersionsAndShowsTheCustomModePage)
{
    ASSERT_TRUE (connect());
    EXPECT_EQ (device().getFirmwareVersion(), 0x010000);
    const Bytes request { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0xF7 };
    int requests = 0;
    for (const auto& m : sim->getReceived())
        requests += Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize()) == request ? 1 : 0;
    EXPECT_GE (requests, 1);
    EXPECT_EQ (device().getPageName (0), "Custom Mode");
}

TEST_F (BelugaSimulatorTest, AReconnectKeepsThePagesAndWhatTheyHold)
{
    ASSERT_TRUE (connect());
    auto* page = device().getPage (0);
    ASSERT_NE (page, nullptr);

    sim->unplug();
    // The hub must let go of the device first; otherwise connect() could succeed at once on the
    // old connection and prove nothing.
    ASSERT_TRUE (tickHubUntil ([this] { return hub->getCurrentDevice() == nullptr; }, 15000));
    sim->replug();
    ASSERT_TRUE (connect());
    EXPECT_EQ (device().getPage (0), page);
}

TEST_F (BelugaSimulatorTest, SaveStoresTheLayoutInTheChosenUserMode)
{
    ASSERT_TRUE (connect());

    struct Case
    {
        int preset;
        std::uint8_t userMode, channelItem;
    };

    for (const auto& c : { Case { 0, 1, 0 }, Case { 6, 0, 5 }, Case { 5, 1, 16 }, Case { 8, 0, 0 } })
    {
        SCOPED_TRACE (Beluga::presetNames()[c.preset]);
        ScriptedPrompts::current().reset();
        auto layout = Beluga::createPreset (c.preset);
        // The count of 195 below is for this save alone, so what connecting and earlier cases sent
        // has to go.
        sim->clearReceived();
        const int commitsBefore = sim->getNumCommits (c.userMode);

        ASSERT_TRUE (save (*layout, c.userMode, c.channelItem));
        EXPECT_TRUE (upload->getCustomJob().isSaved());
        EXPECT_FALSE (prompted ("Not Saved"));
        EXPECT_EQ (sim->getNumCommits (c.userMode), commitsBefore + 1);
        // 195 is 3 * 64 + 3. It is the same for all four presets, so it does not depend on the
        // types of their pads.
        EXPECT_EQ (sim->getNumReceived(), 195);

        const auto slot = sim->getStoredSlot (c.userMode);
        EXPECT_EQ (slot.field.size(), 8u);
        // Bit 0 follows the first button of group 1 and bit 1 the first of group 2. Preset 8 has
        // functions 0, 0, 1, 1 and so gives 2.
        EXPECT_EQ (slot.flags, (layout->modes[0].function > 0 ? 1 : 0) | (layout->modes[2].function > 0 ? 2 : 0));
        // Item 0 and item 1 both give channel byte 0; item 16 gives 15.
        const std::uint8_t globalByte = c.channelItem == 0 ? 0 : (std::uint8_t) (c.channelItem - 1);

        for (int p = 0; p < 64; ++p)
            EXPECT_EQ (slot.pads[(size_t) p], expectedPad (layout->pads[(size_t) p], globalByte)) << "pad " << p;
    }
}

TEST_F (BelugaSimulatorTest, ASlowControllerIsWaitedForAndASilentOneLeavesTheSlotUnsaved)
{
    ASSERT_TRUE (connect());
    auto layout = Beluga::createPreset (3);

    sim->setSlowDelay (40);
    sim->setBehaviour (SimController::Behaviour::slow);
    ASSERT_TRUE (save (*layout, 1, 0));
    EXPECT_TRUE (upload->getCustomJob().isSaved()) << "each message waits for its own answer";
    sim->setBehaviour (SimController::Behaviour::normal);

    struct Case
    {
        const char* name;
        SimController::Behaviour behaviour;
    };

    // An acknowledgement holding 0 (what the simulator's refusal sends) still moves the upload on.
    for (const auto& c : { Case { "silent", SimController::Behaviour::silent }, Case { "answering 0", SimController::Behaviour::refusing } })
    {
        const bool silent = c.behaviour == SimController::Behaviour::silent;
        SCOPED_TRACE (c.name);
        ScriptedPrompts::current().reset();
        sim->setBehaviour (SimController::Behaviour::normal);
        // The simulator counts a command's messages from its start.
        int functionsSoFar = 0;
        // Index 7 is the command byte. Adding 7 to the number already received makes the change of
        // behaviour fall inside the coming save. The simulator's list must not be cleared earlier
        // in this test, or the sum would point to a message long past.
        for (const auto& m : sim->getReceived())
            functionsSoFar += m.isSysEx() && m.getSysExDataSize() > 7 && m.getSysExData()[7] == 0x12 ? 1 : 0;
        sim->setBehaviourAt (0x12, functionsSoFar + 7, c.behaviour);
        const int commits = sim->getNumCommits (0);

        ASSERT_TRUE (save (*layout, 0, 0));
        // The job's box, raised on its worker, was posted before the worker ended; the commit it sent last is
        // on its way to the controller until the traffic has settled.
        ASSERT_TRUE (handlePostedMessages());
        settleTraffic();
        EXPECT_EQ (upload->getCustomJob().isSaved(), ! silent);
        EXPECT_EQ (prompted ("Not Saved"), silent);
        // After silence no commit is sent, so the count stands still although the slot has already
        // been cleared and partly filled.
        EXPECT_EQ (sim->getNumCommits (0), silent ? commits : commits + 1);
        if (silent)
            EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains ("the slot was cleared and holds pads 1 to"))
                << ScriptedPrompts::current().shown.back().message;
    }
    sim->setBehaviour (SimController::Behaviour::normal);

    // Unplugged halfway: the rest goes nowhere, and the person is told the slot was not saved.
    ScriptedPrompts::current().reset();
    const int commits = sim->getNumCommits (1);
    int onColoursSoFar = 0;
    for (const auto& m : sim->getReceived())
        onColoursSoFar += m.isSysEx() && m.getSysExDataSize() > 7 && m.getSysExData()[7] == 0x16 ? 1 : 0;
    sim->unplugAt (0x16, onColoursSoFar + 30);
    ASSERT_TRUE (save (*layout, 1, 0));
    ASSERT_TRUE (handlePostedMessages()); // the box its worker posted before it ended
    // A commit still on its way would be missed by the count below.
    settleTraffic();
    EXPECT_FALSE (upload->getCustomJob().isSaved());
    EXPECT_TRUE (prompted ("Not Saved"));
    EXPECT_EQ (sim->getNumCommits (1), commits);
}

//==============================================================================
class BelugaFirmwareTest : public BelugaSimulatorTest
{
protected:
    // Starts from the connected controller: the request makes the simulator vanish and come back
    // as a bootloader, and the wait ends once the hub has that device current and ready.
    bool reachBootloader (const juce::File& firmware)
    {
        sim->setReappearsInBootloader (true, 100);
        device().updateDeviceFirmwareFromFile (firmware.getFullPathName());

        return tickHubUntil ([this]
        {
            return hub->getCurrentDevice() != nullptr && hub->getCurrentDevice()->device == &bootDevice()
                   && bootDevice().getStatus() == DEVICE_READY;
        }, 20000);
    }

    void pressUpdate()
    {
        // Set before the start, so that an ending left by an earlier upload cannot be taken by
        // runUpload() for this one's.
        bootDevice().setStatus (FIRMWARE_UPDATING);
        bootDevice().getImplementation()->startFirmwareUpdate (&bootDevice());
    }

    DeviceStatus runUpload()
    {
        // The upload's job keeps its own time: a generous budget, and the ending read once settled, right
        // before the tick that would move the hub on from it.
        for (const auto end = juce::Time::getMillisecondCounter() + 120000u; juce::Time::getMillisecondCounter() < end;)
        {
            pumpSettledUntil ([] { return false; }, 20, false); // the job's own passes go by only while no answer is on its way
            settleTraffic();
            const auto status = bootDevice().getStatus();

            // DEVICE_INIT is an ending too: it is what remains when the controller is unplugged
            // during the upload.
            if (status == FIRMWARE_UPDATE_DONE || status == FIRMWARE_UPDATE_FAILED || status == DEVICE_INIT)
                return status;

            hub->tick();
        }

        return bootDevice().getStatus();
    }
};

TEST_F (BelugaFirmwareTest, UploadsFilesOfEverySizeThroughTheBootloader)
{
    ASSERT_TRUE (connect());
    ASSERT_TRUE (reachBootloader (makeFirmware (400)));
    auto* boot = sim->getBootloader();
    ASSERT_NE (boot, nullptr);
    // One bootloader takes every upload: it stays there after each, as one whose new firmware does not start.
    sim->setStaysInBootloader (true);

    struct Case
    {
        int size;
        std::vector<int> chunkBytes; // data bytes per message: 01, then 02s, then 03
    };

    // A message carries at most 154 data bytes, 22 groups of seven. The closing message may be
    // empty: 154 and 308 bytes fill the messages before it exactly, and 155 sends its one byte
    // left over in the second message and nothing in the third. With 309 the closing message
    // carries the last byte itself.
    const Case cases[] {
        { 400, { 154, 154, 92 } },
        { 1, { 1, 0 } },
        { 154, { 154, 0 } },
        { 155, { 154, 1, 0 } },
        { 308, { 154, 154, 0 } },
        { 309, { 154, 154, 1 } },
        { 65536, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto file = makeFirmware (c.size);
        // The first case uses the path that reachBootloader() handed over. A finished upload
        // clears the path, so the later cases must set their own.
        if (c.size != 400)
            Beluga::Firmware::FileLocation = file.getFullPathName();

        ScriptedPrompts::current().reset();
        boot->clearReceived();
        const auto before = boot->getFirmwareFile().size(); // it keeps every upload, one after the other
        pressUpdate();
        ASSERT_EQ (runUpload(), FIRMWARE_UPDATE_DONE);
        EXPECT_TRUE (Beluga::Firmware::FileLocation.isEmpty());

        std::vector<int> chunkBytes;
        for (const auto& m : boot->getReceived())
        {
            // Less the header and command, each started group of eight has one leading byte that
            // is not data: 176 packed bytes hold 176 - 22 = 154, and 106 hold 106 - 14 = 92.
            const int packed = m.getSysExDataSize() - 8;
            // Version requests arrive here too and are no part of the file.
            if (m.getSysExData()[7] >= 0x01 && m.getSysExData()[7] <= 0x03)
                chunkBytes.push_back (packed == 0 ? 0 : packed - (packed + 7) / 8);
        }

        // For 65536 bytes only the number of messages is checked: 425 full ones and one with the
        // remaining 86.
        if (! c.chunkBytes.empty())
            EXPECT_EQ (chunkBytes, c.chunkBytes);
        else
            EXPECT_EQ ((int) chunkBytes.size(), 65536 / 154 + 1);

        juce::MemoryBlock original;
        file.loadFileAsData (original);
        const auto uploaded = boot->getFirmwareFile();
        ASSERT_EQ (uploaded.size(), before + original.getSize());
        EXPECT_EQ (juce::MemoryBlock (uploaded.data() + before, original.getSize()), original);

        // Still listed once the hub's watch is over, it is said to be still in its bootloader, and read as such.
        ASSERT_TRUE (tickHubUntil ([&] { return prompted ("Device Update Result"); }, 60000));
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (" is still in its bootloader "));
        ASSERT_TRUE (tickHubUntil ([&] { return bootDevice().getStatus() == DEVICE_READY; })) << "asked for its versions again";
    }
}

TEST_F (BelugaFirmwareTest, ARefusalSilenceAMissingFileOrAnUnplugEachEndWithAMessage)
{
    ASSERT_TRUE (connect());
    ASSERT_TRUE (reachBootloader (makeFirmware (1000)));
    auto* boot = sim->getBootloader();
    ASSERT_NE (boot, nullptr);
    const auto firmware = makeFirmware (1000).getFullPathName();

    struct Case
    {
        const char* what;
        SimBootloaderController::Failure failure;
        juce::String path;
    };

    const Case cases[] {
        { "refused", SimBootloaderController::Failure::refusing, firmware },
        { "missing file", SimBootloaderController::Failure::none, (folder / "gone.bin").getFullPathName() },
        { "silent", SimBootloaderController::Failure::silent, firmware },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Set anew for each case, so the "none" of the missing file also lifts the refusal left by
        // the case before.
        boot->failFrom (3, c.failure);
        ScriptedPrompts::current().reset();
        Beluga::Firmware::FileLocation = c.path;
        pressUpdate();
        EXPECT_EQ (runUpload(), FIRMWARE_UPDATE_FAILED);
        EXPECT_TRUE (tickHubUntil ([&] { return prompted ("Cannot Update Firmware"); })) << story();
        // The next case may only start from a ready bootloader.
        ASSERT_TRUE (tickHubUntil ([&] { return bootDevice().getStatus() == DEVICE_READY; }));
    }

    // Comes last because the bootloader is gone afterwards.
    boot->failFrom (4, SimBootloaderController::Failure::unplugged);
    ScriptedPrompts::current().reset();
    Beluga::Firmware::FileLocation = firmware;
    pressUpdate();
    EXPECT_EQ (runUpload(), DEVICE_INIT);
    EXPECT_TRUE (tickHubUntil ([&] { return prompted ("Cannot Update Firmware"); })) << story();
}

TEST_F (BelugaFirmwareTest, AnEmptyOrMissingFileIsRefusedBeforeTheBootloaderRequest)
{
    ASSERT_TRUE (connect());

    struct Case
    {
        juce::File file;
        const char* said;
    };
    const Case cases[] {
        { makeFirmware (0), "The firmware file is empty" },
        { folder / "none.bin", "The firmware file was not found" },
    };
    // Makes sure that the first case is an empty file and not one that could not be made.
    ASSERT_TRUE (cases[0].file.existsAsFile());
    ASSERT_EQ (cases[0].file.getSize(), 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.said);
        ScriptedPrompts::current().reset();
        sim->clearReceived();
        device().updateDeviceFirmwareFromFile (c.file.getFullPathName());
        // Gives a bootloader request the time to reach the simulator, so that the 0 counted below
        // means none was sent.
        tickHub (2);
        pumpMessages (200);
        ASSERT_TRUE (tickHubUntil ([&] { return prompted ("Cannot Update Firmware"); })) << story();

        EXPECT_EQ (sim->getNumBootloaderRequests(), 0);
        EXPECT_TRUE (ScriptedPrompts::current().shown.back().message.contains (c.said)) << ScriptedPrompts::current().shown.back().message;
        EXPECT_TRUE (sim->isPlugged());
        ASSERT_TRUE (tickHubUntil ([&] { return device().getStatus() == DEVICE_READY; }));
    }
}
