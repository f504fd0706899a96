/*
 * Drives the Dunlin model through a DunlinDevice whose implementation talks to a
 * FakeAppEnvironment instead of the hub. Requests end up in the environment's list of sent
 * messages. Replies are queued on the device and flushed, and a valid product reply comes back as
 * a firmware report. The last tests swap the implementation by reporting another firmware version,
 * once from outside and once from within the reply's own handler, and watch through safe pointers
 * when the old page goes.
 */
#include "FakeAppEnvironment.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinDeviceImpV010000.h"
#include "dunlin/DunlinDeviceMidiHandlerV010000.h"

#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
struct DunlinFixture : public ::testing::Test
{
    // Queues and flushes in one go, so the reply has been handled by the time this returns and the
    // tests need no message loop.
    void deliver (const juce::MidiMessage& message)
    {
        device.addIncomingMidiMessage (message);
        device.flushIncomingMidi();
    }

    // Declared before the device because the implementation is given its address: members are
    // destroyed in reverse order, so the environment outlives the device.
    FakeAppEnvironment environment;
    DunlinDevice device { new DunlinDeviceImpV010000 (&environment) };
    CapturingLogger logger;
};
} // namespace

TEST_F (DunlinFixture, TheProductRequestGoesOutWithItsDescription)
{
    device.requestFirmwareInfo();

    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00, 0xF7 }));
    EXPECT_EQ (environment.sent[0].description, "Product Info Request");
}

TEST (DunlinMessages, SingleValueMessagesHaveARequestAndAWriteForm)
{
    using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;

    EXPECT_EQ (bytesOf (Handler::CreateMessage (0x72, 0x00, false)),
               (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x72, 0x00, 0xF7 }));
    // With true as the last argument the value is left out and the code is followed directly by
    // F7. The value passed is 0x55 rather than 0, so it would be easy to spot if it slipped in.
    EXPECT_EQ (bytesOf (Handler::CreateMessage (0x10, 0x55, true)),
               (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x10, 0xF7 }));
}

TEST_F (DunlinFixture, AProductReplyReportsBothPackedVersions)
{
    deliver (sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00, 1, 2, 3, 4, 5, 6 }));
    // Byte 3 is not part of the test: the maker's bytes and the model byte decide.
    deliver (sysEx ({ 0x00, 0x6A, 0x3C, 0x11, 0x48, 0x00, 0, 9, 0, 1, 0, 0 }));

    ASSERT_EQ (environment.firmwareReports.size(), 2u);
    // Each version packs three bytes, highest first: 1, 2, 3 give 0x010203 for the bootloader, and
    // 4, 5, 6 give 0x040506 for the firmware.
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x040506);
    EXPECT_EQ (environment.firmwareReports[1].bootloaderVersion, 0x000900);
    EXPECT_EQ (environment.firmwareReports[1].firmwareVersion, 0x010000);
}

TEST_F (DunlinFixture, OtherRepliesReportNothingButAreEachLogged)
{
    // An accepted reply has a body of 12 bytes: six of header and command, then six of versions.
    // The first five entries each break one condition only, so a check that was dropped would show
    // up as a firmware report.
    const juce::MidiMessage replies[] = {
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00, 1, 2, 3, 4, 5 }),       // one byte short
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00, 1, 2, 3, 4, 5, 6, 7 }), // one byte long
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x00, 1, 2, 3, 4, 5, 6 }),    // another model
        sysEx ({ 0x00, 0x6A, 0x3D, 0x7F, 0x48, 0x00, 1, 2, 3, 4, 5, 6 }),    // another maker
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x01, 1, 2, 3, 4, 5, 6 }),    // another command
        sysEx ({ 0x00, 0x6A, 0x3C }),                                        // too short to be ours
        sysEx ({}),
        juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100),
        juce::MidiMessage::controllerEvent (1, 7, 0),
    };

    for (const auto& reply : replies)
        device.addIncomingMidiMessage (reply);

    device.flushIncomingMidi();

    EXPECT_TRUE (environment.firmwareReports.empty());
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (device.getStatus(), DEVICE_INIT);

    // Must stop the test on a mismatch: the loop below runs over the logged lines and would read
    // past the end of replies if there were more of them.
    ASSERT_EQ (logger.lines.size(), (int) std::size (replies));

    for (int i = 0; i < logger.lines.size(); ++i)
        EXPECT_EQ (logger.lines[i], "DunlinDeviceImpV010000 processIncomingMidi " + replies[i].getDescription());
}

TEST_F (DunlinFixture, PageZeroIsMadeOnceAndBelongsToTheImplementation)
{
    EXPECT_EQ (device.getNumberOfPages(), 1);
    EXPECT_EQ (device.getPageName (0), "Device Status");
    // An index without a page still gets a name, while getPage gives null for it.
    EXPECT_EQ (device.getPageName (5), "NoName");
    EXPECT_EQ (device.getPage (1), nullptr);

    auto* page = device.getPage (0);
    ASSERT_NE (page, nullptr);
    // Asking again gives the same page, so callers may ask repeatedly without losing the state of
    // the one on show.
    EXPECT_EQ (device.getPage (0), page);
    EXPECT_EQ (page->getName(), "Device Status");

    EXPECT_NE (dynamic_cast<DunlinDeviceSettingsV010000*> (page), nullptr);

    device.enablePages (false);
    EXPECT_FALSE (page->isEnabled());
}

TEST_F (DunlinFixture, AFirmwareReportKeepsOrRenewsTheImplementationAndItsPage)
{
    // A SafePointer turns null when its component is deleted. Comparing plain addresses would
    // prove less, as a new page could be placed where the old one was.
    juce::Component::SafePointer<juce::Component> first (device.getPage (0));

    device.supportFirmwareVersion (0x010000);
    EXPECT_EQ (device.getPage (0), first.getComponent());

    // A version other than the current one renews the implementation even though it is not
    // supported: the new one still reports 0x010000.
    device.supportFirmwareVersion (0x010001);
    EXPECT_EQ (first.getComponent(), nullptr); // went with the old implementation
    EXPECT_NE (device.getPage (0), nullptr);
    EXPECT_EQ (device.getFirmwareVersion(), 0x010000);
    EXPECT_TRUE (device.isFirmwareVersionSupported (0x010000));
    EXPECT_FALSE (device.isFirmwareVersionSupported (0x010001));
}

TEST_F (DunlinFixture, AReplyThatRenewsTheImplementationLeavesTheHubTheNewPage)
{
    juce::Component::SafePointer<juce::Component> oldPage (device.getPage (0));
    juce::Component::SafePointer<juce::Component> shownByHub;
    bool oldPageAliveInHandler = false;

    // Acts as the hub would, while the implementation's handler is still on the call stack. The
    // old page has to be looked at here, since it is gone once deliver returns.
    environment.onFirmwareVersion = [&] (int, int firmware) {
        device.supportFirmwareVersion (firmware);
        oldPageAliveInHandler = oldPage != nullptr;
        shownByHub = device.getPage (0);
    };

    // The firmware bytes 1, 0, 1 make 0x010001, which differs from the running 0x010000 and so
    // forces the renewal.
    deliver (sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00, 1, 0, 0, 1, 0, 1 }));

    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_TRUE (oldPageAliveInHandler);   // the replying implementation is kept until its handler returns
    EXPECT_EQ (oldPage.getComponent(), nullptr); // and released after
    ASSERT_NE (shownByHub.getComponent(), nullptr);
    EXPECT_EQ (shownByHub.getComponent(), device.getPage (0));

    // The new implementation answers the next product request.
    device.requestFirmwareInfo();
    // Exactly one message: the renewal itself sent nothing, and the new implementation reaches the
    // same environment as the old one.
    EXPECT_EQ (environment.sent.size(), 1u);
}
