/*
 * Works the page's widgets as a person would and checks the messages that reach environment.sent,
 * then the ways values enter and leave the page as a whole: defaults, value trees and conversions,
 * with the panel's layout last. An edit made with sendNotificationSync has sent its message by the
 * time the call returns, while queued reactions need settle() before the record can be judged.
 * Trees come from getDeviceValues() and go back through setDeviceValues(), which shows values
 * without sending them. Snapshots from pageMidiValues() are compared before and after.
 */
#include "DunlinFixture.h"

using namespace Solvane;
using Page = DunlinDeviceSettingsV010000;

class DunlinSettingsPageTest : public DunlinFixture
{
protected:
    void SetUp() override
    {
        page();
        // Needed for edits of combo boxes, which send nothing while a transfer runs.
        device.setStatus (DEVICE_READY);
    }

    // Finds the item by its exact text, leading space included, and picks it with a synchronous
    // notification, so any message is out on return. FAIL() ends only this helper: the calling
    // test goes on with the box unchanged.
    void selectItem (int element, const juce::String& text)
    {
        auto* combo = panel().getCombo (element);
        for (int i = 0; i < combo->getNumItems(); ++i)
            if (combo->getItemText (i) == text)
                return combo->setSelectedItemIndex (i, juce::sendNotificationSync);

        FAIL() << "no item " << text;
    }

    /** Every widget set to a value of its own, as a person could leave them. */
    void fillDistinctValues()
    {
        for (auto& p : DunlinParameterTableV010000::parameters())
            if (p.isSlider())
                panel().getSlider (p.element)->setValue (p.widget == DunlinParameterV010000::Widget::voltageBar ? 3.25 : p.command % 90 + 7.5,
                                                         juce::dontSendNotification);

        const std::pair<int, const char*> picks[] = { { E::elemRowCMode, " Control Change" }, { E::elemRowAMidiChannel, "9" },
                                                      { E::elemRowCMidiChannel, " Both" }, { E::elemMidiChannelSource, " User" },
                                                      { E::elemTrigLevelMode, " High" }, { E::elemScale, " 1/16" } };
        for (auto [element, text] : picks)
        {
            // Not selectItem(), which would notify and send each pick.
            auto* combo = panel().getCombo (element);
            for (int i = 0; i < combo->getNumItems(); ++i)
                if (combo->getItemText (i) == text)
                    combo->setSelectedItemIndex (i, juce::dontSendNotification);
        }
    }

    juce::String comboText (int element) { return panel().getCombo (element)->getText(); }
};

TEST_F (DunlinSettingsPageTest, EveryEditSendsItsParameterWithItsDescription)
{
    struct Case
    {
        const char* label;
        std::function<void()> edit;
        std::vector<int> expected;
        const char* description;
    };

    // Step elements follow one another like their commands: elemRowBStep1 + 2 is the third step,
    // 0x20 + 2 = 0x22. The 20.7 is rounded to 21 before it is sent. A combo box sends the MIDI
    // value that belongs to its text, so " 1/16" goes out as 3.
    const Case cases[] = {
        { "a step knob moves in whole steps", [&] { panel().getSlider (E::elemRowBStep1 + 2)->setValue (20.7, juce::sendNotificationSync); },
          bytesOf (dunlin ({ 0x22, 21 })), "CHB_rowCHB_3" },
        { "Row C's last knob", [&] { panel().getSlider (E::elemRowCStep1 + 7)->setValue (127.0, juce::sendNotificationSync); },
          bytesOf (dunlin ({ 0x37, 127 })), "CHC_rowCHC_8" },
        { "the CC number", [&] { panel().getSlider (E::elemCcNumber)->setValue (100.0, juce::sendNotificationSync); },
          bytesOf (dunlin ({ 0x46, 100 })), "rowc_settings_cc_numCCNum" },
        { "Row C mode", [&] { selectItem (E::elemRowCMode, " Control Change"); }, bytesOf (dunlin ({ 0x45, 2 })),
          "rowc_settings_modeRowCMode" },
        { "Row A MIDI channel 16", [&] { selectItem (E::elemRowAMidiChannel, "16"); }, bytesOf (dunlin ({ 0x47, 16 })),
          "midiSettingsch_A_midi_channel" },
        { "Row C MIDI channel Both", [&] { selectItem (E::elemRowCMidiChannel, " Both"); }, bytesOf (dunlin ({ 0x48, 3 })),
          "midiSettingsch_C_midi_channel" },
        { "channel source", [&] { selectItem (E::elemMidiChannelSource, " User"); }, bytesOf (dunlin ({ 0x49, 2 })),
          "midiSettingsch_A_midi_channel_source" },
        { "trigger level", [&] { selectItem (E::elemTrigLevelMode, " High"); }, bytesOf (dunlin ({ 0x50, 2 })),
          "otherSettingsTrigLevelMode" },
        { "scale", [&] { selectItem (E::elemScale, " 1/16"); }, bytesOf (dunlin ({ 0x51, 3 })), "otherSettingsScale" },
    };

    for (const auto& c : cases)
    {
        environment.sent.clear();
        c.edit();
        // The count also catches an edit that sends twice, and stops the test before sent[0] is
        // read from an empty list.
        ASSERT_EQ (environment.sent.size(), 1u) << c.label;
        EXPECT_EQ (bytesOf (environment.sent[0].message), c.expected) << c.label;
        EXPECT_EQ (environment.sent[0].description, c.description) << c.label;
    }
}

// A CC number the controller reports below the slider's range (0, shown as 1) is not written back as 1; once the
// person drags the slider to a value of its own, that value is what is sent.
TEST_F (DunlinSettingsPageTest, AReportedValueOutsideTheSliderIsKeptUntilThePersonMovesIt)
{
    auto* slider = panel().getSlider (E::elemCcNumber);
    deliver (dunlin ({ 0x46, 0 }));
    EXPECT_EQ (slider->getValue(), 1.0);
    EXPECT_TRUE (environment.sent.empty());

    // The drag's notifications, as the slider sends them while the mouse moves it: 1 to 5.
    for (double value : { 2.0, 3.5, 5.0 })
        slider->setValue (value, juce::sendNotificationSync);

    ASSERT_FALSE (environment.sent.empty()) << "the dragged CC number was never sent";
    // Only the last message counts here; how many the drag sends on its way to 5 is left open.
    EXPECT_EQ (bytesOf (environment.sent.back().message), bytesOf (dunlin ({ 0x46, 5 })));
    EXPECT_EQ (environment.sent.back().description, "rowc_settings_cc_numCCNum");
    for (const auto& sent : environment.sent)
        EXPECT_NE (bytesOf (sent.message), bytesOf (dunlin ({ 0x46, 1 }))) << "the 1 only shown was sent";
}

TEST_F (DunlinSettingsPageTest, ATransferHoldsBackComboBoxesButNotKnobs)
{
    device.setStatus (DEVICE_SYNCING);
    selectItem (E::elemScale, " 1/8");
    EXPECT_TRUE (environment.sent.empty());

    panel().getSlider (E::elemRowAStep1)->setValue (42.0, juce::sendNotificationSync);
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), bytesOf (dunlin ({ 0x10, 42 })));

    // A knob holds whole steps: turned within one it sends nothing, to the next it sends that one once.
    environment.sent.clear();
    // 42.4 snaps back to the 42 already held, so nothing changes; 42.9 snaps to 43 and does.
    panel().getSlider (E::elemRowAStep1)->setValue (42.4, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());
    panel().getSlider (E::elemRowAStep1)->setValue (42.9, juce::sendNotificationSync);
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), bytesOf (dunlin ({ 0x10, 43 })));
}

TEST_F (DunlinSettingsPageTest, DisplayOnlyWidgetsNeverWrite)
{
    for (int element : { E::elemVoltageOutA, E::elemVoltageOutB, E::elemVoltageOutC })
    {
        auto* bar = panel().getSlider (element);
        EXPECT_FALSE (bar->isEnabled());
        // Notifies as an edit would, so the empty record at the end shows that the bars do not
        // write. The MIDI value drops the fraction: 7.995 becomes 7. The command follows from the
        // element's distance to the first bar, 0x41 to 0x43.
        bar->setValue (7.995, juce::sendNotificationSync);
        EXPECT_EQ (page().getGuiElemMidiValue ((Page::MidiCmd) (0x41 + element - E::elemVoltageOutA)), 7);
    }

    deliver (dunlin ({ 0x42, 6 })); // a value from the controller
    EXPECT_EQ (panel().getSlider (E::elemVoltageOutB)->getValue(), 6.0);
    deliver (dunlin ({ 0x43, 200 })); // not a MIDI value: nothing shown
    // 7 is what the loop above left on this bar, so the 200 did not touch it.
    EXPECT_EQ (page().getGuiElemMidiValue (Page::MidiCmd::voltageOutC), 7);

    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (page().getGuiElemMidiValue (Page::MidiCmd::keyboardDisplay), 0);
}

TEST_F (DunlinSettingsPageTest, DefaultsResetThePageWithoutWritingToTheController)
{
    fillDistinctValues();
    environment.sent.clear();

    device.setDefaultValues();
    // Lets queued notifications run; without it an unwanted write could still be waiting when the
    // record is checked.
    settle();

    // Sending the resets would wipe the controller's settings before the sync that follows reads them.
    EXPECT_TRUE (environment.sent.empty());

    // Three rows of eight steps, whose elements run on from Row A through Row C.
    for (int step = 0; step < 24; ++step)
        EXPECT_EQ (panel().getSlider (E::elemRowAStep1 + step)->getValue(), 0.0);
    EXPECT_EQ (panel().getSlider (E::elemVoltageOutA)->getValue(), 0.0);
    EXPECT_EQ (panel().getSlider (E::elemCcNumber)->getValue(), 64.0);

    // Only the Row A channel has an item "1"; the other boxes show none, not what an earlier controller reported.
    EXPECT_EQ (comboText (E::elemRowAMidiChannel), "1");
    EXPECT_EQ (comboText (E::elemRowCMode), "");
    EXPECT_EQ (comboText (E::elemScale), "");
    EXPECT_EQ (panel().getCombo (E::elemScale)->getSelectedItemIndex(), -1);

    // After the defaults, edits send again.
    panel().getSlider (E::elemRowAStep1)->setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (environment.sent.size(), 1u);
}

TEST_F (DunlinSettingsPageTest, ValueTreesHoldThirtyFourKeysAndRestoreThePage)
{
    juce::ValueTree defaults ("root");
    device.getDeviceValues (defaults, true);
    // A key's number need not equal the command: 0001 is the first Row A step, command 0x10, while
    // 0046 is command 0x46. Sliders are stored as numbers and boxes as text, and a box's key may
    // begin with petrel.
    EXPECT_EQ (defaults.getNumProperties(), 34);
    EXPECT_EQ (defaults["dunlin-0001"], juce::var (0));
    EXPECT_EQ (defaults["dunlin-0046"], juce::var (64));
    EXPECT_EQ (defaults["petrel-0051"], juce::var ("1"));
    EXPECT_FALSE (defaults.hasProperty ("dunlin-0044"));

    fillDistinctValues();
    juce::ValueTree saved ("root");
    device.getDeviceValues (saved, false);
    EXPECT_EQ (saved["dunlin-0045"], juce::var (" Control Change")); // untrimmed
    EXPECT_TRUE (saved["dunlin-0021"].isDouble());
    const auto values = pageMidiValues();

    // A fresh device restores every widget from the tree and sends nothing: the load's own transfer writes them.
    FakeAppEnvironment otherEnvironment;
    DunlinDevice other (new DunlinDeviceImpV010000 (&otherEnvironment));
    auto& otherImp = dynamic_cast<DunlinDeviceImpV010000&> (*other.getImplementation());
    // In this status a notified widget would send, so the empty record below shows that the load
    // itself is silent.
    other.setStatus (DEVICE_READY);
    ASSERT_TRUE (other.setDeviceValues (&saved));
    settle();

    for (auto [command, value] : values)
        EXPECT_EQ (otherImp.getSettingsPage().getGuiElemMidiValue ((Page::MidiCmd) command), value) << std::hex << command;

    EXPECT_TRUE (otherEnvironment.sent.empty());

    // The defaults tree restores the sliders and Row A's channel, leaving the other boxes.
    ASSERT_TRUE (device.setDeviceValues (&defaults));
    settle();
    EXPECT_EQ (panel().getSlider (E::elemRowBStep1)->getValue(), 0.0);
    EXPECT_EQ (panel().getSlider (E::elemCcNumber)->getValue(), 64.0);
    EXPECT_EQ (comboText (E::elemRowAMidiChannel), "1");
    // setDefaultValues() empties a box that has no item "1"; a load leaves its pick alone.
    EXPECT_EQ (comboText (E::elemRowCMidiChannel), " Both");
}

TEST_F (DunlinSettingsPageTest, TreesOfOtherModelsOrOddValuesLoseNothing)
{
    fillDistinctValues();
    const auto before = pageMidiValues();

    juce::ValueTree invalid;
    juce::ValueTree otherModel ("root");
    // The prefix alone does not decide whether a key belongs to this model: petrel-0048 is read
    // further down, petrel-0010 is not.
    otherModel.setProperty ("petrel-0010", 5, nullptr);
    otherModel.setProperty ("marten-0001", "x", nullptr);

    environment.sent.clear();
    EXPECT_FALSE (device.setDeviceValues (nullptr));
    EXPECT_FALSE (device.setDeviceValues (&invalid));
    EXPECT_FALSE (device.setDeviceValues (&otherModel));
    settle();
    EXPECT_EQ (pageMidiValues(), before);
    EXPECT_TRUE (environment.sent.empty());

    // Values no widget can take, and missing keys, are left out: each widget keeps its value, unwritten, and is named.
    juce::ValueTree odd ("root");
    odd.setProperty ("dunlin-0001", std::numeric_limits<double>::quiet_NaN(), nullptr);
    odd.setProperty ("dunlin-0002", 1.0e300, nullptr);
    odd.setProperty ("dunlin-0003", -5, nullptr);
    // Text is refused for a slider even where it spells a number.
    odd.setProperty ("dunlin-0004", "12.5", nullptr);
    odd.setProperty ("dunlin-0005", juce::Array<juce::var> { 1, 2 }, nullptr);
    odd.setProperty ("dunlin-0041", 99, nullptr);
    odd.setProperty ("dunlin-0045", 2, nullptr);
    odd.setProperty ("petrel-0048", "  Ch B ", nullptr);
    ASSERT_TRUE (device.setDeviceValues (&odd));
    settle();

    const auto after = pageMidiValues();
    for (int command : { 0x10, 0x11, 0x12, 0x13, 0x14, 0x41, 0x46 })
        EXPECT_EQ (after.at (command), before.at (command)) << std::hex << command;
    // The shown values stay, but with nothing writable a later transfer has no value to send for
    // these. The bar 0x41 is checked for its shown value only.
    for (int command : { 0x10, 0x11, 0x12, 0x13, 0x14, 0x46 })
        EXPECT_TRUE (page().getWritableValue (command).isVoid()) << std::hex << command;

    EXPECT_EQ (comboText (E::elemRowCMode), " Control Change") << "a number is the MIDI value a save kept as reported";
    EXPECT_EQ (comboText (E::elemRowCMidiChannel), " Ch B") << "texts compare trimmed";

    // Each line gives the widget's name and the reason. An array counts as no entry: Channel A 5
    // gets the same words as CC Num, whose key is absent.
    const auto leftOut = page().getLeftOutOfLoad();
    for (const auto* line : { "Channel A 1: the file holds no number", "Channel A 2: 1e+300 is outside 0 to 127",
                              "Channel A 3: -5 is outside 0 to 127", "Channel A 4: \"12.5\" is no number",
                              "Channel A 5: the file holds none", "CC Num: the file holds none" })
        EXPECT_TRUE (leftOut.contains (line)) << line << "\n" << leftOut.joinIntoString ("\n");
    EXPECT_FALSE (leftOut.joinIntoString ("\n").contains ("output")) << "display-only bars are never written: not named";
}

TEST_F (DunlinSettingsPageTest, ConversionsFollowTheChoiceLists)
{
    // The two lists run in parallel: the choice at one position has the MIDI value at the same
    // position.
    struct Case
    {
        juce::var value;
        const char* kind;
        const char* choices;
        const char* midiValues;
        int out;
    };

    // Splitting at the comma keeps the space, so only " Control Change" is found, in second place,
    // giving 2. No match gives 0. A numeric list counts from one, so "5" becomes 4. Sliders drop
    // the fraction, 63.9 to 63, and the kind "label" gives 0.
    const Case outCases[] = {
        { " Control Change", "combo_stringlist", "Velocity, Control Change", "1,2", 2 },
        { "Control Change", "combo_stringlist", "Velocity, Control Change", "1,2", 0 }, // exact lookup
        { "", "combo_stringlist", "Velocity, Control Change", "1,2", 0 },
        { "5", "combo_numlist", "", "", 4 },
        { 63.9, "slider", "", "", 63 },
        { 7.995, "slider", "", "", 7 },
        { "x", "label", "", "", 0 },
    };

    for (const auto& c : outCases)
        EXPECT_EQ (Page::convertOutValue (c.value, c.kind, c.choices, c.midiValues), c.out) << c.value.toString();

    // The way back trims: 2 yields "Ch B", which the exact lookup above would not find again as it
    // stands. A value outside the list yields an empty text, and 4 in a numeric list becomes 5.
    EXPECT_EQ (Page::convertInValue (2, "combo_stringlist", "Ch A, Ch B, Both", "1,2,3"), juce::var ("Ch B"));
    EXPECT_EQ (Page::convertInValue (4, "combo_stringlist", "Ch A, Ch B, Both", "1,2,3"), juce::var (""));
    EXPECT_EQ (Page::convertInValue (4, "combo_numlist", "", ""), juce::var (5));
    EXPECT_EQ (Page::convertInValue (9, "slider", "", ""), juce::var (9));

    // A box with nothing selected reports 0.
    EXPECT_EQ (page().getGuiElemMidiValue (Page::MidiCmd::rowCMode), 0);
    // Row A's channel already has an item selected on a new page. 0x52 lies past the scale's 0x51,
    // the last command, and reports 0 too.
    EXPECT_EQ (page().getGuiElemMidiValue (Page::MidiCmd::rowAMidiChannel), 1);
    EXPECT_EQ (page().getGuiElemMidiValue ((Page::MidiCmd) 0x52), 0);
}

TEST_F (DunlinSettingsPageTest, PanelHoldsItsWidgetsNamedAsTheirBuilders)
{
    EXPECT_EQ (panel().getLabels().size(), 51);

    int sliders = 0, combos = 0;
    for (auto* child : panel().getChildren())
    {
        sliders += dynamic_cast<juce::Slider*> (child) != nullptr ? 1 : 0;
        combos += dynamic_cast<juce::ComboBox*> (child) != nullptr ? 1 : 0;
    }
    // 24 step knobs, three voltage bars and the CC number.
    EXPECT_EQ (sliders, 28);
    EXPECT_EQ (combos, 6);

    for (auto& p : DunlinParameterTableV010000::parameters())
    {
        // Both branches are cast to the common base because the two pointer types do not convert
        // to one another. The keyboard entry is neither slider nor box, so it is skipped before
        // the null check.
        juce::Component* widget = p.isSlider() ? (juce::Component*) panel().getSlider (p.element)
                                               : (juce::Component*) panel().getCombo (p.element);
        if (p.widget == DunlinParameterV010000::Widget::keyboard)
            continue;
        ASSERT_NE (widget, nullptr) << p.componentName;
        EXPECT_EQ (widget->getName(), p.componentName);
    }

    // Laid out in a small viewport, the knob rows wrap within its width and the content scrolls.
    page().setSize (600, 400);
    auto& panelWidget = static_cast<ferrocast::widgets::PanelWidget&> (panel());
    // 600 less 10 on either side leaves 580.
    EXPECT_EQ (panelWidget.getPanelContentWidth(), 600 - 2 * 10);
    EXPECT_GT (panelWidget.getPanelContentHeight(), 400);
    EXPECT_EQ (panel().getSlider (E::elemRowAStep1)->getWidth(), 60);
    EXPECT_EQ (panel().getSlider (E::elemRowAStep1)->getX(), 10 + 180 + 30);
    EXPECT_EQ (panel().getCombo (E::elemScale)->getHeight(), 24);
}
