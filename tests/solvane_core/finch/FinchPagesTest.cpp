#include "FinchFixture.h"
#include "ScriptedPrompts.h"

#include <limits>

using namespace Solvane;

class FinchPagesTest : public FinchFixture
{
protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        device.setStatus (DEVICE_READY);
        page().setGuiDefaultValues (0);
        settle();
        environment.sent.clear();
    }

    juce::Slider& slider (int element) { return *panel().getSlider (element); }
    juce::ComboBox& combo (int element) { return *panel().getCombo (element); }
    juce::Slider& favSlider (int element) { return *favPanel().getSlider (element); }
    juce::ComboBox& favCombo (int element) { return *favPanel().getCombo (element); }
};

TEST_F (FinchPagesTest, PagesAndTheirNames)
{
    EXPECT_EQ (device.getNumberOfPages(), 2);
    EXPECT_EQ (device.getPageName (0), "Global Settings");
    EXPECT_EQ (device.getPageName (1), "Fav settings");
    EXPECT_EQ (device.getPageName (3), "Fav settings");
    EXPECT_EQ (device.getPage (1), device.getPage (8));
    EXPECT_EQ (device.getPage (1), &favs());
    EXPECT_EQ (device.getPage (9), nullptr);
    EXPECT_EQ (device.getName(), "Finch");
    EXPECT_EQ (device.getFileExt(), ".finch");
    EXPECT_EQ (device.getFirmwareVersion(), 0x010000);
}

TEST_F (FinchPagesTest, RepliesReachTheirWidgetsWithoutEcho)
{
    struct Case
    {
        const char* label;
        juce::MidiMessage reply;
        std::function<bool()> shown;
    };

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
        device.setStatus (WAITING_DEVICE_ANSWER);
        deliver (c.reply);
        EXPECT_TRUE (c.shown()) << c.label;
        EXPECT_EQ (device.getStatus(), DEVICE_SYNCING) << c.label << ": the answer lets the sync go on";
    }

    EXPECT_TRUE (environment.sent.empty()) << "nothing shown is written back";
}

TEST_F (FinchPagesTest, RepliesThatNameNothingChangeNothing)
{
    const auto settingsBefore = settingsValues();
    deliver (finch ({ 0x7F, 0x30, 2 }));
    const auto favouritesBefore = favouritesValues();

    const juce::MidiMessage replies[] = {
        finch ({ 0x25, 5 }), finch ({ 0x09, 5 }), finch ({ 0x1E, 0 }), finch ({ 0x16, 0x02, 0x00 }),
        finch ({ 0x7F, 0x30, 0 }), finch ({ 0x7F, 0x30, 3 }), finch ({ 0x7F, 0x5F, 8 }), finch ({ 0x7F, 0x45, 9 }),
        finch ({ 0x7F, 0x05 }), finch ({ 0x7F, 0x05, 0x3C, 0x01 }), finch ({ 0x13, 0x02, 0x00, 0x48 }),
        onHeader ({ 0x00, 0x6A, 0x3C, 0x7F, 0x47 }, { 0x16, 33 }), juce::MidiMessage::noteOn (1, 60, 1.0f),
    };

    for (const auto& m : replies)
        deliver (m);

    EXPECT_EQ (settingsValues(), settingsBefore);
    EXPECT_EQ (favouritesValues(), favouritesBefore);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (FinchPagesTest, ProductReplyAndBootloaderStatusMoveTheDevice)
{
    deliver (finch ({ 0x00, 1, 2, 3, 4, 5, 6 }));
    ASSERT_EQ (environment.firmwareReports.size(), 1u);
    EXPECT_EQ (environment.firmwareReports[0].bootloaderVersion, 0x010203);
    EXPECT_EQ (environment.firmwareReports[0].firmwareVersion, 0x040506);

    device.setStatus (WAITING_BOOTLOADER_ANSWER);
    deliver (finch ({ 0x74, 1 }));
    EXPECT_EQ (device.getStatus(), FIRMWARE_BOOLOADER_REQUESTED);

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
    slider (E::elem_arpSettings_arp_tempo_BPM).setValue (300, juce::sendNotificationSync);
    combo (E::elem_joystick_joystick_x_js_x_mode).setSelectedItemIndex (1, juce::sendNotificationSync);
    slider (E::elem_knobs_knob10_knob10_cc_low).setValue (17, juce::sendNotificationSync);
    favCombo (F::ELEM_PAD10_NOTE).setText ("C3", juce::dontSendNotification);
    favCombo (F::ELEM_PAD10_NOTE).setSelectedItemIndex (59, juce::dontSendNotification);
    favCombo (F::ELEM_PAD10_NOTE).setSelectedItemIndex (60, juce::sendNotificationSync);
    favSlider (F::ELEM_PAD16_CC).setValue (127, juce::sendNotificationSync);
    favSlider (F::ELEM_PAD1_PC).setValue (5, juce::sendNotificationSync);
    favCombo (F::ELEM_PAD1_MODE).setSelectedItemIndex (1, juce::sendNotificationSync);

    const std::vector<std::pair<std::vector<int>, juce::String>> expected {
        { wire ({ 0x16, 0x00, 0x01, 0x2C }), "arp_tempoBPM" },
        { wire ({ 0x1E, 0x02 }), "joystick_xjs_x_mode" },
        { wire ({ 0x45, 17 }), "knob10knob10_cc_low" },
        { wire ({ 0x7F, 0x09, 0x3C }), "Notepad10_note" },
        { wire ({ 0x7F, 0x1F, 0x7F }), "ccpad16_cc" },
        { wire ({ 0x7F, 0x20, 0x05 }), "pcpad1_pc" },
        { wire ({ 0x7F, 0x30, 0x02 }), "pmodepad1_mode" },
    };

    ASSERT_EQ (environment.sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (bytesOf (environment.sent[i].message), expected[i].first) << i;
        EXPECT_EQ (environment.sent[i].description, expected[i].second) << i;
    }
}

TEST_F (FinchPagesTest, NothingIsSentWhileATransferRunsOrValuesArePutInPlace)
{
    device.setStatus (DEVICE_SYNCING);
    combo (E::elem_arpSettings_arp_play_swing).setSelectedItemIndex (3, juce::sendNotificationSync);
    favCombo (F::ELEM_PAD2_NOTE).setSelectedItemIndex (3, juce::sendNotificationSync);
    favSlider (F::ELEM_PAD2_CC).setValue (9, juce::sendNotificationSync);
    favCombo (F::ELEM_FAV_SELECT).setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty()) << "favourites sliders follow the combo boxes' rule";

    // The settings page's sliders still send during a transfer.
    slider (E::elem_knobs_knob1_knob1_cc_num).setValue (3, juce::sendNotificationSync);
    EXPECT_EQ (environment.sent.size(), 1u);
    environment.sent.clear();

    // A reset sends nothing, whatever it changes.
    device.setStatus (DEVICE_READY);
    slider (E::elem_knobs_knob1_knob1_cc_high).setValue (100, juce::dontSendNotification);
    favSlider (F::ELEM_PAD3_PC).setValue (50, juce::dontSendNotification);
    page().setGuiDefaultValues (0);
    favs().setGuiDefaultValues (5);
    settle();

    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (slider (E::elem_knobs_knob1_knob1_cc_high).getValue(), 127.0);
    EXPECT_EQ (favSlider (F::ELEM_PAD3_PC).getValue(), 0.0);
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
}

TEST_F (FinchPagesTest, DefaultsNameItemsOfTheirLists)
{
    favs().setGuiDefaultValues (0);
    page().setGuiDefaultValues (0);

    EXPECT_EQ (favCombo (F::ELEM_FAV_SELECT).getText(), "1");
    EXPECT_EQ (combo (E::elem_joystick_pb_range_PB_Range).getText(), " 2");
    EXPECT_EQ (combo (E::elem_generalSettings_noteplay_Transpose).getSelectedId(), 13);
    EXPECT_EQ (combo (E::elem_generalSettings_noteplay_Octave).getSelectedId(), 4);
    EXPECT_EQ (slider (E::elem_arpSettings_arp_tempo_BPM).getValue(), 120.0);

    for (int pad = 0; pad < 16; ++pad)
    {
        EXPECT_EQ (favCombo (F::ELEM_PAD1_MODE + pad).getText(), "Gate");
        EXPECT_EQ (favCombo (F::ELEM_PAD1_NOTE + pad).getText(), "C3");
    }

    juce::ValueTree defaults ("root");
    device.getDeviceValues (defaults, true);
    EXPECT_EQ (defaults.getProperty ("FINCH-0012").toString(), "Oct 1");
    EXPECT_EQ ((int) defaults.getProperty ("FINCH-0016"), 120);
    EXPECT_EQ ((int) defaults.getProperty ("FINCH-0048"), 127);
    EXPECT_EQ (defaults.getProperty ("name").toString(), "default");
    EXPECT_EQ (defaults.getNumProperties(), 58);

    juce::ValueTree favDefaults ("favourites");
    favs().getGuiElementValues (favDefaults, true);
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
    device.enablePages (false);
    EXPECT_FALSE (page().isEnabled());
    EXPECT_FALSE (favs().isEnabled());

    device.enablePages (true);
    EXPECT_TRUE (page().isEnabled());
    EXPECT_TRUE (favs().isEnabled());
}

TEST_F (FinchPagesTest, ValueQueriesAnswerEachPageInWireForm)
{
    slider (E::elem_arpSettings_arp_tempo_BPM).setValue (300, juce::dontSendNotification);
    favSlider (F::ELEM_PAD1_CC).setValue (77, juce::dontSendNotification);
    favCombo (F::ELEM_PAD1_MODE).setSelectedItemIndex (1, juce::dontSendNotification);

    EXPECT_EQ ((int) device.getGuiElementVal (0, 0x16, false), 300);
    EXPECT_EQ ((int) device.getGuiElementVal (2, 0x10, false), 77);
    EXPECT_EQ ((int) device.getGuiElementVal (8, 0x30, false), 2);
    EXPECT_EQ ((int) device.getGuiElementVal (1, 0x5F, false), 0);
    EXPECT_EQ ((int) device.getGuiElementVal (1, 0x45, false), 0);
    EXPECT_TRUE (device.getGuiElementVal (9, 0x10, false).isVoid());
}

//==============================================================================
TEST_F (FinchPagesTest, AFileMissingKeysChangesOnlyTheControlsItNames)
{
    slider (E::elem_arpSettings_arp_tempo_BPM).setValue (250, juce::dontSendNotification);
    slider (E::elem_knobs_knob3_knob3_cc_high).setValue (90, juce::dontSendNotification);

    juce::ValueTree tree ("root");
    tree.setProperty ("FINCH-001E", "CC1", nullptr);
    tree.setProperty ("FINCH-0032", 44.0, nullptr);

    ASSERT_TRUE (device.setDeviceValues (&tree));
    settle();

    EXPECT_EQ (slider (E::elem_arpSettings_arp_tempo_BPM).getValue(), 250.0) << "a missing key leaves its control";
    EXPECT_EQ (slider (E::elem_knobs_knob3_knob3_cc_high).getValue(), 90.0);
    EXPECT_EQ (combo (E::elem_joystick_joystick_x_js_x_mode).getText(), " CC1");
    EXPECT_EQ (slider (E::elem_knobs_knob3_knob3_cc_num).getValue(), 44.0);

    std::vector<int> commands = sentCommands();
    std::sort (commands.begin(), commands.end());
    EXPECT_EQ (commands, (std::vector<int> { 0x1E, 0x32 })) << "only what changed is written";
}

TEST_F (FinchPagesTest, AValueNoWidgetCanShowRefusesTheWholeFile)
{
    struct Case
    {
        const char* key;
        juce::var value;
    };

    const Case cases[] = {
        { "FINCH-0016", 900.0 },       // a tempo beyond 300
        { "FINCH-0016", 10 },          // below 20
        { "FINCH-0030", -1.0 },
        { "FINCH-0030", "forty" },     // text for a number
        { "FINCH-0019", "13" },        // no such transpose
        { "FINCH-001E", "" },          // no choice at all
        { "FINCH-0024", juce::var (juce::Array<juce::var> { 1, 2 }) },
        { "FINCH-0022", std::numeric_limits<double>::quiet_NaN() },
        { "FINCH-001D", std::numeric_limits<double>::infinity() },
    };

    const auto before = settingsValues();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        ScriptedPrompts::current().reset();

        juce::ValueTree tree ("root");
        tree.setProperty ("FINCH-0031", 12.0, nullptr); // a good value beside the bad one
        tree.setProperty (c.key, c.value, nullptr);

        EXPECT_FALSE (device.setDeviceValues (&tree));
        settle();
        EXPECT_TRUE (ScriptedPrompts::current().wasShown ("Load Project"));
        EXPECT_EQ (settingsValues(), before);
        EXPECT_TRUE (environment.sent.empty());
    }
}
