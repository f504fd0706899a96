/*
 * Tests the device object by itself: messages are handed to it as if received, and what it sends
 * or reports is read from a recording environment. The values live in the current implementation's
 * state, which the tests reach afresh through the fixture, because a version report replaces that
 * implementation. The cases cover pages, version replies, truncated messages, saving and loading a
 * project, and storing control names.
 */
#include "HeronFixture.h"

using namespace Solvane;
using namespace Solvane::Heron;

using HeronDeviceTest = HeronFixture;

TEST_F (HeronDeviceTest, PagesAndVersion)
{
    EXPECT_EQ (imp().getNumberOfPages(), 2);
    EXPECT_EQ (imp().getPageName (0), "Device Map");
    EXPECT_EQ (imp().getPageName (1), "Device Settings");
    // An index past the last page gives a placeholder name and a null page, so callers must check
    // the pointer.
    EXPECT_EQ (imp().getPageName (2), "NoName");
    EXPECT_EQ (imp().getPage (2), nullptr);
    // Asking twice gives the same page object, not a new one each time.
    EXPECT_EQ (imp().getPage (1), imp().getPage (1));
    EXPECT_EQ (imp().getVersion(), 0x010000);

    device.requestFirmwareInfo();
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (heronRawBytes (environment.sent[0].message), heronBytes ({ 0x08, 0x00 }));
    EXPECT_EQ (environment.sent[0].description, "Product Info Request");
}

TEST_F (HeronDeviceTest, TheProductReplyIsReadOnlyWhenTwelveBytesLong)
{
    deliver (heronMessage ({ 0x09, 0x00, 0x01, 0x02, 0x03 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    // The three bytes 1, 2 and 3 are packed from high to low into 0x010203, and the one version is
    // reported for both bootloader and firmware.
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x010203);

    deliver (heronMessage ({ 0x09, 0x00, 0x01, 0x02, 0x03, 0x04 }));
    EXPECT_EQ (environment.firmwareReports.size(), 1u) << "13 bytes: no version";
}

TEST_F (HeronDeviceTest, ShortAndForeignRepliesReadNothingBeyondTheMessage)
{
    // Bodies of 6 to 9 bytes, built in exact-size buffers so the sanitiser sees any overread.
    for (int length = 6; length <= 9; ++length)
    {
        // Seven header bytes, then a group command and an index. Length 6 cuts the header short, 7
        // has no command, 8 no index, and 9 has both but no values.
        std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x36, 0x00 };
        body.resize ((size_t) length);
        deliver (juce::MidiMessage::createSysExMessage (body.data(), length));
    }

    deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    deliver (heronMessage ({ 0x09 }));

    // None of these messages may have changed a value, so each parameter must still equal its
    // default from the table.
    for (int p = 0; p < numParameters; ++p)
        ASSERT_EQ (state().getValue ((Parameter) p), ParamTable[p].defaultValue);
    EXPECT_TRUE (environment.firmwareReports.empty());
}

TEST_F (HeronDeviceTest, ProjectValuesRoundTripAndBadFilesAreRefused)
{
    // The item number counts from 1 and the last argument is the offset within the item, so this
    // is pad 16, offset 25, saved as Pad16MMCColor.
    state().setValue (groupRow (Pad1Mode, padRows, 16, 25), 7);
    state().setValue (USBMode, 2);

    juce::ValueTree tree ("HERON");
    device.getDeviceValues (tree, false);
    EXPECT_EQ (tree.getNumProperties(), 901);
    EXPECT_EQ ((int) tree.getProperty ("Pad16MMCColor"), 7);
    EXPECT_EQ ((int) tree.getProperty ("USBMode"), 2);

    // The state is reset first, so that the values checked after loading can only have come from
    // the tree.
    device.setDefaultValues();
    EXPECT_EQ (state().getValue (USBMode), 0);
    ASSERT_TRUE (device.setDeviceValues (&tree));
    EXPECT_EQ (state().getValue (USBMode), 2);
    EXPECT_EQ (state().getValue (groupRow (Pad1Mode, padRows, 16, 25)), 7);

    tree.setProperty ("Knob1Mode", "3", nullptr);
    ASSERT_TRUE (device.setDeviceValues (&tree));
    EXPECT_EQ (state().getValue (Knob1Mode), 0) << "text is skipped";

    // Only what no data byte can carry is refused; a value beside the table's range is the controller's own.
    tree.setProperty ("USBMode", 1, nullptr);
    tree.setProperty ("KeyBoardTransOctave", 128, nullptr);
    // A data byte carries 0 to 127, so 128 refuses the whole file. The valid USBMode of 1 is
    // dropped with it, which means the values must be checked before the first one is stored.
    EXPECT_FALSE (device.setDeviceValues (&tree));
    EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Cannot Load Project"));
    EXPECT_EQ (state().getValue (USBMode), 2) << "nothing of a refused file is taken";

    // Forgets the prompt just shown; otherwise the last check of this test would still find it.
    ScriptedPrompts::current().reset();
    tree.setProperty ("KeyBoardTransOctave", 127, nullptr);
    tree.setProperty ("Knob1Channel", 0, nullptr);
    ASSERT_TRUE (device.setDeviceValues (&tree));
    EXPECT_EQ (state().getValue (KeyBoardTransOctave), 127);
    EXPECT_EQ (state().getValue ((Parameter) (Knob1Mode + 9)), 0) << "Knob1Channel, below its list";
    EXPECT_FALSE (ScriptedPrompts::current().wasShown ("Cannot Load Project"));
}

TEST_F (HeronDeviceTest, FreshImplementationOnEveryVersionReport)
{
    state().setValue (GateLevel, 2);
    auto* before = device.getImplementation();
    device.supportFirmwareVersion (0x010000);
    // The implementation is replaced even when the version is the same, and its state goes with
    // it. Pointers to the old one are stale from here on, so it is only compared, not used.
    EXPECT_NE (device.getImplementation(), before);
    EXPECT_EQ (state().getValue (GateLevel), 0);
}

//==============================================================================
#include "heron/HeronControlName.h"

TEST_F (HeronDeviceTest, ANameIsStoredUpperCasePaddedAndSentOnce)
{
    const auto first = groupRow (Knob1Mode, knobRows, 2, 1); // Knob2Char1
    EXPECT_EQ (HeronControlName::read (state(), first), "        ");

    ASSERT_TRUE (HeronControlName::store (state(), first, "bass 1", &environment, nullptr));
    std::vector<int> codes;
    // A name takes eight consecutive parameters, one character code in each.
    for (int i = 0; i < 8; ++i)
        codes.push_back (state().getValue ((Parameter) (first + i)));
    EXPECT_EQ (codes, (std::vector<int> { 'B', 'A', 'S', 'S', ' ', '1', ' ', ' ' }));
    // All eight characters belong to one group, so the name goes out as a single message.
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (heronRawBytes (environment.sent[0].message)[8], 0x36);
    EXPECT_EQ (heronRawBytes (environment.sent[0].message)[9], 0x01) << "knob 2's group";
    EXPECT_TRUE (environment.sent[0].description.isEmpty());

    ASSERT_TRUE (HeronControlName::store (state(), first, "  lead ", &environment, nullptr));
    // Spaces around the name are trimmed before it is padded to eight characters again.
    EXPECT_EQ (HeronControlName::read (state(), first), "LEAD    ");
}

TEST_F (HeronDeviceTest, NamesWithOtherCharactersAreRefusedWithoutAnyChange)
{
    const auto first = groupRow (Pad1Mode, padRows, 16, 1);
    // A hyphen, a letter outside ASCII, nine characters where eight fit, a dot and a tab.
    const juce::String refused[] { "a-b", juce::CharPointer_UTF8 ("caf\xc3\xa9"), "ninechars", "a.b", "x\ty" };

    for (const auto& name : refused)
    {
        EXPECT_FALSE (HeronControlName::store (state(), first, name, &environment, nullptr)) << name;
    }

    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (HeronControlName::read (state(), first), "        ");
    EXPECT_TRUE (HeronControlName::isAcceptable ("A_1 z"));
    // An empty name is allowed, as are letters of either case, digits, underscores and spaces.
    EXPECT_TRUE (HeronControlName::isAcceptable (""));
}
