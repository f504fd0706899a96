/*
 * Feeds controller replies to a Wren device on a recording environment and checks what the
 * settings page shows, what goes back out and how the device's status moves. A reply handed to
 * deliver is queued, flushed and followed by the posted notifications, so the widgets can be read
 * straight after. SetUp has already made the page, filled it with defaults and cleared the record
 * of sends, so environment.sent starts empty in each test. The last test covers the device's fixed
 * answers: names, pages, supported versions and what its descriptor makes.
 */
#include "WrenFixture.h"
#include "wren/WrenBootloaderDevice.h"
#include "wren/WrenDescriptor.h"
#include "wren/WrenDeviceFWUpdatePageV010000.h"

using namespace Solvane;

class WrenReplies : public WrenFixture
{
};

// What each reply shows, as a table: the command's body, the widget and what it shows after.
TEST_F (WrenReplies, SettingsRepliesShowTheirValues)
{
    struct Case
    {
        // Refers to an array that lives as long as the table below, so a Case must not be copied
        // to somewhere that outlives it.
        std::initializer_list<int> body;
        int element;
        const char* shown;
    };

    // The rows share one page and run in order: the row that leaves the hold switch at "Both" has
    // to come before the one that sets "Hold Keys". Channels count from 0 on the wire, so 0x0F
    // shows as 16. The same byte can read differently by command: 0x41 is "User" for the input
    // channel but "All" for the transposition input.
    const Case cases[] = {
        { { 0x07, 0x41 }, E::Settings_InChannel, "User" },
        { { 0x07, 0x0F }, E::Settings_InChannel, "16" },
        { { 0x16, 0x0F }, E::Settings_OutChannel, "16" },
        { { 0x16, 0x00 }, E::Settings_OutChannel, "1" },
        { { 0x21, 0x7E }, E::Transposition_InputChannel, "None" },
        { { 0x21, 0x41 }, E::Transposition_InputChannel, "All" },
        { { 0x2B, 0x3C }, E::Transposition_CenterPitch, "C3" },
        { { 0x4C, 0x7F }, E::Pitch_ZeroVMidiNote, "G8" },
        { { 0x0F, 0x00 }, E::HoldSwitch_Function, "Both" }, // 0 is none of its values: unchanged
        { { 0x0F, 0x01 }, E::HoldSwitch_Function, "Hold Keys" },
        { { 0x4F, 0x05 }, E::Mod_MaxVoltage, "5 V" },
        { { 0x4F, 0x04 }, E::Mod_MaxVoltage, "5 V" },
        { { 0x26, 0x01 }, E::Transposition_Latch, "OFF" },
        { { 0x7B, 0x01 }, E::sequence_presetsaving, "On" },
        { { 0x7E, 0x01 }, E::program_KnobRespMode, "Pass-Thru" },
    };

    for (const auto& c : cases)
    {
        deliver (wren (c.body));
        EXPECT_EQ (comboText (c.element), c.shown) << std::hex << *c.body.begin();
    }

    // The reported 5 is shown as 20, the end of this slider's range; the 0x2A after it is in range
    // and shows as 42.
    deliver (wren ({ 0x57, 0x05 }));
    EXPECT_EQ (panel().getSlider (E::LED_Slider)->getValue(), 20.0) << "the slider keeps its range";
    deliver (wren ({ 0x33, 0x2A }));
    EXPECT_EQ (panel().getSlider (E::Effect_ReleaseSlider)->getValue(), 42.0);

    // Byte 3 is not looked at; a body of four or five bytes is nothing.
    const juce::uint8 otherByte3[] = { 0x00, 0x6A, 0x3C, 0x12, 0x40, 0x16, 0x05 };
    // With 0x12 where the header otherwise has 0x7F, the 05 still arrives and shows as channel 6.
    deliver (juce::MidiMessage::createSysExMessage (otherByte3, 7));
    EXPECT_EQ (comboText (E::Settings_OutChannel), "6");

    const juce::uint8 shortBody[] = { 0x00, 0x6A, 0x3C, 0x7F };
    deliver (juce::MidiMessage::createSysExMessage (shortBody, 4));
    // The note is followed through the log, where number 60 reads as C3 and the velocity and
    // channel appear in plain decimal.
    deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_TRUE (log.lines.contains ("WrenDeviceImpV010000 processIncomingMidi Note on C3 Velocity 100 Channel 1"));
}

// A value outside a slider's range is shown at the slider's end and never written back changed: no echo, nothing for a
// load to write, and a save keeps it as reported; a value inside the range is echoed exactly as read.
TEST_F (WrenReplies, AValueOutsideASlidersRangeIsKeptAsReported)
{
    environment.sent.clear();
    deliver (wren ({ 0x50, 0x00 })); // the pitch range takes 1 to 24
    // deliver has already settled once. This second round runs whatever the first one posted, so a
    // late echo would be seen by the check on the sends below.
    settle();
    EXPECT_EQ (panel().getSlider (E::Pitch_Range)->getValue(), 1.0);
    EXPECT_TRUE (environment.sent.empty()) << "no 50 01 goes back";
    // Void means there is nothing to write for this command; after an in-range report the same
    // call gives the number.
    EXPECT_TRUE (page().getValueToWrite (0x50).isVoid());

    juce::ValueTree saved ("root");
    // The save holds the reported 0, not the 1 on show. WREN-0044 is the key the pitch range is
    // saved under.
    page().getGuiElementValues (saved, false);
    EXPECT_EQ (saved["WREN-0044"], juce::var (0));

    // Loaded again, the value is left out: the slider keeps what it shows and nothing is written for it.
    juce::ValueTree file ("root");
    // 30 lies above the range's end of 24, so this covers the other side from the reported 0.
    file.setProperty ("WREN-0044", 30, nullptr);
    page().setGuiElementValues (file, juce::sendNotification);
    settle();
    EXPECT_EQ (panel().getSlider (E::Pitch_Range)->getValue(), 1.0);
    EXPECT_TRUE (page().getValueToWrite (0x50).isVoid());
    EXPECT_TRUE (environment.sent.empty());

    deliver (wren ({ 0x50, 0x05 }));
    settle();
    // 5 is in range and moves the slider from 1, so exactly one message goes back, carrying the
    // value as it was read.
    ASSERT_EQ (environment.sent.size(), 1u);
    const auto& echo = environment.sent[0].message;
    EXPECT_EQ (std::vector<int> (echo.getRawData(), echo.getRawData() + echo.getRawDataSize()),
               (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x50, 0x05, 0xF7 }));
    EXPECT_EQ (page().getValueToWrite (0x50), juce::var (5));
}

TEST_F (WrenReplies, KnobRepliesFillTheSlotsAndShowTheBankOnShow)
{
    // The payload is slot, then value. getKnobSlot takes the slot and then a field: 1 is the
    // channel that 5A sets, 2 the low end of the range that 5B sets.
    deliver (wren ({ 0x5A, 0x01, 0x05 }));
    EXPECT_EQ (page().getKnobSlot (1, 1), 5);
    EXPECT_EQ (comboText (E::Program_Knob2Channel), "5");
    EXPECT_TRUE (environment.sent.empty()) << "shown without callbacks";

    // Slot 5 is knob 2 of the second bank of four (4 + 1). Knob 2 still shows the first bank, so
    // its combo keeps slot 1's value.
    deliver (wren ({ 0x5A, 0x05, 0x07 }));
    EXPECT_EQ (page().getKnobSlot (5, 1), 7);
    EXPECT_EQ (comboText (E::Program_Knob2Channel), "5") << "slot 5 is only stored";

    deliver (wren ({ 0x5A, 0x00, 0x41 }));
    EXPECT_EQ (comboText (E::Program_Knob1Channel), "User") << "65 is User";

    // The slots run from 0 to 7. Going through all eight shows that an address out of range is
    // neither wrapped nor clamped onto a real slot.
    deliver (wren ({ 0x5B, 0x09, 0x10 }));
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (page().getKnobSlot (slot, 2), 0) << "slot 9 is no slot";

    // Knob 2 switched to Shifted shows slot 5 and sends nothing.
    choose (E::Program_Knob2Mode, "Shifted");
    // The 7 stored above while slot 1 was on show appears now. The upper range end was never
    // reported for slot 5, hence its default of 127.
    EXPECT_EQ (comboText (E::Program_Knob2Channel), "7");
    EXPECT_EQ (panel().getSlider (E::Program_Knob2RangeHigh)->getValue(), 127.0) << "an unreported slot shows the defaults";
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (WrenReplies, ProductReplyReportsTheApplicationVersionAsTheFirmwareVersion)
{
    // After the command come three bytes of application version and three of bootloader version,
    // each packed into one number: 01 02 03 becomes 0x010203.
    deliver (wren ({ 0x00, 0x01, 0x00, 0x00, 0x01, 0x02, 0x03 }));

    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x010000);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
}

TEST_F (WrenReplies, RepliesMoveAWaitingStatusOnAndAcknowledgeFirmware)
{
    // A reply that stores nothing, as slot 9 does not exist, still counts as the answer the device
    // was waiting for. Otherwise a single bad address would leave the status waiting.
    device.setStatus (WAITING_DEVICE_ANSWER);
    deliver (wren ({ 0x5B, 0x09, 0x10 }));
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);

    device.setStatus (WAITING_DEVICE_ANSWER);
    deliver (wren ({ 0x16, 0x05 }));
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);
    EXPECT_EQ (comboText (E::Settings_OutChannel), "6");

    // Only a block answer (01, 02, 03) acknowledges a block; another 7-byte reply is none.
    for (int command : { 0x01, 0x02, 0x03 })
    {
        // Set again for each command, because an accepted answer moves the status on to
        // FIRMWARE_UPDATING.
        device.setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
        deliver (wren ({ command, 0x00 }));
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING) << command;
    }

    for (int command : { 0x05, 0x6E, 0x75, 0x79 })
    {
        // These bodies have the same length as a block answer, so it is the command byte that has
        // to decide.
        device.setStatus (FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE);
        deliver (wren ({ command, 0x00 }));
        EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE) << command;
    }
}

TEST_F (WrenReplies, RepliesBeforeThePageExistsAreDropped)
{
    // A device of its own is needed, as SetUp has already made the fixture's page. No getPage call
    // is made here: both replies find no page and must not create one, yet they still move the
    // waiting status on.
    FakeAppEnvironment otherEnvironment;
    WrenDevice fresh (new WrenDeviceImpV010000 (&otherEnvironment));
    fresh.setStatus (WAITING_DEVICE_ANSWER);

    fresh.addIncomingMidiMessage (wren ({ 0x16, 0x05 }));
    fresh.addIncomingMidiMessage (wren ({ 0x5A, 0x01, 0x05 }));
    fresh.flushIncomingMidi();

    auto& freshImp = dynamic_cast<WrenDeviceImpV010000&> (*fresh.getImplementation());
    EXPECT_EQ (freshImp.getSettingsPageIfMade(), nullptr);
    EXPECT_EQ (fresh.getStatus(), DEVICE_SYNCING);
}

//==============================================================================
TEST_F (WrenReplies, DeviceOperations)
{
    EXPECT_EQ (device.getName(), "WREN");
    EXPECT_EQ (device.getFamilyName(), "WREN");
    EXPECT_EQ (device.getMidiInPortPrefix(), "WREN");
    EXPECT_EQ (device.getMidiOutPID(), "pid_1293");
    EXPECT_EQ (device.getFileExt(), ".hex");
    EXPECT_EQ (device.getFWExts(), juce::StringArray (".syx"));
    EXPECT_EQ (device.getNumberOfPages(), 3);

    const std::pair<int, const char*> names[] = { { 0, "Device Settings" }, { 1, "Sequencer" }, { 2, "Firmware Update" },
                                                   { 3, "NoName" }, { -1, "NoName" } };
    for (auto& [index, name] : names)
        EXPECT_EQ (device.getPageName (index), name) << index;

    EXPECT_TRUE (log.lines.contains ("Creating WrenDeviceImpV010000 Page idx = -1"));
    EXPECT_EQ (device.getPage (3), nullptr);
    EXPECT_EQ (device.getPage (1), device.getPage (1)) << "pages are made once";
    EXPECT_NE (dynamic_cast<WrenDeviceSeqV010000*> (device.getPage (1)), nullptr);
    EXPECT_NE (dynamic_cast<WrenDeviceFWUpdatePageV010000*> (device.getPage (2)), nullptr);

    EXPECT_EQ (bytesOf (device.getDeviceStorePrmCmd()), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x72, 0x00, 0xF7 }));

    juce::ValueTree slots ("slots");
    device.getDeviceSlotNames (slots);
    EXPECT_EQ (slots.getProperty ("slot-0").toString(), "Working Project");
    EXPECT_EQ ((int) slots.getProperty ("slots"), 1);

    // Support is for the exact version: 0x010100 is refused though its major number is the same.
    EXPECT_TRUE (device.isFirmwareVersionSupported (0x010000));
    EXPECT_FALSE (device.isFirmwareVersionSupported (0x010100));
    EXPECT_EQ (device.getFirmwareVersion(), 0x010000);

    // 1.0.0 keeps the implementation and its pages; any other version gets a fresh one, each time.
    auto* settings = device.getPage (0);
    device.supportFirmwareVersion (0x010000);
    EXPECT_EQ (device.getPage (0), settings);

    auto* before = device.getImplementation();
    // From here on imp() and page() lead to the fresh implementation, not to the page SetUp
    // filled.
    device.supportFirmwareVersion (0x010100);
    auto* replaced = device.getImplementation();
    EXPECT_NE (replaced, before);
    device.supportFirmwareVersion (0x010100);
    EXPECT_NE (device.getImplementation(), replaced);

    device.requestFirmwareInfo();
    // Nothing clears the record in this test, so the latest entry is the one to look at.
    EXPECT_EQ (bytesOf (environment.sent.back().message), (std::vector<int> { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x00, 0xF7 }));
    EXPECT_EQ (environment.sent.back().description, "Product Info Request");

    // What a device table would list: the same device, from the folder's descriptor.
    auto made = wrenDescriptor().makeDevice (&environment);
    // Stops here when the descriptor gives another type or null, as the lines below use the
    // pointer.
    ASSERT_NE (dynamic_cast<WrenDevice*> (made.get()), nullptr);
    EXPECT_EQ (made->getMidiInPID(), "pid_1293");
    EXPECT_EQ (made->getFirmwareVersion(), 0x010000);

    // Its bootloader mode: its own name and product id, the same ports.
    auto bootloader = wrenDescriptor().makeBootloaderDevice (&environment);
    ASSERT_NE (dynamic_cast<WrenBootloaderDevice*> (bootloader.get()), nullptr);
    EXPECT_EQ (bootloader->getName(), "WREN_BOOTLOADER");
    EXPECT_EQ (bootloader->getFamilyName(), "WREN");
    EXPECT_EQ (bootloader->getMidiInPortPrefix(), "WREN");
    EXPECT_EQ (bootloader->getMidiInPID(), "pid_1292");
    EXPECT_EQ (wrenDescriptor().bootloaderRow->filePattern, "*.bin");
}
