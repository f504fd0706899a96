/*
 * Hands single messages to a device object with no simulator behind it and checks what each one
 * leaves behind: the status, the values on the page, the on-screen keys, the firmware reports and
 * the messages sent in return. One table of status changes runs for both models, each under its
 * own header, because those rules do not depend on the model. The tests after it cover what
 * differs: the Petrel takes keybed and monitor reports, while the Gannet takes neither. State
 * carries over between deliveries within a test, so a test sets the status, clears the sent list
 * or takes a snapshot before the step it judges.
 */
#include "CompactFixture.h"

using namespace Solvane;

namespace
{
// One row puts the device in a status by force, delivers one reply and names the status that must
// follow. In the first row, a waiting device that gets 0x10 with value 5 must be syncing
// afterwards.
struct StatusCase
{
    const char* label;
    DeviceStatus before;
    // The list does not own its elements. The arrays behind it live as long as the table because
    // each row is brace-initialised in place at namespace scope; assigning a braced list to this
    // member later would leave it pointing at dead storage.
    std::initializer_list<int> reply; // command and payload
    DeviceStatus after;
};

// What every compact model does with the status, by reply; the header is the model's.
const StatusCase sharedStatusCases[] = {
    { "a parameter value answers a request", WAITING_DEVICE_ANSWER, { 0x10, 5 }, DEVICE_SYNCING },
    { "a stopping transfer continues on any answer", DEVICE_SYNC_STOPPING, { 0x11, 5 }, DEVICE_SYNCING },
    { "the command alone answers too", WAITING_DEVICE_ANSWER, { 0x10 }, DEVICE_SYNCING },
    { "so does any long message", WAITING_DEVICE_ANSWER, { 0x70, 1, 2 }, DEVICE_SYNCING },
    { "a store value acknowledges firmware, it answers nothing", WAITING_DEVICE_ANSWER, { 0x72, 0 }, WAITING_DEVICE_ANSWER },
    { "store value while syncing", DEVICE_SYNCING, { 0x72, 0 }, DEVICE_SYNCING },
    { "store value acknowledges a block", FIRMWARE_UPDATING_WAIT_RESPONSE, { 0x72, 0 }, FIRMWARE_UPDATING },
    { "bootloader status while a transfer waits", WAITING_DEVICE_ANSWER, { 0x74, 0 }, DEVICE_SYNCING },
    { "bootloader status while the bootloader request waits", WAITING_BOOTLOADER_ANSWER, { 0x74, 1 }, FIRMWARE_BOOLOADER_REQUESTED },
    { "acknowledgement of the first block", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, { 0x01, 0x55 }, FIRMWARE_UPDATING },
    { "a refused block fails the upload", FIRMWARE_UPDATING_WAIT_RESPONSE, { 0x02 }, FIRMWARE_UPDATE_FAILED },
    { "a refused first block fails it too", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, { 0x01 }, FIRMWARE_UPDATE_FAILED },
    { "an acknowledgement outside an upload", DEVICE_READY, { 0x02, 0 }, DEVICE_READY },
    { "a product reply sets no status", WAITING_DEVICE_ANSWER, { 0x00, 1, 0, 0, 1, 0, 0 }, WAITING_DEVICE_ANSWER },
    { "a product command of another length only answers", WAITING_DEVICE_ANSWER, { 0x00, 1, 0, 0, 1, 0, 0, 0 }, DEVICE_SYNCING },
    { "too short to be an answer", WAITING_DEVICE_ANSWER, {}, WAITING_DEVICE_ANSWER },
};
} // namespace

class PetrelRepliesTest : public PetrelFixture
{
protected:
    // Called for its effect alone, so that the page has been asked for before any message is
    // delivered.
    void SetUp() override { page(); }
};

TEST_F (PetrelRepliesTest, RepliesMoveTheStatusAsTheThreadsExpect)
{
    // The same device serves every row, and setting the status first makes each row independent of
    // the one before it.
    for (const auto& c : sharedStatusCases)
    {
        device.setStatus (c.before);
        deliver (onHeader (petrelHeader, c.reply));
        // An expectation rather than an assertion, so one wrong row does not hide those after it;
        // the label tells which row it was.
        EXPECT_EQ (device.getStatus(), c.after) << c.label;
    }
}

TEST_F (PetrelRepliesTest, AProductReplyReportsBothVersionsWhateverItsThirdByte)
{
    deliver (petrel ({ 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00 }));
    // This carries 0x00 where the usual header has 0x7F, and it must still count. The versions
    // follow the command with one byte per part, bootloader first: 2, 3, 4 becomes 0x020304 and 5,
    // 6, 7 becomes 0x050607.
    deliver (sysEx ({ 0x00, 0x6A, 0x3C, 0x00, 0x47, 0x00, 2, 3, 4, 5, 6, 7 }));
    deliver (sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00, 9, 9, 9, 9, 9, 9 })); // a Dunlin's

    // Three messages but two reports, since the model byte 0x48 is not the Petrel's. The assertion
    // stops the test before the list is indexed beyond its end.
    ASSERT_EQ (environment.firmwareReports.size(), 2u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010000);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x010000);
    EXPECT_EQ (environment.firmwareReports[1].bootloaderVersion, 0x020304);
    EXPECT_EQ (environment.firmwareReports[1].firmwareVersion, 0x050607);

    // The same version keeps the implementation and its page; another one replaces both.
    auto* before = &page();
    device.supportFirmwareVersion (0x010000);
    EXPECT_EQ (&page(), before);
    // The new page is checked only for being there: its address proves nothing, as an allocator
    // may reuse the place of the old one. The device goes on reporting 0x010000 although 0x010001
    // was asked for.
    device.supportFirmwareVersion (0x010001);
    EXPECT_NE (device.getPage (0), nullptr);
    EXPECT_EQ (device.getFirmwareVersion(), 0x010000);
}

TEST_F (PetrelRepliesTest, KeybedReportsPlayTheOnScreenKeyboard)
{
    auto& keys = panel().keyboardState;

    // The byte after the command is a MIDI status without its top bit, which SysEx data cannot
    // carry. 0x10 stands for 0x90, note on for the first channel, and JUCE counts channels from 1.
    // Likewise 0x12 is note on for channel 3, and 0x00 is note off for channel 1.
    deliver (petrel ({ 0x20, 0x10, 0x3C }));
    EXPECT_TRUE (keys.isNoteOn (1, 60));

    deliver (petrel ({ 0x20, 0x12, 0x40 }));
    EXPECT_TRUE (keys.isNoteOn (3, 64));

    deliver (petrel ({ 0x20, 0x00, 0x3C }));
    EXPECT_FALSE (keys.isNoteOn (1, 60));

    deliver (petrel ({ 0x20, 0x60, 0x3D })); // no note status
    // The mask 0xffff covers all sixteen channels, so the note may not have landed on another one
    // either.
    EXPECT_FALSE (keys.isNoteOnForChannels (0xffff, 0x3D));

    // 0x20 is a parameter's command as well as the keybed's, and the length alone tells the two
    // apart: one byte after it is a value, two are a note.
    deliver (petrel ({ 0x20, 7 })); // seven bytes: a parameter value, which changes no key
    EXPECT_TRUE (keys.isNoteOn (3, 64));
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (PetrelRepliesTest, OutputMonitorReportsShowVoltsAndNeverWriteBack)
{
    struct Case
    {
        std::vector<unsigned char> data;
        // Expected volts in the order of the report: three levels of two bytes, high byte first,
        // then one level of a single byte.
        double qa, qb, uqa, uqb;
    };

    // Full scale is 10 volts for both widths. 0x8000 of 0xFFFF gives 5.0, while the single byte
    // 0x7F gives 127 / 255 * 10 = 4.98. In the last row 0x1999 is 6553, which gives 1.0, and 0x33
    // is 51, which gives 2.0.
    const Case cases[] = {
        { { 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x7F }, 10.0, 0.0, 5.0, 4.98 },
        { { 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF }, 0.0, 10.0, 0.0, 10.0 },
        { { 0x19, 0x99, 0x33, 0x33, 0x4C, 0xCC, 0x33 }, 1.0, 2.0, 3.0, 2.0 },
    };

    for (const auto& c : cases)
    {
        // Levels use all eight bits and SysEx data only seven, so the report has to be packed
        // before it is sent. The packed form is longer than the data, hence the larger buffer and
        // the use of the returned length.
        unsigned char packed[16] = {};
        const int n = Knobwerk::CompactMidiHandler::data_to_sysex (c.data.data(), packed, (unsigned short) c.data.size());
        std::vector<juce::uint8> body (petrelHeader.begin(), petrelHeader.end());
        body.push_back (0x21);
        body.insert (body.end(), packed, packed + n);

        environment.sent.clear();
        deliver (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size()));

        // The tolerance absorbs the rounding of the table: 0x4CCC is 2.9999 volts, not exactly 3.
        EXPECT_NEAR (panel().getSlider (E::elemQuantizedOutA)->getValue(), c.qa, 0.01);
        EXPECT_NEAR (panel().getSlider (E::elemQuantizedOutB)->getValue(), c.qb, 0.01);
        EXPECT_NEAR (panel().getSlider (E::elemSequencerOutA)->getValue(), c.uqa, 0.01);
        EXPECT_NEAR (panel().getSlider (E::elemSequencerOutB)->getValue(), c.uqb, 0.01);
        EXPECT_TRUE (environment.sent.empty()) << "output bars display, they never write";
    }
}

TEST_F (PetrelRepliesTest, BadInputChangesNothingAndSendsNothing)
{
    // Starting from ready matters: a waiting device would take some of these messages as answers
    // and move on to syncing.
    device.setStatus (DEVICE_READY);
    // Gives the commands 0x10 to 0x1F values from 3 to 108, all different and within seven bits. A
    // bad message that got through would then show: the first one would turn the 3 at 0x10 into 5
    // or 6.
    for (int step = 0; step < 16; ++step)
        deliver (petrel ({ 0x10 + step, step * 7 + 3 }));
    deliver (petrel ({ 0x22, 4 }));

    const auto before = pageMidiValues();
    environment.sent.clear();

    std::vector<juce::MidiMessage> bad {
        petrel ({ 0x10, 5, 6 }),                               // a value with a byte too many
        petrel ({ 0x10, 0x85 }),                               // a value byte with bit 7 set
        petrel ({ 0x1F }),                                     // the request form coming back
        petrel ({ 0x25, 9 }),                                  // no such parameter
        petrel ({ 0x68, 9 }),                                  // an unknown command of value length
        petrel ({ 0x21, 0x00, 0x01 }),                         // a monitor report far too short
        petrel ({ 0x21, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05 }), // one byte short of its seven levels
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x10, 9 }),     // another model
        sysEx ({ 0x00, 0x6A, 0x3D, 0x7F, 0x47, 0x10, 9 }),     // another maker
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F }),
        sysEx ({}),
        juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100),
        juce::MidiMessage::controllerEvent (1, 7, 100),
    };

    // A monitor report far longer than the buffer it is unpacked into.
    std::vector<juce::uint8> longReport (petrelHeader.begin(), petrelHeader.end());
    longReport.push_back (0x21);
    // 0x7F is the largest byte allowed inside a SysEx message, so only the length of this report
    // is wrong, not its bytes.
    longReport.resize (longReport.size() + 250, 0x7F);
    bad.push_back (juce::MidiMessage::createSysExMessage (longReport.data(), (int) longReport.size()));

    for (const auto& message : bad)
        deliver (message);

    // Compared once after the whole list, so each message also meets whatever state the ones
    // before it left.
    EXPECT_EQ (pageMidiValues(), before);
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_TRUE (environment.firmwareReports.empty());
}

TEST_F (PetrelRepliesTest, AnswersTheDeviceOperationsOfItsOnePage)
{
    EXPECT_EQ (device.getNumberOfPages(), 1);
    EXPECT_EQ (device.getPageName (0), "Device Status");
    EXPECT_EQ (device.getPageName (1), "NoName");
    // Page 0 is the only one. An index past it gets a placeholder name, a null page and a void
    // value, so callers must check before using the result.
    EXPECT_EQ (device.getPage (1), nullptr);
    EXPECT_TRUE (device.getGuiElementVal (1, 0x10, false).isVoid());
    EXPECT_EQ ((int) device.getGuiElementVal (0, 0x20, false), 0);
    EXPECT_EQ (bytesOf (device.getDeviceStorePrmCmd()), wireOn (petrelHeader, { 0x72, 0 }));

    device.requestFirmwareInfo();
    ASSERT_EQ (environment.sent.size(), 1u);
    // The request is the bare command 0x00; the product reply uses the same command followed by
    // the six version bytes.
    EXPECT_EQ (bytesOf (environment.sent[0].message), wireOn (petrelHeader, { 0x00 }));
    EXPECT_EQ (environment.sent[0].description, "Product Info Request");

    juce::String json;
    device.save (json, nullptr);
    const auto parsed = juce::JSON::parse (json);
    EXPECT_EQ (parsed["model"].toString(), "Petrel");
    auto* settings = parsed["MidiControllerSettings"].getDynamicObject();
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getProperties().size(), 20);
    EXPECT_TRUE (settings->hasProperty ("petrel-0016"));
    EXPECT_TRUE (settings->hasProperty ("petrel-0024"));
}

//==============================================================================
class GannetRepliesTest : public GannetFixture
{
protected:
    void SetUp() override { page(); }
};

TEST_F (GannetRepliesTest, RepliesMoveTheStatusAsTheThreadsExpect)
{
    // The rows hold no header, so the same table runs here under the Gannet's.
    for (const auto& c : sharedStatusCases)
    {
        device.setStatus (c.before);
        deliver (onHeader (gannetHeader, c.reply));
        EXPECT_EQ (device.getStatus(), c.after) << c.label;
    }
}

TEST_F (GannetRepliesTest, ValuesAreShownWithoutBeingWrittenBack)
{
    device.setStatus (WAITING_DEVICE_ANSWER);
    deliver (gannet ({ 0x1D, 0x40 }));
    EXPECT_EQ (panel().getSlider (E::elemRightEncoder1)->getValue(), 64.0);
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);

    deliver (gannet ({ 0x1A, 5 }));
    // 0x1A shows on the third left encoder, which puts the first at 0x18: commands and elements
    // both run upward without a gap.
    EXPECT_EQ (panel().getSlider (E::elemLeftEncoder1 + 2)->getValue(), 5.0);
    EXPECT_TRUE (environment.sent.empty()) << "the controller holds these values already";
}

TEST_F (GannetRepliesTest, TheGannetSendsNoReportsAndHearsNoOtherModel)
{
    // Gives each of the 27 controls its own value, 21 to 47, so that any change shows. Listeners
    // are not notified, as their writes would land in the sent list.
    for (int element = 1; element <= 27; ++element)
        panel().getSlider (element)->setValue (element + 20, juce::dontSendNotification);
    const auto before = pageMidiValues();

    struct Case
    {
        const char* label;
        juce::MidiMessage message;
        DeviceStatus after;
    };

    // Two outcomes are told apart. A message under the Gannet's header counts as an answer even
    // when its content is of no use, so waiting turns into syncing; a message under another
    // model's header leaves the device waiting. 0x0F and 0x2B lie just outside the controls, which
    // run from 0x10 to 0x2A.
    const Case cases[] = {
        { "a packed message of a Petrel's report command", gannet ({ 0x21, 0x7F, 1, 2, 3, 4, 5, 6, 7, 0, 1 }), DEVICE_SYNCING },
        { "a keybed note of a Petrel's", gannet ({ 0x20, 0x10, 0x3C }), DEVICE_SYNCING },
        { "a Petrel's value", sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x10, 9 }), WAITING_DEVICE_ANSWER },
        { "a Petrel's product reply", sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x00, 1, 0, 0, 1, 0, 0 }), WAITING_DEVICE_ANSWER },
        { "a value byte with bit 7 set", gannet ({ 0x10, 0x85 }), DEVICE_SYNCING },
        { "no such control", gannet ({ 0x2B, 9 }), DEVICE_SYNCING },
        { "below the controls", gannet ({ 0x0F, 9 }), DEVICE_SYNCING },
    };

    for (const auto& c : cases)
    {
        // Needed for every case, since an accepted answer has already moved the device on to
        // syncing.
        device.setStatus (WAITING_DEVICE_ANSWER);
        deliver (c.message);
        EXPECT_EQ (device.getStatus(), c.after) << c.label;
    }

    EXPECT_EQ (pageMidiValues(), before);
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_TRUE (environment.firmwareReports.empty());
}

TEST_F (GannetRepliesTest, AnswersTheDeviceOperationsOfItsOnePage)
{
    EXPECT_EQ (device.getPageName (0), "Device Settings");
    EXPECT_EQ (device.getPage (1), nullptr);
    EXPECT_EQ (bytesOf (device.getDeviceStorePrmCmd()), wireOn (gannetHeader, { 0x72, 0 }));

    device.requestFirmwareInfo();
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), wireOn (gannetHeader, { 0x00 }));

    juce::String json;
    device.save (json, nullptr);
    const auto parsed = juce::JSON::parse (json);
    EXPECT_EQ (parsed["model"].toString(), "Gannet");
    auto* settings = parsed["MidiControllerSettings"].getDynamicObject();
    ASSERT_NE (settings, nullptr);
    // One entry for each control: 27 is also the count of numbers from 0010 to 0036, the two keys
    // checked below.
    EXPECT_EQ (settings->getProperties().size(), 27);
    EXPECT_TRUE (settings->hasProperty ("gannet-0010"));
    EXPECT_TRUE (settings->hasProperty ("gannet-0036"));
}
