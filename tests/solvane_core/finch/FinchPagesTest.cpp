/*
 * Drives the Finch device's two pages through the fixture: replies are delivered as MIDI messages,
 * edits are made on the widgets, and files are given as value trees. The outcome is read from the
 * widgets, the device status and the list of sent messages, which the setup empties so that a test
 * sees only its own traffic. Most tests turn on when a value may be sent: an edit sends, while a
 * reply, a reset or a load does not. The tables near the end pin the commands, keys and monitor
 * labels that saved projects and the wire format depend on.
 */
#include "FinchFixture.h"
#include "ScriptedPrompts.h"

#include <limits>
#include <set>
#include <tuple>

using namespace Solvane;

// Starts its tests from a ready device, default settings and an empty record of sent messages. The
// short accessors let a test name a widget by its element id.
class FinchPagesTest : public FinchFixture
{
protected:
    void SetUp() override
    {
        // The prompts are reached through a static accessor, so what an earlier test left there
        // has to be cleared first.
        ScriptedPrompts::current().reset();
        device.setStatus (DEVICE_READY);
        page().setGuiDefaultValues (0);
        settle();
        // Comes last so that anything sent while the defaults were put in place is not counted by
        // the test.
        environment.sent.clear();
    }

    // These dereference the panel's pointer directly, so the id must belong to a widget of that
    // kind on that panel.
    juce::Slider& slider (int element) { return *panel().getSlider (element); }
    juce::ComboBox& combo (int element) { return *panel().getCombo (element); }
    juce::Slider& favSlider (int element) { return *favPanel().getSlider (element); }
    juce::ComboBox& favCombo (int element) { return *favPanel().getCombo (element); }
};

TEST_F (FinchPagesTest, PagesAndTheirNames)
{
    // The count is of pages, not of valid page numbers: 1 and 8 both return the one favourites
    // page, and 9 returns none.
    EXPECT_EQ (device.getNumberOfPages(), 2);
    EXPECT_EQ (device.getPageName (0), "Global Settings");
    EXPECT_EQ (device.getPageName (1), "Fav settings");
    EXPECT_EQ (device.getPageName (3), "Fav settings");
    EXPECT_EQ (device.getPage (1), device.getPage (8));
    EXPECT_EQ (device.getPage (1), &favs());
    EXPECT_EQ (device.getPage (9), nullptr);
    EXPECT_EQ (device.getName(), "Finch");
    EXPECT_EQ (device.getFileExt(), ".finch");
    // Holds one version part per byte, the same form the product reply is turned into further
    // down.
    EXPECT_EQ (device.getFirmwareVersion(), 0x010000);
}

TEST_F (FinchPagesTest, RepliesReachTheirWidgetsWithoutEcho)
{
    struct Case
    {
        const char* label;
        juce::MidiMessage reply;
        // Run after the delivery, so it looks at the widget as the reply left it.
        std::function<bool()> shown;
    };

    // The expected texts keep the blank that follows the comma in the item lists, as in " 4".
    // Tempo 200 arrives in the wide form: flag 0x02 restores the top bit of 0x48, giving 0xC8.
    // Favourites replies carry 0x7F before the command, and favourite 8 travels as 7.
    const Case cases[] = {
        { "tempo 200", finch ({ 0x16, 0x02, 0x00, 0x48 }), [&] { return slider (E::elem_arpSettings_arp_tempo_BPM).getValue() == 200.0; } },
        { "tempo 300", finch ({ 0x16, 0x00, 0x01, 0x2C }), [&] { return slider (E::elem_arpSettings_arp_tempo_BPM).getValue() == 300.0; } },
        { "time division 3", finch ({ 0x11, 3 }), [&] { return combo (E::elem_arpSettings_arp_tempo_time_div).getText() == " 1/8T"; } },
        { "pitch-bend range 4", finch ({ 0x24, 4 }), [&] { return combo (E::elem_joystick_pb_range_PB_Range).getText() == " 4"; } },
        { "knob 12 high", finch ({ 0x53, 99 }), [&] { return slider (E::elem_knobs_knob12_knob12_cc_high).getValue() == 99.0; } },
        { "pad 6 note", finch ({ 0x7F, 0x05, 0x3C }), [&] { return favCombo (F::ELEM_PAD6_NOTE).getText() == "C3"; } },
        { "pad 4 cc", finch ({ 0x7F, 0x13, 100 }), [&] { return favSlider (F::ELEM_PAD4_CC).getValue() == 100.0; } },
        { "pad 16 pc", finch ({ 0x7F, 0x2F, 127 }), [&] { return favSlider (F::ELEM_PAD16_PC).getValue() == 127.0; } },
        { "pad 1 toggle", finch ({ 0x7F, 0x30, 2 }), [&] { return favCombo (F::ELEM_PAD1_MODE).getText() == " Toggle"; } },
        { "favourite 8", finch ({ 0x7F, 0x5F, 7 }), [&] { return favCombo (F::ELEM_FAV_SELECT).getText() == "8"; } },
    };

    for (const auto& c : cases)
    {
        // Set again in each round, because the previous reply has already moved the status on to
        // DEVICE_SYNCING.
        device.setStatus (WAITING_DEVICE_ANSWER);
        deliver (c.reply);
        EXPECT_TRUE (c.shown()) << c.label;
        EXPECT_EQ (device.getStatus(), DEVICE_SYNCING) << c.label << ": the answer lets the sync go on";
    }

    EXPECT_TRUE (environment.sent.empty()) << "nothing shown is written back";
}

TEST_F (FinchPagesTest, RepliesThatNameNothingChangeNothing)
{
    auto settingsBefore = settingsValues();
    // Moves pad 1 to Toggle before the favourites snapshot is taken, so the comparison below also
    // covers a value that is not the default.
    deliver (finch ({ 0x7F, 0x30, 2 }));
    auto favouritesBefore = favouritesValues();

    // Among these are commands that neither page has, a wide value cut short, a favourites reply
    // with no value and one with a byte too many, a header ending in 0x47 instead of 0x46, and a
    // message that is not SysEx at all.
    const juce::MidiMessage replies[] = {
        finch ({ 0x25, 5 }), finch ({ 0x09, 5 }), finch ({ 0x1E, 0 }), finch ({ 0x16, 0x02, 0x00 }),
        finch ({ 0x7F, 0x45, 9 }), finch ({ 0x7F, 0x05 }), finch ({ 0x7F, 0x05, 0x3C, 0x01 }), finch ({ 0x13, 0x02, 0x00, 0x48 }),
        onHeader ({ 0x00, 0x6A, 0x3C, 0x7F, 0x47 }, { 0x16, 33 }), juce::MidiMessage::noteOn (1, 60, 1.0f),
    };

    // The whole set goes in before the comparison, so a failure shows that some reply changed a
    // value but not which one.
    for (const auto& m : replies)
        deliver (m);

    EXPECT_EQ (settingsValues(), settingsBefore);
    EXPECT_EQ (favouritesValues(), favouritesBefore);
    EXPECT_TRUE (environment.sent.empty());

    // A value none of a list holds names its box: the box shows the number, keeps it as reported and writes
    // nothing for it; every other widget stays as it was.
    const struct
    {
        juce::MidiMessage reply;
        bool favourite;
        // The command as the page's own table knows it, without the 0x7F that leads a favourites
        // message. The flag above tells which page to ask, since 0x30 exists on both.
        int command;
        const char* shown;
    } unlisted[] = {
        { finch ({ 0x1D, 7 }), false, 0x1D, "Other (7)" },
        { finch ({ 0x7F, 0x30, 0 }), true, 0x30, "Other (0)" },
        { finch ({ 0x7F, 0x30, 3 }), true, 0x30, "Other (3)" },
        { finch ({ 0x7F, 0x5F, 8 }), true, 0x5F, "Other (8)" },
    };

    for (const auto& u : unlisted)
    {
        deliver (u.reply);
        // The casts give both branches one type; two different page classes could not otherwise be
        // joined by the conditional.
        Solvane::CompactSettingsPage& shownOn = u.favourite ? static_cast<Solvane::CompactSettingsPage&> (favs())
                                                            : static_cast<Solvane::CompactSettingsPage&> (page());
        const auto* p = shownOn.getParameters().forCommand (u.command);
        // Ends the test on a missing parameter, because the next line dereferences it.
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (shownOn.getCompactPanel().getCombo (p->element)->getText(), u.shown);
        // Void marks a value that must not be written. The box shows what the device reported, yet
        // an update has nothing to send for it.
        EXPECT_TRUE (shownOn.getWritableValue (u.command).isVoid());
    }

    // The reported commands are taken out of both snapshots, since their boxes were meant to
    // change. What remains has to be equal.
    auto settingsAfter = settingsValues();
    settingsAfter.erase (0x1D);
    settingsBefore.erase (0x1D);
    EXPECT_EQ (settingsAfter, settingsBefore);
    auto favouritesAfter = favouritesValues();
    // Pad 1's mode and the favourite selector are the two favourites controls that the unlisted
    // replies reached.
    for (int command : { 0x30, 0x5F })
    {
        favouritesAfter.erase (command);
        favouritesBefore.erase (command);
    }
    EXPECT_EQ (favouritesAfter, favouritesBefore);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (FinchPagesTest, ProductReplyAndBootloaderStatusMoveTheDevice)
{
    // Six bytes follow command 0x00: the first three form the bootloader version, the last three
    // the firmware version. 1, 2, 3 become 0x010203.
    deliver (finch ({ 0x00, 1, 2, 3, 4, 5, 6 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x040506);

    // The status is put in place by hand because the effect of a reply depends on what the device
    // is waiting for.
    device.setStatus (WAITING_BOOTLOADER_ANSWER);
    deliver (finch ({ 0x74, 1 }));
    EXPECT_EQ (device.getStatus(), FIRMWARE_BOOLOADER_REQUESTED);

    // The acknowledgement 0x03 moves the device on when a firmware block is awaiting its response;
    // the same bytes leave an ordinary request waiting, as the last check shows.
    device.setStatus (FIRMWARE_UPDATING_WAIT_RESPONSE);
    deliver (finch ({ 0x03, 0 }));
    EXPECT_EQ (device.getStatus(), FIRMWARE_UPDATING);

    device.setStatus (WAITING_DEVICE_ANSWER);
    deliver (finch ({ 0x03, 0 }));
    EXPECT_EQ (device.getStatus(), WAITING_DEVICE_ANSWER) << "an acknowledgement answers no request";
}

//==============================================================================
TEST_F (FinchPagesTest, EditsSendExactMessagesWithTheirLabels)
{
    // Synchronous notification runs the listeners inside the call, so the messages are recorded in
    // the order of these lines.
    slider (E::elem_arpSettings_arp_tempo_BPM).setValue (300, juce::sendNotificationSync);
    // Item 1 is sent as 2, because this list's values begin at 1.
    combo (E::elem_joystick_joystick_x_js_x_mode).setSelectedItemIndex (1, juce::sendNotificationSync);
    slider (E::elem_knobs_knob10_knob10_cc_low).setValue (17, juce::sendNotificationSync);
    // A combo box reports only a change of selection. The box is moved silently to 59 first, so
    // that choosing 60, which is C3, counts as an edit even if C3 was already showing.
    favCombo (F::ELEM_PAD10_NOTE).setText ("C3", juce::dontSendNotification);
    favCombo (F::ELEM_PAD10_NOTE).setSelectedItemIndex (59, juce::dontSendNotification);
    favCombo (F::ELEM_PAD10_NOTE).setSelectedItemIndex (60, juce::sendNotificationSync);
    favSlider (F::ELEM_PAD16_CC).setValue (127, juce::sendNotificationSync);
    favSlider (F::ELEM_PAD1_PC).setValue (5, juce::sendNotificationSync);
    favCombo (F::ELEM_PAD1_MODE).setSelectedItemIndex (1, juce::sendNotificationSync);

    // Each label is the section's name joined directly to the parameter's, as in arp_tempo and
    // BPM. The values follow the converters: Toggle goes out as 2, and tempo 300 takes three
    // bytes.
    const std::vector<std::pair<std::vector<int>, juce::String>> expected {
        { wire ({ 0x16, 0x00, 0x01, 0x2C }), "arp_tempoBPM" },
        { wire ({ 0x1E, 0x02 }), "joystick_xjs_x_mode" },
        { wire ({ 0x45, 17 }), "knob10knob10_cc_low" },
        { wire ({ 0x7F, 0x09, 0x3C }), "Notepad10_note" },
        { wire ({ 0x7F, 0x1F, 0x7F }), "ccpad16_cc" },
        { wire ({ 0x7F, 0x20, 0x05 }), "pcpad1_pc" },
        { wire ({ 0x7F, 0x30, 0x02 }), "pmodepad1_mode" },
    };

    // Stops on a wrong count, since the loop indexes the sent messages by the expected ones.
    ASSERT_EQ (environment.sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (bytesOf (environment.sent[i].message), expected[i].first) << i;
        EXPECT_EQ (environment.sent[i].description, expected[i].second) << i;
    }
}

TEST_F (FinchPagesTest, NothingIsSentWhileATransferRunsOrValuesArePutInPlace)
{
    // In this status the combo boxes of both pages and the favourites sliders keep their edits to
    // themselves.
    device.setStatus (DEVICE_SYNCING);
    combo (E::elem_arpSettings_arp_play_swing).setSelectedItemIndex (3, juce::sendNotificationSync);
    favCombo (F::ELEM_PAD2_NOTE).setSelectedItemIndex (3, juce::sendNotificationSync);
    favSlider (F::ELEM_PAD2_CC).setValue (9, juce::sendNotificationSync);
    favCombo (F::ELEM_FAV_SELECT).setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty()) << "favourites sliders follow the combo boxes' rule";

    // The settings page's sliders still send during a transfer.
    slider (E::elem_knobs_knob1_knob1_cc_num).setValue (3, juce::sendNotificationSync);
    // Exactly one message also proves that the four edits above were dropped and not held back for
    // later.
    EXPECT_EQ (environment.sent.size(), 1u);
    environment.sent.clear();

    // A reset sends nothing, whatever it changes.
    device.setStatus (DEVICE_READY);
    // Moves two sliders off their defaults silently, so the resets have something to change and
    // any message found afterwards must come from them.
    slider (E::elem_knobs_knob1_knob1_cc_high).setValue (100, juce::dontSendNotification);
    favSlider (F::ELEM_PAD3_PC).setValue (50, juce::dontSendNotification);
    page().setGuiDefaultValues (0);
    favs().setGuiDefaultValues (5);
    settle();

    EXPECT_TRUE (environment.sent.empty());
    // 127 and 0 replace the 100 and 50 set above, which shows that the resets took effect on both
    // pages without sending.
    EXPECT_EQ (slider (E::elem_knobs_knob1_knob1_cc_high).getValue(), 127.0);
    EXPECT_EQ (favSlider (F::ELEM_PAD3_PC).getValue(), 0.0);
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
}

TEST_F (FinchPagesTest, DefaultsNameItemsOfTheirLists)
{
    // Both pages are reset here, because the setup resets only the settings page.
    favs().setGuiDefaultValues (0);
    page().setGuiDefaultValues (0);

    EXPECT_EQ (favCombo (F::ELEM_FAV_SELECT).getText(), "1");
    EXPECT_EQ (combo (E::elem_joystick_pb_range_PB_Range).getText(), " 2");
    // With ids counted from 1, the thirteenth of the 25 transposes from -12 to 12 is 0.
    EXPECT_EQ (combo (E::elem_generalSettings_noteplay_Transpose).getSelectedId(), 13);
    EXPECT_EQ (combo (E::elem_generalSettings_noteplay_Octave).getSelectedId(), 4);
    EXPECT_EQ (slider (E::elem_arpSettings_arp_tempo_BPM).getValue(), 120.0);

    for (int pad = 0; pad < 16; ++pad)
    {
        // Adding the pad index works because the element ids of a group are consecutive.
        EXPECT_EQ (favCombo (F::ELEM_PAD1_MODE + pad).getText(), "Gate");
        EXPECT_EQ (favCombo (F::ELEM_PAD1_NOTE + pad).getText(), "C3");
    }

    juce::ValueTree defaults ("root");
    device.getDeviceValues (defaults, true);
    // A key is the command in four hex digits, so FINCH-0012 is command 0x12. List parameters are
    // stored as the text of their item, and sliders as numbers.
    EXPECT_EQ (defaults.getProperty ("FINCH-0012").toString(), "Oct 1");
    EXPECT_EQ ((int) defaults.getProperty ("FINCH-0016"), 120);
    EXPECT_EQ ((int) defaults.getProperty ("FINCH-0048"), 127);
    EXPECT_EQ (defaults.getProperty ("name").toString(), "default");
    // The 57 settings and the name. The favourites are not in this tree.
    EXPECT_EQ (defaults.getNumProperties(), 58);

    juce::ValueTree favDefaults ("favourites");
    favs().getGuiElementValues (favDefaults, true);
    // The selector has command 0x5F, 0x3F is the mode of pad 16, and 0x0000 is the note of pad 1.
    EXPECT_EQ (favDefaults.getProperty ("FINCH-005F").toString(), "1");
    EXPECT_EQ (favDefaults.getProperty ("FINCH-003F").toString(), "Gate");
    EXPECT_EQ (favDefaults.getProperty ("FINCH-0000").toString(), "C3");

    // Every value an update would write lies within its parameter's list.
    for (auto [command, value] : favouritesValues())
        if (command >= 0x30 && command <= 0x3F)
            EXPECT_TRUE (value == 1 || value == 2) << std::hex << command;
}

TEST_F (FinchPagesTest, EnablingReachesBothPages)
{
    // Disabling comes first, so the second half shows a real change back and not merely the
    // initial state.
    device.enablePages (false);
    EXPECT_FALSE (page().isEnabled());
    EXPECT_FALSE (favs().isEnabled());

    device.enablePages (true);
    EXPECT_TRUE (page().isEnabled());
    EXPECT_TRUE (favs().isEnabled());
}

TEST_F (FinchPagesTest, ValueQueriesAnswerEachPageInWireForm)
{
    // The defaults set up for the test came neither from the device nor from the person, so they
    // do not count as known values.
    EXPECT_TRUE (device.getGuiElementVal (0, 0x16, false).isVoid()) << "a value not known is never written";
    EXPECT_TRUE (device.getGuiElementVal (2, 0x10, false).isVoid());
    // Marks all values as set, after which the same queries return what the widgets hold.
    device.getValuesOrigin().allSet(); // the person's, as after File > New
    slider (E::elem_arpSettings_arp_tempo_BPM).setValue (300, juce::dontSendNotification);
    favSlider (F::ELEM_PAD1_CC).setValue (77, juce::dontSendNotification);
    favCombo (F::ELEM_PAD1_MODE).setSelectedItemIndex (1, juce::dontSendNotification);

    EXPECT_EQ ((int) device.getGuiElementVal (0, 0x16, false), 300);
    // Page numbers above 1 still read the one favourites page, so page 2 sees the slider set
    // above.
    EXPECT_EQ ((int) device.getGuiElementVal (2, 0x10, false), 77);
    // The second item answers 2 and not its index 1, because the mode list's values are 1 and 2.
    EXPECT_EQ ((int) device.getGuiElementVal (8, 0x30, false), 2);
    // The first favourite is 0 on the wire, though its box shows "1".
    EXPECT_EQ ((int) device.getGuiElementVal (1, 0x5F, false), 0);
    // 0x45 belongs to the settings and names no favourites parameter. A void value converted to
    // int would give 0 as well.
    EXPECT_EQ ((int) device.getGuiElementVal (1, 0x45, false), 0);
    EXPECT_TRUE (device.getGuiElementVal (9, 0x10, false).isVoid());
}

//==============================================================================
TEST_F (FinchPagesTest, AFileMissingKeysChangesOnlyTheControlsItNames)
{
    // Puts two controls on values that are not their defaults, so both a reset and an overwrite by
    // the load would be noticed.
    slider (E::elem_arpSettings_arp_tempo_BPM).setValue (250, juce::dontSendNotification);
    slider (E::elem_knobs_knob3_knob3_cc_high).setValue (90, juce::dontSendNotification);

    juce::ValueTree tree ("root");
    // The file's text has no leading blank while the item is " CC1"; the load still finds it, as
    // the combo check below shows.
    tree.setProperty ("FINCH-001E", "CC1", nullptr);
    // Command 0x32 is knob 3's CC number. Its high value, 0x4A, is absent from the tree and has to
    // stay at 90.
    tree.setProperty ("FINCH-0032", 44.0, nullptr);

    ASSERT_TRUE (device.setDeviceValues (&tree));
    settle();

    EXPECT_EQ (slider (E::elem_arpSettings_arp_tempo_BPM).getValue(), 250.0) << "a missing key leaves its control";
    EXPECT_EQ (slider (E::elem_knobs_knob3_knob3_cc_high).getValue(), 90.0);
    EXPECT_EQ (combo (E::elem_joystick_joystick_x_js_x_mode).getText(), " CC1");
    EXPECT_EQ (slider (E::elem_knobs_knob3_knob3_cc_num).getValue(), 44.0);

    EXPECT_TRUE (sentCommands().empty()) << "the values put in place send nothing: the load's own transfer writes them";
}

TEST_F (FinchPagesTest, AValueNoWidgetCanTakeIsLeftOutAndNamedWhileTheOthersLoad)
{
    struct Case
    {
        const char* key;
        int command;
        // Held as a var so that one table can give numbers, text, an array and non-finite doubles,
        // as a tree's properties can.
        juce::var value;
        // Only the end of the message, after the colon; what comes before it is not checked.
        const char* why;
    };

    // The rows cover the ways a value can be refused: outside a slider's range on either side,
    // text for a number, text that is no item of the list, an array, and doubles that are not
    // finite.
    const Case cases[] = {
        { "FINCH-0016", 0x16, 900.0, "900 is outside 20 to 300" }, // a tempo beyond 300
        { "FINCH-0016", 0x16, 10, "10 is outside 20 to 300" },     // below 20
        { "FINCH-0030", 0x30, -1.0, "-1 is outside 0 to 127" },
        { "FINCH-0030", 0x30, "forty", "\"forty\" is no number" }, // text for a number
        { "FINCH-0019", 0x19, "13", "\"13\" is none of its choices" }, // no such transpose
        { "FINCH-001E", 0x1E, "", "the file holds none" },           // no choice at all
        { "FINCH-0024", 0x24, juce::var (juce::Array<juce::var> { 1, 2 }), "the file holds none" },
        { "FINCH-0022", 0x22, std::numeric_limits<double>::quiet_NaN(), "the file holds no number" },
        { "FINCH-001D", 0x1D, std::numeric_limits<double>::infinity(), "the file holds no number" },
    };

    // Taken once before the loop. A refused value must leave its control alone, so the same
    // snapshot serves all the rounds.
    const auto before = settingsValues();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        // Cleared in each round so that the check for shown prompts concerns this load alone.
        ScriptedPrompts::current().reset();

        juce::ValueTree tree ("root");
        // None of the cases uses command 0x31, so the good value cannot be overwritten by the bad
        // one.
        tree.setProperty ("FINCH-0031", 12.0, nullptr); // a good value beside the bad one
        tree.setProperty (c.key, c.value, nullptr);

        // The load reports success even though one value was refused; refusals are listed by the
        // page instead.
        EXPECT_TRUE (device.setDeviceValues (&tree));
        settle();
        EXPECT_EQ (settingsValues().at (0x31), 12) << "the good value loads";
        EXPECT_EQ (settingsValues().at (c.command), before.at (c.command)) << "the bad one is left as it was";
        // The control still shows its old value, but the file did not ask for that value, so it is
        // held back from the device.
        EXPECT_TRUE (page().getWritableValue (c.command).isVoid()) << "and is not written";
        // Exactly one entry means that the good value was not listed too. It must hold before the
        // next line reads entry 0.
        ASSERT_EQ (page().getLeftOutOfLoad().size(), 1);
        EXPECT_TRUE (page().getLeftOutOfLoad()[0].endsWith (juce::String (": ") + c.why)) << page().getLeftOutOfLoad()[0];
        EXPECT_TRUE (ScriptedPrompts::current().shown.empty()) << "named when the load's write ends";
        EXPECT_TRUE (environment.sent.empty());
    }
}

//==============================================================================
namespace
{
/** A parameter's command, its key in value trees and project files, and the label the MIDI
    monitor shows with every edit, written out from the protocol documentation. A misspelt key
    saves and loads back cleanly yet breaks every project made before, so each is pinned. */
struct Pinned
{
    int command;
    const char* key;
    const char* label;
};

// The rows stand in the page's order, not in order of command, and the test compares that order
// too. Knob n uses 0x30, 0x3C and 0x48 plus n - 1 for its number, low and high values, so knob 12
// ends at 0x3B, 0x47 and 0x53.
const Pinned pinnedSettings[] = {
        { 0x19, "FINCH-0019", "noteplayTranspose" },
        { 0x1A, "FINCH-001A", "noteplayOctave" },
        { 0x1B, "FINCH-001B", "midiconfKeybed_midi_ch" },
        { 0x1C, "FINCH-001C", "midiconfPad_midi_ch" },
        { 0x1D, "FINCH-001D", "cvconfcv_mode" },
        { 0x10, "FINCH-0010", "arp_tempoon_off" },
        { 0x14, "FINCH-0014", "arp_tempoSync_Mode" },
        { 0x16, "FINCH-0016", "arp_tempoBPM" },
        { 0x11, "FINCH-0011", "arp_tempotime_div" },
        { 0x15, "FINCH-0015", "arp_playmode" },
        { 0x12, "FINCH-0012", "arp_playoctave" },
        { 0x13, "FINCH-0013", "arp_playTempo_Taps" },
        { 0x17, "FINCH-0017", "arp_playlatch" },
        { 0x18, "FINCH-0018", "arp_playswing" },
        { 0x24, "FINCH-0024", "pb_rangePB_Range" },
        { 0x1E, "FINCH-001E", "joystick_xjs_x_mode" },
        { 0x20, "FINCH-0020", "joystick_xjs_x_cc1_num" },
        { 0x21, "FINCH-0021", "joystick_xjs_x_cc2_num" },
        { 0x1F, "FINCH-001F", "joystick_yjs_y_mode" },
        { 0x22, "FINCH-0022", "joystick_yjs_y_cc1_num" },
        { 0x23, "FINCH-0023", "joystick_yjs_y_cc2_num" },
        { 0x30, "FINCH-0030", "knob1knob1_cc_num" },
        { 0x3C, "FINCH-003C", "knob1knob1_cc_low" },
        { 0x48, "FINCH-0048", "knob1knob1_cc_high" },
        { 0x31, "FINCH-0031", "knob2knob2_cc_num" },
        { 0x3D, "FINCH-003D", "knob2knob2_cc_low" },
        { 0x49, "FINCH-0049", "knob2knob2_cc_high" },
        { 0x32, "FINCH-0032", "knob3knob3_cc_num" },
        { 0x3E, "FINCH-003E", "knob3knob3_cc_low" },
        { 0x4A, "FINCH-004A", "knob3knob3_cc_high" },
        { 0x33, "FINCH-0033", "knob4knob4_cc_num" },
        { 0x3F, "FINCH-003F", "knob4knob4_cc_low" },
        { 0x4B, "FINCH-004B", "knob4knob4_cc_high" },
        { 0x34, "FINCH-0034", "knob5knob5_cc_num" },
        { 0x40, "FINCH-0040", "knob5knob5_cc_low" },
        { 0x4C, "FINCH-004C", "knob5knob5_cc_high" },
        { 0x35, "FINCH-0035", "knob6knob6_cc_num" },
        { 0x41, "FINCH-0041", "knob6knob6_cc_low" },
        { 0x4D, "FINCH-004D", "knob6knob6_cc_high" },
        { 0x36, "FINCH-0036", "knob7knob7_cc_num" },
        { 0x42, "FINCH-0042", "knob7knob7_cc_low" },
        { 0x4E, "FINCH-004E", "knob7knob7_cc_high" },
        { 0x37, "FINCH-0037", "knob8knob8_cc_num" },
        { 0x43, "FINCH-0043", "knob8knob8_cc_low" },
        { 0x4F, "FINCH-004F", "knob8knob8_cc_high" },
        { 0x38, "FINCH-0038", "knob9knob9_cc_num" },
        { 0x44, "FINCH-0044", "knob9knob9_cc_low" },
        { 0x50, "FINCH-0050", "knob9knob9_cc_high" },
        { 0x39, "FINCH-0039", "knob10knob10_cc_num" },
        { 0x45, "FINCH-0045", "knob10knob10_cc_low" },
        { 0x51, "FINCH-0051", "knob10knob10_cc_high" },
        { 0x3A, "FINCH-003A", "knob11knob11_cc_num" },
        { 0x46, "FINCH-0046", "knob11knob11_cc_low" },
        { 0x52, "FINCH-0052", "knob11knob11_cc_high" },
        { 0x3B, "FINCH-003B", "knob12knob12_cc_num" },
        { 0x47, "FINCH-0047", "knob12knob12_cc_low" },
        { 0x53, "FINCH-0053", "knob12knob12_cc_high" },
};

// Four runs of sixteen follow the selector: notes from 0x00, CCs from 0x10, program changes from
// 0x20 and modes from 0x30, each at its base plus the pad number minus one. Keys such as
// FINCH-0010 also occur among the settings, so the two sets cannot share one tree.
const Pinned pinnedFavourites[] = {
        { 0x5F, "FINCH-005F", "SelFavouritefav_select" },
        { 0x00, "FINCH-0000", "Notepad1_note" },
        { 0x01, "FINCH-0001", "Notepad2_note" },
        { 0x02, "FINCH-0002", "Notepad3_note" },
        { 0x03, "FINCH-0003", "Notepad4_note" },
        { 0x04, "FINCH-0004", "Notepad5_note" },
        { 0x05, "FINCH-0005", "Notepad6_note" },
        { 0x06, "FINCH-0006", "Notepad7_note" },
        { 0x07, "FINCH-0007", "Notepad8_note" },
        { 0x08, "FINCH-0008", "Notepad9_note" },
        { 0x09, "FINCH-0009", "Notepad10_note" },
        { 0x0A, "FINCH-000A", "Notepad11_note" },
        { 0x0B, "FINCH-000B", "Notepad12_note" },
        { 0x0C, "FINCH-000C", "Notepad13_note" },
        { 0x0D, "FINCH-000D", "Notepad14_note" },
        { 0x0E, "FINCH-000E", "Notepad15_note" },
        { 0x0F, "FINCH-000F", "Notepad16_note" },
        { 0x10, "FINCH-0010", "ccpad1_cc" },
        { 0x11, "FINCH-0011", "ccpad2_cc" },
        { 0x12, "FINCH-0012", "ccpad3_cc" },
        { 0x13, "FINCH-0013", "ccpad4_cc" },
        { 0x14, "FINCH-0014", "ccpad5_cc" },
        { 0x15, "FINCH-0015", "ccpad6_cc" },
        { 0x16, "FINCH-0016", "ccpad7_cc" },
        { 0x17, "FINCH-0017", "ccpad8_cc" },
        { 0x18, "FINCH-0018", "ccpad9_cc" },
        { 0x19, "FINCH-0019", "ccpad10_cc" },
        { 0x1A, "FINCH-001A", "ccpad11_cc" },
        { 0x1B, "FINCH-001B", "ccpad12_cc" },
        { 0x1C, "FINCH-001C", "ccpad13_cc" },
        { 0x1D, "FINCH-001D", "ccpad14_cc" },
        { 0x1E, "FINCH-001E", "ccpad15_cc" },
        { 0x1F, "FINCH-001F", "ccpad16_cc" },
        { 0x20, "FINCH-0020", "pcpad1_pc" },
        { 0x21, "FINCH-0021", "pcpad2_pc" },
        { 0x22, "FINCH-0022", "pcpad3_pc" },
        { 0x23, "FINCH-0023", "pcpad4_pc" },
        { 0x24, "FINCH-0024", "pcpad5_pc" },
        { 0x25, "FINCH-0025", "pcpad6_pc" },
        { 0x26, "FINCH-0026", "pcpad7_pc" },
        { 0x27, "FINCH-0027", "pcpad8_pc" },
        { 0x28, "FINCH-0028", "pcpad9_pc" },
        { 0x29, "FINCH-0029", "pcpad10_pc" },
        { 0x2A, "FINCH-002A", "pcpad11_pc" },
        { 0x2B, "FINCH-002B", "pcpad12_pc" },
        { 0x2C, "FINCH-002C", "pcpad13_pc" },
        { 0x2D, "FINCH-002D", "pcpad14_pc" },
        { 0x2E, "FINCH-002E", "pcpad15_pc" },
        { 0x2F, "FINCH-002F", "pcpad16_pc" },
        { 0x30, "FINCH-0030", "pmodepad1_mode" },
        { 0x31, "FINCH-0031", "pmodepad2_mode" },
        { 0x32, "FINCH-0032", "pmodepad3_mode" },
        { 0x33, "FINCH-0033", "pmodepad4_mode" },
        { 0x34, "FINCH-0034", "pmodepad5_mode" },
        { 0x35, "FINCH-0035", "pmodepad6_mode" },
        { 0x36, "FINCH-0036", "pmodepad7_mode" },
        { 0x37, "FINCH-0037", "pmodepad8_mode" },
        { 0x38, "FINCH-0038", "pmodepad9_mode" },
        { 0x39, "FINCH-0039", "pmodepad10_mode" },
        { 0x3A, "FINCH-003A", "pmodepad11_mode" },
        { 0x3B, "FINCH-003B", "pmodepad12_mode" },
        { 0x3C, "FINCH-003C", "pmodepad13_mode" },
        { 0x3D, "FINCH-003D", "pmodepad14_mode" },
        { 0x3E, "FINCH-003E", "pmodepad15_mode" },
        { 0x3F, "FINCH-003F", "pmodepad16_mode" },
};

using Row = std::tuple<int, std::string, std::string>;

// Takes a pointer and a count because the two pinned arrays differ in length. Copying into
// std::string makes the rows compare by text and not by address.
std::vector<Row> rowsOf (const Pinned* first, size_t count)
{
    std::vector<Row> rows;
    for (size_t i = 0; i < count; ++i)
        rows.emplace_back (first[i].command, first[i].key, first[i].label);
    return rows;
}

// Brings a page's live table into the same row form, in the order the table gives, so that a
// single comparison covers command, key, label and sequence.
std::vector<Row> rowsOf (const CompactParameterTable& table)
{
    std::vector<Row> rows;
    for (const auto* p : table.all())
        rows.emplace_back (p->command, p->key, p->description);
    return rows;
}

// A set forgets order and repeats, which suits the comparison with a tree's properties, where only
// the presence of a key matters.
std::set<std::string> keysOf (const std::vector<Row>& rows)
{
    std::set<std::string> keys;
    for (auto& r : rows)
        keys.insert (std::get<1> (r));
    return keys;
}

// Reads the names alone; the stored values play no part in the key checks.
std::set<std::string> propertiesOf (const juce::ValueTree& tree)
{
    std::set<std::string> names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.insert (tree.getPropertyName (i).toString().toStdString());
    return names;
}
} // namespace

TEST_F (FinchPagesTest, EveryKeyAndMonitorLabelOfBothPagesIsPinned)
{
    const auto settings = rowsOf (pinnedSettings, std::size (pinnedSettings));
    const auto favourites = rowsOf (pinnedFavourites, std::size (pinnedFavourites));
    // 57 is 21 general, arpeggiator and joystick settings plus 3 for each of 12 knobs; 65 is the
    // selector plus 4 for each of 16 pads. A row lost from the pinned tables is caught here before
    // they are used as the reference.
    ASSERT_EQ (settings.size(), 57u);
    ASSERT_EQ (favourites.size(), 65u);

    // In the pages' own order, which is also the sync order.
    EXPECT_EQ (rowsOf (page().getParameters()), settings);
    EXPECT_EQ (rowsOf (favs().getParameters()), favourites);

    // A project holds exactly these keys (besides its name); the favourites tree exactly its own.
    juce::ValueTree project ("root");
    device.getDeviceValues (project, false);
    auto stored = propertiesOf (project);
    // The name is stored beside the parameters but has no command, so it is taken out before the
    // comparison.
    stored.erase ("name");
    EXPECT_EQ (stored, keysOf (settings));

    juce::ValueTree favouriteValues ("favourites");
    favs().getGuiElementValues (favouriteValues, false);
    EXPECT_EQ (propertiesOf (favouriteValues), keysOf (favourites));

    // Each widget's edit reaches the monitor under its label. The favourite selector is left out:
    // choosing a favourite starts a sync, which needs a display (the simulator tests choose one).
    const auto edit = [] (juce::Component* widget)
    {
        // Each edit must differ from the current value, or no message would be sent. A slider goes
        // to 5, or to 6 if it already stands at 5; the tempo, whose range begins at 20, is clamped
        // from 120 to 20, still a change. A box steps to the next item and wraps from the last to
        // the first.
        if (auto* slider = dynamic_cast<juce::Slider*> (widget))
            slider->setValue (slider->getValue() == 5.0 ? 6.0 : 5.0, juce::sendNotificationSync);
        else if (auto* combo = dynamic_cast<juce::ComboBox*> (widget))
            combo->setSelectedItemIndex ((combo->getSelectedItemIndex() + 1) % combo->getNumItems(), juce::sendNotificationSync);
    };

    for (auto& row : pinnedSettings)
    {
        SCOPED_TRACE (row.label);
        const auto* p = page().getParameters().forCommand (row.command);
        ASSERT_NE (p, nullptr);
        // Emptied for each row, so the count of one below belongs to this edit alone.
        environment.sent.clear();
        // The cast gives the conditional a common type, as a Slider pointer and a ComboBox pointer
        // have none of their own. The lambda then finds the real type again by dynamic_cast.
        edit (p->isSlider() ? (juce::Component*) panel().getSlider (p->element) : panel().getCombo (p->element));
        ASSERT_EQ (environment.sent.size(), 1u);
        // The command follows 0xF0 and the five header bytes, hence index 6.
        EXPECT_EQ (bytesOf (environment.sent[0].message)[6], row.command);
        EXPECT_EQ (environment.sent[0].description, row.label);
    }

    for (auto& row : pinnedFavourites)
    {
        if (row.command == 0x5F)
            continue;

        SCOPED_TRACE (row.label);
        const auto* p = favs().getParameters().forCommand (row.command);
        ASSERT_NE (p, nullptr);
        environment.sent.clear();
        // Pads are edited through the favourites panel, so the element id must come from that
        // page's own table: the two pages share command numbers.
        edit (p->isSlider() ? (juce::Component*) favPanel().getSlider (p->element) : favPanel().getCombo (p->element));
        ASSERT_EQ (environment.sent.size(), 1u);
        // One place later than for a setting, because index 6 holds the 0x7F that marks a
        // favourites message.
        EXPECT_EQ (bytesOf (environment.sent[0].message)[7], row.command);
        EXPECT_EQ (environment.sent[0].description, row.label);
    }
}
