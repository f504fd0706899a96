/*
 * Feeds MIDI messages to a device through deliver() and checks what they change: the device
 * status, the panel's widgets, the on-screen keyboard and the messages recorded in
 * environment.sent. The steps are to set a known status, empty the record where messages are
 * counted, deliver, and compare. Where a shown value may come back as a write, settle() runs
 * before the record is looked at. The last test asks the device for its pages, values and saved
 * JSON instead.
 */
#include "DunlinFixture.h"

using namespace Solvane;

namespace
{
struct StatusCase
{
    const char* label;
    DeviceStatus before;
    juce::MidiMessage reply;
    DeviceStatus after;
};
} // namespace

class DunlinRepliesTest : public DunlinFixture
{
protected:
    void SetUp() override { page(); }
};

TEST_F (DunlinRepliesTest, RepliesMoveTheStatusAsTheThreadsExpect)
{
    // Lengths here count the message body with its five leading bytes, so { 0x10, 5 } is seven
    // bytes. Command 0x00 depends on length: twelve bytes are a product reply and leave the status
    // alone, thirteen only count as an answer. For chunk replies 0x01 and 0x02 the presence of a
    // value byte decides: { 0x02, 0x7F } acknowledges, { 0x02 } refuses.
    const StatusCase cases[] = {
        { "a parameter value answers a request", WAITING_DEVICE_ANSWER, dunlin ({ 0x10, 5 }), DEVICE_SYNCING },
        { "a stopping transfer continues on any answer", DEVICE_SYNC_STOPPING, dunlin ({ 0x21, 5 }), DEVICE_SYNCING },
        { "the command alone answers too", WAITING_DEVICE_ANSWER, dunlin ({ 0x10 }), DEVICE_SYNCING },
        { "so does any long message", WAITING_DEVICE_ANSWER, dunlin ({ 0x70, 1, 2 }), DEVICE_SYNCING },
        { "a 13-byte product command only answers", WAITING_DEVICE_ANSWER, dunlin ({ 0x00, 1, 2, 3, 4, 5, 6, 7 }), DEVICE_SYNCING },
        { "a store value is a firmware acknowledgement, not an answer", WAITING_DEVICE_ANSWER, dunlin ({ 0x72, 0 }), WAITING_DEVICE_ANSWER },
        { "bootloader status while a transfer waits", WAITING_DEVICE_ANSWER, dunlin ({ 0x74, 0 }), DEVICE_SYNCING },
        { "bootloader status while the bootloader request waits", WAITING_BOOTLOADER_ANSWER, dunlin ({ 0x74, 1 }), FIRMWARE_BOOLOADER_REQUESTED },
        { "acknowledgement of the first chunk", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, dunlin ({ 0x01, 0x55 }), FIRMWARE_UPDATING },
        { "acknowledgement of a later chunk, value not examined", FIRMWARE_UPDATING_WAIT_RESPONSE, dunlin ({ 0x02, 0x7F }), FIRMWARE_UPDATING },
        { "a refused chunk fails the upload", FIRMWARE_UPDATING_WAIT_RESPONSE, dunlin ({ 0x02 }), FIRMWARE_UPDATE_FAILED },
        { "a refused first chunk fails it too", FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE, dunlin ({ 0x01 }), FIRMWARE_UPDATE_FAILED },
        { "an acknowledgement outside an upload", DEVICE_READY, dunlin ({ 0x02, 0 }), DEVICE_READY },
        { "a product reply sets no status", WAITING_DEVICE_ANSWER, dunlin ({ 0x00, 1, 0, 0, 1, 0, 0 }), WAITING_DEVICE_ANSWER },
        { "too short to be an answer", WAITING_DEVICE_ANSWER, dunlin ({}), WAITING_DEVICE_ANSWER },
    };

    for (const auto& c : cases)
    {
        // All rows share one device, so each sets its own starting status and none depends on how
        // the row before it ended.
        device.setStatus (c.before);
        deliver (c.reply);
        EXPECT_EQ (device.getStatus(), c.after) << c.label;
    }
}

TEST_F (DunlinRepliesTest, ParameterValuesAreShownAndChangedSlidersSendThemBack)
{
    device.setStatus (WAITING_DEVICE_ANSWER);
    deliver (dunlin ({ 0x48, 2 }));
    EXPECT_EQ (panel().getCombo (E::elemRowCMidiChannel)->getText(), " Ch B");

    deliver (dunlin ({ 0x48, 4 })); // no such choice: shown as the number, kept as reported, never written
    EXPECT_EQ (panel().getCombo (E::elemRowCMidiChannel)->getText(), "Other (4)");
    EXPECT_EQ (panel().getCombo (E::elemRowCMidiChannel)->getSelectedItemIndex(), -1);
    // Void stands for nothing to write; a number could not say so, as 0 is a value of its own.
    EXPECT_TRUE (page().getWritableValue (0x48).isVoid());

    environment.sent.clear();
    device.setStatus (DEVICE_READY);
    deliver (dunlin ({ 0x46, 0 })); // below the CC number's minimum of 1: shown as 1, nothing goes back
    settle();
    EXPECT_EQ (panel().getSlider (E::elemCcNumber)->getValue(), 1.0);
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_TRUE (page().getWritableValue (0x46).isVoid());

    deliver (dunlin ({ 0x46, 1 })); // the slider shows it already: no notification, nothing sent, now held
    settle();
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (page().getWritableValue (0x46), juce::var (1));

    deliver (dunlin ({ 0x46, 9 })); // a changed value inside the range is echoed as reported
    settle();
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), bytesOf (dunlin ({ 0x46, 9 })));
    EXPECT_EQ (environment.sent[0].description, "rowc_settings_cc_numCCNum");
}

TEST_F (DunlinRepliesTest, OutputMonitorReportsShowVoltsAndTheRunningStepWithoutWritingBack)
{
    struct Case
    {
        int scale;
        int raw;
        double volts;
    };

    // Volts are raw / 0xFFFF times the full scale that the code selects: 8, 5, 2 or 1 V for 1, 2,
    // 4 and 8. Raw 0x8000 at code 1 gives 32768 / 65535 * 8 = 4.00006. Code 3 is none of the four
    // and falls back to 8 V.
    const Case cases[] = { { 1, 0xFFFF, 8.0 }, { 2, 0xFFFF, 5.0 }, { 4, 0xFFFF, 2.0 }, { 8, 0xFFFF, 1.0 },
                           { 1, 0x8000, 4.00006 }, { 3, 0xFFFF, 8.0 } };

    for (int step = 0; step < (int) std::size (cases); ++step)
    {
        const auto& c = cases[step];
        // Three groups of scale, high byte and low byte, then the step. Only the first output
        // varies; the second stays at half of 8 V and the third at the full 1 V, so mixed-up
        // groups would show.
        unsigned char data[10] = { (unsigned char) c.scale, (unsigned char) (c.raw >> 8), (unsigned char) c.raw,
                                   1, 0x80, 0x00, 8, 0xFF, 0xFF, (unsigned char) step };
        unsigned char packed[16] = {};
        // SysEx data bytes must keep bit 7 clear, so 0xFF cannot travel as it is. Packing adds one
        // byte for each started group of seven: ten bytes become 12, and with the six in front the
        // body is 18.
        const int n = Knobwerk::DunlinDeviceMidiHandlerV010000::data_to_sysex (data, packed, 10);

        std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x41 };
        body.insert (body.end(), packed, packed + n);
        ASSERT_EQ (body.size(), 18u);

        environment.sent.clear();
        deliver (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size()));

        EXPECT_NEAR (panel().getSlider (E::elemVoltageOutA)->getValue(), c.volts, 0.001);
        EXPECT_NEAR (panel().getSlider (E::elemVoltageOutB)->getValue(), 4.00006, 0.001);
        EXPECT_NEAR (panel().getSlider (E::elemVoltageOutC)->getValue(), 1.0, 0.001);
        EXPECT_EQ (panel().currentStep, step);
        EXPECT_TRUE (environment.sent.empty()) << "voltage bars display, they never write";
    }
}

TEST_F (DunlinRepliesTest, KeybedReportsPlayTheOnScreenKeyboard)
{
    auto& keys = panel().keyboardState;

    // The byte after 0x44 is a MIDI status without its top bit: 0x90 becomes 0x10 and 0x80 becomes
    // 0x00. Its low four bits count channels from 0 while the keyboard state counts from 1, so
    // 0x13 plays on channel 4.
    deliver (dunlin ({ 0x44, 0x10, 60 })); // note on, channel 1
    EXPECT_TRUE (keys.isNoteOn (1, 60));

    deliver (dunlin ({ 0x44, 0x13, 64 })); // channel 4
    EXPECT_TRUE (keys.isNoteOn (4, 64));

    deliver (dunlin ({ 0x44, 0x00, 60 })); // note off
    EXPECT_FALSE (keys.isNoteOn (1, 60));

    deliver (dunlin ({ 0x44, 0x70, 61 })); // no note status: ignored
    EXPECT_FALSE (keys.isNoteOnForChannels (0xffff, 61));

    deliver (dunlin ({ 0x44, 7 })); // seven bytes: a parameter value, which the page does not show
    // Note 64 is still down from the second report; neither the note off on channel 1 nor this
    // value released it.
    EXPECT_TRUE (keys.isNoteOn (4, 64));
}

TEST_F (DunlinRepliesTest, BadInputChangesNothingAndSendsNothing)
{
    // Distinct values everywhere, so any change shows.
    device.setStatus (DEVICE_READY);
    // Command 0x10 gets 16 * 3 % 100 + 1 = 49. Results stay within 1 to 100, so the CC number,
    // whose minimum is 1, can show its value unchanged too.
    for (auto& p : DunlinParameterTableV010000::parameters())
        if (p.isSlider() && ! p.isDisplayOnly())
            deliver (dunlin ({ p.command, (p.command * 3) % 100 + 1 }));
    deliver (dunlin ({ 0x48, 3 }));
    panel().currentStep = 3;

    const auto before = pageMidiValues();
    environment.sent.clear();

    std::vector<juce::MidiMessage> bad {
        dunlin ({ 0x10, 5, 6 }),                        // a value with a byte too many
        dunlin ({ 0x10, 0x85 }),                        // a value byte with bit 7 set
        dunlin ({ 0x30 }),                              // the request form coming back
        dunlin ({ 0x5F, 9 }),                           // no such parameter
        dunlin ({ 0x68, 9 }),                           // an unknown command of value length
        dunlin ({ 0x44, 0x10 }),                        // a keybed report without its note ... of value length
        dunlin ({ 0x41, 0x00, 0x01 }),                  // a monitor report far too short
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x10, 9 }), // another model
        sysEx ({ 0x00, 0x6A, 0x3D, 0x7F, 0x48, 0x10, 9 }), // another maker
        sysEx ({ 0x00, 0x6A, 0x3C, 0x7F }),
        sysEx ({}),
        juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100),
        juce::MidiMessage::pitchWheel (1, 0),
    };

    // A monitor report longer than the buffer it is unpacked into.
    std::vector<int> longReport { 0x41 };
    for (int i = 0; i < 250; ++i)
        longReport.push_back (0x7F);
    std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x7F, 0x48 };
    for (auto b : longReport)
        body.push_back ((juce::uint8) b);
    bad.push_back (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size()));

    // One byte longer than fits: 37 packed bytes unpack to 32... and 38 to 33.
    std::vector<juce::uint8> justTooLong { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x41 };
    // Six bytes come before the packed data. Of its 38, four full groups of eight give 28 and the
    // remaining six give 5, which makes 33.
    justTooLong.resize (6 + 38, 0x11);
    bad.push_back (juce::MidiMessage::createSysExMessage (justTooLong.data(), (int) justTooLong.size()));

    // The checks follow the whole list, so a failure says that some message had an effect, not
    // which one.
    for (const auto& message : bad)
        deliver (message);

    EXPECT_EQ (pageMidiValues(), before);
    EXPECT_EQ (panel().currentStep, 3);
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_TRUE (environment.firmwareReports.empty());
}

TEST_F (DunlinRepliesTest, AnswersTheDeviceOperationsOfItsOnePage)
{
    EXPECT_EQ (device.getNumberOfPages(), 1);
    EXPECT_EQ (device.getPage (1), nullptr);
    EXPECT_EQ (device.getPageName (5), "NoName");
    EXPECT_TRUE (device.getGuiElementVal (1, 0x10, false).isVoid());
    EXPECT_TRUE (device.getGuiElementVal (0, 0x46, false).isVoid()) << "a default not known is never written";
    // Marks the values as known: the query that gave void just above now gives 64.
    device.getValuesOrigin().allSet();
    EXPECT_EQ ((int) device.getGuiElementVal (0, 0x46, false), 64);
    EXPECT_EQ (bytesOf (device.getDeviceStorePrmCmd()), bytesOf (dunlin ({ 0x72, 0 })));

    juce::String json;
    device.save (json, nullptr);
    const auto parsed = juce::JSON::parse (json);
    EXPECT_EQ (parsed["model"].toString(), "Dunlin");
    EXPECT_TRUE (json.trimStart().startsWith ("{")) << json;
    // Key order is checked in the text itself, since the parsed lookups only tell that both keys
    // exist.
    EXPECT_LT (json.indexOf ("\"model\""), json.indexOf ("\"MidiControllerSettings\""));
    auto* settings = parsed["MidiControllerSettings"].getDynamicObject();
    ASSERT_NE (settings, nullptr);
    // One key for each slider and combo box; the on-screen keyboard has none.
    EXPECT_EQ (settings->getProperties().size(), 34);
    EXPECT_EQ ((int) settings->getProperty ("dunlin-0046"), 64);
}
