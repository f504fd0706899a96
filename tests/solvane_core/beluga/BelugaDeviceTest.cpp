/*
 * Tests a BelugaDevice against a fake environment: what the device sends and reports is read back
 * from lists in the environment, and incoming MIDI is pushed straight into the implementation. The
 * tests cover the version query, the routing of replies to an upload job or a callback, the life
 * of the pages across a firmware version change, and the rejection of unusable firmware files. The
 * prompts and the firmware file location are global state, so they are cleared before use.
 */
#include "../FakeAppEnvironment.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "beluga/BelugaCustomJob.h"
#include "beluga/BelugaDescriptor.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/CustomModeV010000.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
// Builds the body only; JUCE adds the F0 and F7 around it. The command therefore sits at body
// index 7, after the seven header bytes, the last of which (byte6) a test can change.
juce::MidiMessage reply (std::initializer_list<int> afterHeader, int byte6 = 0x7F)
{
    std::vector<int> body { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, byte6 };
    body.insert (body.end(), afterHeader);
    std::vector<juce::uint8> bytes (body.begin(), body.end());
    return juce::MidiMessage::createSysExMessage (bytes.data(), (int) bytes.size());
}

class BelugaDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override { ScriptedPrompts::current().reset(); }

    void receive (juce::MidiMessage message) { imp().processIncomingMidi (message); }
    // Looked up afresh on each call, because supportFirmwareVersion can replace the
    // implementation. The reference cast throws if the device holds another type.
    BelugaDeviceImpV010000& imp() { return dynamic_cast<BelugaDeviceImpV010000&> (*device.getImplementation()); }

    // Declared before the device because the implementation is given its address: members are
    // built in this order and destroyed in reverse.
    FakeAppEnvironment environment;
    BelugaDevice device { new BelugaDeviceImpV010000 (&environment) };
};
} // namespace

TEST_F (BelugaDeviceTest, AsksForItsVersionsAndReadsOnlyAFourteenByteReply)
{
    device.requestFirmwareInfo();
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00, 0xF7 }));
    EXPECT_EQ (environment.sent[0].description, "Product Info Request");

    // Seven bytes after the seven of the header make 14: the command 00, three bootloader bytes,
    // then three firmware bytes. Each triple is read high byte first, so 02 00 01 further down
    // becomes 0x020001.
    receive (reply ({ 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010000);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x010000);

    receive (reply ({ 0x00, 0x02, 0x00, 0x01, 0x01, 0x02, 0x03 }, 0x00));
    ASSERT_EQ (environment.firmwareReports.size(), 2u) << "byte 6 is not looked at";
    EXPECT_EQ (environment.firmwareReports[1].bootloaderVersion, 0x020001);
    EXPECT_EQ (environment.firmwareReports[1].firmwareVersion, 0x010203);

    receive (reply ({ 0x00, 0x01, 0x00, 0x00, 0x01, 0x00 }));
    receive (reply ({ 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00 }));
    // Fourteen bytes long, so only the changed fourth header byte (01 for 00) can rule it out.
    receive (sysEx ({ 0x00, 0x6A, 0x3C, 0x01, 0x01, 0x6D, 0x7F, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 }));
    EXPECT_EQ (environment.firmwareReports.size(), 2u) << "13 or 15 bytes, or another header, are no product reply";
}

TEST_F (BelugaDeviceTest, RoutesEachReplyToWhoWaitsForIt)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        bool acknowledges, toProgramPage, toPads;
    };

    // Each case is tried while an upload waits on its first message. 10 and 20 acknowledge it
    // while 0F and 21 do not, which pins the edges of the accepted range; the command need not be
    // the one just sent. The program page gets 67 and 73 but not 66 or 74.
    const Case cases[] {
        { "10", reply ({ 0x10 }), true, false, false },
        { "16", reply ({ 0x16, 0x01 }), true, false, false },
        { "20", reply ({ 0x20 }), true, false, false },
        { "21 nobody", reply ({ 0x21 }), false, false, false },
        { "0F nobody", reply ({ 0x0F }), false, false, false },
        { "66 nobody", reply ({ 0x66, 0x01 }), false, false, false },
        { "67", reply ({ 0x67 }), false, true, false },
        { "73", reply ({ 0x73, 0x01 }), false, true, false },
        { "74 nobody", reply ({ 0x74, 0x01 }), false, false, false },
        { "another header", sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x10 }), false, false, false },
        { "note on", juce::MidiMessage::noteOn (1, 81, (juce::uint8) 100), false, false, true },
        { "controller", juce::MidiMessage::controllerEvent (1, 104, 127), false, false, true },
    };

    int programReplies = 0, padMessages = 0;
    std::vector<int> programCommands;
    device.programReplies = [&] (const juce::uint8* body, int size)
    {
        ++programReplies;
        // The command is read at index 7, so at least eight bytes are needed. A failed ASSERT here
        // leaves only the lambda.
        ASSERT_GE (size, 8);
        programCommands.push_back (body[7]);
    };
    device.controllerInput = [&] (const juce::MidiMessage&) { ++padMessages; };

    CustomModeV010000 layout;
    layout.restoreData();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Constructing the job registers it with the device, and the end of each pass destroys it,
        // so every case starts with a new upload.
        BelugaCustomJob job (&environment, &device, &layout);
        ASSERT_EQ (device.getCustomUpload(), &job);
        job.tick();
        ASSERT_TRUE (job.isWaiting());

        const int programBefore = programReplies, padsBefore = padMessages;
        receive (c.message);
        EXPECT_EQ (! job.isWaiting(), c.acknowledges);
        EXPECT_EQ (programReplies - programBefore, c.toProgramPage ? 1 : 0);
        EXPECT_EQ (padMessages - padsBefore, c.toPads ? 1 : 0);
    }

    EXPECT_EQ (device.getCustomUpload(), nullptr) << "a finished job leaves the device";
    EXPECT_EQ (programCommands, (std::vector<int> { 0x67, 0x73 }));

    // With nobody registered, everything is dropped quietly.
    device.programReplies = {};
    device.controllerInput = {};
    receive (reply ({ 0x10 }));
    receive (reply ({ 0x73, 0x01 }));
    receive (juce::MidiMessage::noteOn (1, 81, (juce::uint8) 100));
}

TEST_F (BelugaDeviceTest, PagesAreMadeOnRequestAndKeptThroughAReconnect)
{
    const std::pair<int, const char*> names[] { { 0, "Custom Mode" }, { 1, "Program Mode" }, { 2, "Light Effects" },
                                                { 3, "NoName" }, { -1, "NoName" } };
    for (auto [index, name] : names)
        EXPECT_EQ (device.getPageName (index), name);

    EXPECT_EQ (device.getNumberOfPages(), 3);
    EXPECT_EQ (device.getPage (3), nullptr);
    EXPECT_EQ (device.getPage (-1), nullptr);

    device.enablePages (false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (imp().getPageIfMade (i), nullptr) << "enabling makes no page";

    auto* customMode = device.getPage (0);
    ASSERT_NE (customMode, nullptr);
    EXPECT_EQ (device.getPage (0), customMode);
    // Now that the page exists, the same call reaches it and switches it off.
    device.enablePages (false);
    EXPECT_FALSE (customMode->isEnabled());

    // The same version again: the same implementation and page.
    const auto* before = &imp();
    device.supportFirmwareVersion (0x010000);
    EXPECT_EQ (&imp(), before);
    EXPECT_EQ (device.getPage (0), customMode);

    // Another version: a new implementation that carries the page, and with it what it holds.
    device.supportFirmwareVersion (0x010001);
    EXPECT_NE (&imp(), before);
    EXPECT_EQ (device.getPage (0), customMode);
    EXPECT_EQ (imp().getPageIfMade (1), nullptr);

    device.stopFirmwareUpdate(); // nothing runs: nothing happens
    EXPECT_EQ (imp().getBootloaderThread(), nullptr);
}

TEST_F (BelugaDeviceTest, AMissingOrEmptyFirmwareFileEndsBeforeTheBootloaderRequest)
{
    TempFolder folder;
    const auto empty = folder / "empty.bin";
    empty.create();

    // An empty file, a path with no file and a relative path must all fail the same way.
    for (const auto& path : { empty.getFullPathName(), (folder / "none.bin").getFullPathName(), juce::String ("relative.bin") })
    {
        SCOPED_TRACE (path);
        environment.sent.clear();
        Beluga::Firmware::FileLocation = {};
        // Set back on each pass, so that a failure left by the previous path cannot satisfy the
        // check below.
        device.setStatus (DEVICE_READY);
        device.updateDeviceFirmwareFromFile (path);
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATE_FAILED);
        EXPECT_TRUE (environment.sent.empty());
        EXPECT_TRUE (Beluga::Firmware::FileLocation.isEmpty());
        EXPECT_EQ (imp().getBootloaderThread(), nullptr);
    }
}
