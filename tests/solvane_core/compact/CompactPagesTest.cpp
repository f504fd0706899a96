/*
 * Exercises the Petrel and Gannet settings pages through their devices: values delivered from the
 * controller, edits, defaults, and saving to and loading from value trees. Both fixtures fetch the
 * page and set the device ready before a test body runs. Messages gather in environment.sent,
 * which tests clear when they need to count from a certain point, and settle() comes between a
 * load or reset and the checks on it. Widgets are set with dontSendNotification when a test needs
 * a starting state without causing a write.
 */
#include "CompactFixture.h"

using namespace Solvane;

class PetrelPageTest : public PetrelFixture
{
protected:
    void SetUp() override
    {
        page();
        device.setStatus (DEVICE_READY);
    }

    // Steps are counted from 1, as in the widgets' names, so step (10) is the control of command
    // 0x19.
    juce::Slider& step (int n) { return *panel().getSlider (E::elemStep1 + n - 1); }
};

TEST_F (PetrelPageTest, StepValuesFromTheControllerAreShownAndChangedOnesGoBack)
{
    // The new value moves the slider from its starting 0, and that change is sent back to the
    // controller as a write of the same value.
    deliver (petrel ({ 0x19, 64 }));
    EXPECT_EQ (step (10).getValue(), 64.0);
    EXPECT_EQ (step (10).getName(), "seqSteps_steps_row_ST_10");
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (bytesOf (environment.sent[0].message), wireOn (petrelHeader, { 0x19, 0x40 }));
    EXPECT_EQ (environment.sent[0].description, "steps_rowST_10");

    // Emptied so that the next check sees just what the repeated value causes.
    environment.sent.clear();
    deliver (petrel ({ 0x19, 64 })); // the value it shows already
    EXPECT_TRUE (environment.sent.empty());

    deliver (petrel ({ 0x20, 5 })); // the keybed carries no value
    EXPECT_EQ (page().getGuiElemMidiValue (PetrelDeviceSettingsV010000::MidiCmd::keybed), 0);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (PetrelPageTest, OutputBarsShowValuesButNeverWrite)
{
    // The bar stops at its maximum of 10, and the page then reports that limited value, not the 37
    // received.
    deliver (petrel ({ 0x23, 37 })); // beyond the bar's 10 V
    EXPECT_EQ (panel().getSlider (E::elemQuantizedOutB)->getValue(), 10.0);
    EXPECT_EQ (page().getGuiElemMidiValue (PetrelDeviceSettingsV010000::MidiCmd::quantizedOutB), 10);

    // The notification is synchronous, so a write would already be in environment.sent. The MIDI
    // value drops the fraction: 3.7 gives 3, where rounding would give 4.
    panel().getSlider (E::elemSequencerOutA)->setValue (3.7, juce::sendNotificationSync);
    EXPECT_EQ (page().getGuiElemMidiValue (PetrelDeviceSettingsV010000::MidiCmd::sequencerOutA), 3);

    EXPECT_TRUE (environment.sent.empty());

    // Nothing on the page can be edited by a person.
    for (int element = 1; element <= 20; ++element)
        EXPECT_FALSE (panel().getSlider (element)->isEnabled()) << element;
}

TEST_F (PetrelPageTest, DefaultsResetThePageWithoutWritingToTheController)
{
    // Values other than 0 are needed first, or a reset that did nothing would pass as well.
    step (3).setValue (12.0, juce::dontSendNotification);
    step (16).setValue (99.5, juce::dontSendNotification);
    panel().getSlider (E::elemQuantizedOutA)->setValue (4.0, juce::dontSendNotification);

    device.setDefaultValues();
    settle();

    EXPECT_TRUE (environment.sent.empty()) << "the sync that follows reads the controller's own values";
    for (auto [command, value] : pageMidiValues())
        EXPECT_EQ (value, 0) << std::hex << command;
}

TEST_F (PetrelPageTest, ValueTreesHoldTwentyKeysAndRestoreThePage)
{
    juce::ValueTree defaults ("root");
    // With true the tree receives the default values and a name; with false, as further down, it
    // receives the page's present values and no name.
    device.getDeviceValues (defaults, true);
    EXPECT_EQ (defaults.getNumProperties(), 21); // the twenty keys and the name
    EXPECT_EQ (defaults["petrel-0001"], juce::var (0));
    EXPECT_EQ (defaults["petrel-0024"], juce::var (0));
    EXPECT_EQ (defaults["name"], juce::var ("default"));
    EXPECT_FALSE (defaults.hasProperty ("petrel-0020")) << "the keybed has no key";

    // Keys count the steps, not the commands: step 10 (0x19) is "petrel-0010".
    for (int n = 1; n <= 16; ++n)
        step (n).setValue (n * 7.5, juce::dontSendNotification);
    panel().getSlider (E::elemSequencerOutB)->setValue (6.25, juce::dontSendNotification);

    juce::ValueTree saved ("root");
    device.getDeviceValues (saved, false);
    EXPECT_EQ (saved.getNumProperties(), 20);
    EXPECT_EQ (saved["petrel-0010"], juce::var (75.0));
    EXPECT_EQ (saved["petrel-0024"], juce::var (6.25));

    // A fresh Petrel restores every widget and sends none of it itself: the load's own transfer writes.
    FakeAppEnvironment otherEnvironment;
    PetrelDevice other (new PetrelDeviceImpV010000 (&otherEnvironment));
    auto& otherImp = dynamic_cast<PetrelDeviceImpV010000&> (*other.getImplementation());
    ASSERT_TRUE (other.setDeviceValues (&saved));
    settle();

    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (otherImp.getSettingsPage().getPanel().getSlider (n)->getValue(), n * 7.5);
    EXPECT_EQ (otherImp.getSettingsPage().getPanel().getSlider (E::elemSequencerOutB)->getValue(), 6.25);

    EXPECT_TRUE (otherEnvironment.sent.empty()) << "the page took the values without sending";

    // A project with 3.7 V on QA shows it; one without step 5 leaves step 5 as it was, unwritten, and names it.
    juce::ValueTree partial ("root");
    // One known key is enough for the load to be accepted.
    partial.setProperty ("petrel-0021", 3.7, nullptr);
    ASSERT_TRUE (device.setDeviceValues (&partial));
    settle();
    EXPECT_NEAR (panel().getSlider (E::elemQuantizedOutA)->getValue(), 3.7, 1e-6);
    EXPECT_EQ (step (5).getValue(), 37.5);
    // Void marks a value that must not be written to the controller. Command 0x14 is step 5, which
    // still shows its 5 * 7.5 = 37.5 from above.
    EXPECT_TRUE (page().getWritableValue (0x14).isVoid());
    EXPECT_TRUE (page().getLeftOutOfLoad().contains ("Steps 5: the file holds none"))
        << page().getLeftOutOfLoad().joinIntoString ("\n");
}

TEST_F (PetrelPageTest, TreesOfOtherModelsOrOddValuesLoseNothing)
{
    // Gives the steps different values, 41 to 56, so that a lost or exchanged one shows in the
    // comparison with before.
    for (int n = 1; n <= 16; ++n)
        step (n).setValue (n + 40, juce::dontSendNotification);
    const auto before = pageMidiValues();

    juce::ValueTree invalid;
    juce::ValueTree dunlinTree ("root");
    dunlinTree.setProperty ("dunlin-0001", 5, nullptr);
    // The prefix alone does not make a tree the Petrel's: 0047 is none of its twenty keys, so the
    // load is refused.
    dunlinTree.setProperty ("petrel-0047", "3", nullptr); // a Dunlin key with the Petrel's prefix

    EXPECT_FALSE (device.setDeviceValues (nullptr));
    EXPECT_FALSE (device.setDeviceValues (&invalid));
    EXPECT_FALSE (device.setDeviceValues (&dunlinTree));
    settle();
    EXPECT_EQ (pageMidiValues(), before);
    EXPECT_TRUE (environment.sent.empty());

    juce::ValueTree odd ("root");
    odd.setProperty ("petrel-0001", std::numeric_limits<double>::quiet_NaN(), nullptr);
    odd.setProperty ("petrel-0002", 1.0e300, nullptr);
    odd.setProperty ("petrel-0003", -5, nullptr);
    odd.setProperty ("petrel-0004", "12.5", nullptr);
    odd.setProperty ("petrel-0005", juce::Array<juce::var> { 1, 2 }, nullptr);
    odd.setProperty ("petrel-0022", 99, nullptr);
    // The load is accepted because the keys are known, although none of their values can be used.
    ASSERT_TRUE (device.setDeviceValues (&odd));
    settle();

    // None of them is made into a value the slider can hold: each keeps its own, is not written and is named.
    for (int n = 1; n <= 5; ++n)
    {
        // Each step still has its starting value: step 2 stays at 42 and is not limited to 127.
        EXPECT_EQ (step (n).getValue(), n + 40.0) << n;
        EXPECT_TRUE (page().getWritableValue (0x10 + n - 1).isVoid()) << n;
    }
    // 99 fits a step but not an output bar, whose range ends at 10, so the bar stays at 0.
    EXPECT_EQ (panel().getSlider (E::elemSequencerOutA)->getValue(), 0.0);

    const juce::StringArray leftOut { "Steps 1: the file holds no number", "Steps 2: 1e+300 is outside 0 to 127",
                                      "Steps 3: -5 is outside 0 to 127", "Steps 4: \"12.5\" is no number",
                                      "Steps 5: the file holds none" };
    // Steps 6 to 16 are absent from the tree and are listed after these, so the text is cut before
    // the first of them. The array given for step 5 is reported just like a missing key.
    EXPECT_EQ (page().getLeftOutOfLoad().joinIntoString ("\n").upToFirstOccurrenceOf ("\nSteps 6", false, false),
               leftOut.joinIntoString ("\n"));
}

TEST_F (PetrelPageTest, PanelHoldsItsWidgetsNamedAsTheirBuilders)
{
    EXPECT_EQ (panel().getLabels().size(), 29);
    ASSERT_NE (panel().getKeyboard(), nullptr);

    int sliders = 0;
    // Counts the panel's real children, so a slider that getSlider() does not reach would be
    // noticed too.
    for (auto* child : panel().getChildren())
        sliders += dynamic_cast<juce::Slider*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (sliders, 20);

    for (const auto* p : page().getParameters().all())
    {
        if (p->isKeyboard())
            continue;

        auto* slider = panel().getSlider (p->element);
        ASSERT_NE (slider, nullptr) << p->componentName;
        EXPECT_EQ (slider->getName(), p->componentName);

        // Commands 0x10 to 0x1F are the steps. The keybed at 0x20 was skipped above, which leaves
        // the output bars.
        const bool isStep = p->command < 0x20;
        EXPECT_EQ (slider->getSliderStyle(), isStep ? juce::Slider::LinearVertical : juce::Slider::LinearBar);
        EXPECT_EQ (slider->getMaximum(), isStep ? 127.0 : 10.0);
        EXPECT_EQ (slider->getTextValueSuffix(), isStep ? "" : " V");

        auto* label = panel().findLabel (juce::String (p->componentName) + "Label");
        ASSERT_NE (label, nullptr);
        // A step's label is attached to its slider, while a bar's label exists unattached.
        EXPECT_EQ (label->getAttachedComponent(), isStep ? slider : nullptr);
    }

    EXPECT_EQ (panel().findLabel ("keyBoard_panel_keybed_KBDLabel")->getText(), "Keyboard");
    EXPECT_EQ (panel().findLabel ("vout_uqa")->getText(), "Sequencer output A");
}

//==============================================================================
class GannetPageTest : public GannetFixture
{
protected:
    void SetUp() override
    {
        page();
        device.setStatus (DEVICE_READY);
    }
};

TEST_F (GannetPageTest, EveryEditSendsItsControlWithItsDescription)
{
    struct Case
    {
        int element;
        double value;
        std::vector<int> expected;
        const char* description;
    };

    // The cases take controls from each row, with the last of the left and right encoders: 0x18 +
    // 4 = 0x1C and 0x1D + 4 = 0x21. The row's name in the description tells the first fader from
    // the touch slider, as both end in UP_1.
    const Case cases[] = {
        { E::elemTopEncoder1, 64, wireOn (gannetHeader, { 0x10, 0x40 }), "top_rowTE_1" },
        { E::elemLeftEncoder1 + 4, 3, wireOn (gannetHeader, { 0x1C, 0x03 }), "left_rowLE_5" },
        { E::elemRightEncoder1 + 4, 99, wireOn (gannetHeader, { 0x21, 0x63 }), "right_rowRE_5" },
        { E::elemFader1, 1, wireOn (gannetHeader, { 0x22, 0x01 }), "upfadersUP_1" },
        { E::elemTouchSlider, 127, wireOn (gannetHeader, { 0x2A, 0x7F }), "touchSliderUP_1" },
    };

    for (const auto& c : cases)
    {
        environment.sent.clear();
        // A synchronous notification sends the message within this call, so the result can be
        // checked without settle().
        panel().getSlider (c.element)->setValue (c.value, juce::sendNotificationSync);
        ASSERT_EQ (environment.sent.size(), 1u) << c.description;
        EXPECT_EQ (bytesOf (environment.sent[0].message), c.expected) << c.description;
        EXPECT_EQ (environment.sent[0].description, c.description);
    }
}

TEST_F (GannetPageTest, DefaultsResetThePageWithoutWritingToTheController)
{
    // Puts every slider at a value other than 0, the highest being 27 * 4 = 108, so a control
    // missed by the reset would show.
    for (int element = 1; element <= 27; ++element)
        panel().getSlider (element)->setValue (element * 4, juce::dontSendNotification);

    device.setDefaultValues();
    settle();

    EXPECT_TRUE (environment.sent.empty()) << "the sync that follows reads the controller's own values";
    for (auto [command, value] : pageMidiValues())
        EXPECT_EQ (value, 0) << std::hex << command;
}

TEST_F (GannetPageTest, ValueTreesHoldTwentySevenKeysCountedInDecimal)
{
    juce::ValueTree defaults ("root");
    device.getDeviceValues (defaults, true);
    EXPECT_EQ (defaults.getNumProperties(), 28); // the 27 keys and the name
    EXPECT_EQ (defaults["gannet-0036"], juce::var (0));

    deliver (gannet ({ 0x1A, 5 }));
    juce::ValueTree saved ("root");
    device.getDeviceValues (saved, false);
    EXPECT_EQ (saved.getNumProperties(), 27);
    // Keys run on in decimal from 0010 for command 0x10, so 0x1A, ten further, is 0020. Key 0026
    // would be the command's own decimal value, and it has to stay at 0.
    EXPECT_EQ (saved["gannet-0020"], juce::var (5.0)) << "command 0x1A is the eleventh control";
    EXPECT_EQ (saved["gannet-0026"], juce::var (0.0));

    // Loading rounds onto the slider's steps; the page sends nothing of its own (the load's transfer writes).
    juce::ValueTree project ("root");
    project.setProperty ("gannet-0010", 63.7, nullptr);
    project.setProperty ("gannet-0036", 300, nullptr);
    // Drops whatever the delivery above caused, so that the check after the load concerns the load
    // alone.
    environment.sent.clear();
    ASSERT_TRUE (device.setDeviceValues (&project));
    settle();

    // A value outside the slider's range and a missing key are left out: the sliders keep theirs, unwritten.
    EXPECT_EQ (panel().getSlider (E::elemTopEncoder1)->getValue(), 64.0);
    EXPECT_EQ (panel().getSlider (E::elemTouchSlider)->getValue(), 0.0);
    // The tree has no gannet-0020, so the third left encoder keeps the 5 delivered earlier and is
    // not written.
    EXPECT_EQ (panel().getSlider (E::elemLeftEncoder1 + 2)->getValue(), 5.0);
    EXPECT_TRUE (page().getWritableValue (0x2A).isVoid());
    EXPECT_TRUE (page().getWritableValue (0x1A).isVoid());
    EXPECT_TRUE (page().getLeftOutOfLoad().contains ("Touch CC Assign: 300 is outside 0 to 127"))
        << page().getLeftOutOfLoad().joinIntoString ("\n");

    EXPECT_TRUE (environment.sent.empty()) << "the page took the values without sending";

    // 15 and 43 lie just outside the controls' commands, 0x10 to 0x2A, and such a command reads as
    // 0.
    EXPECT_EQ (page().getGuiElemMidiValue ((GannetDeviceSettingsV010000::MidiCmd) 15), 0);
    EXPECT_EQ (page().getGuiElemMidiValue ((GannetDeviceSettingsV010000::MidiCmd) 43), 0);
}

TEST_F (GannetPageTest, PanelHoldsItsWidgetsNamedAsTheirBuilders)
{
    EXPECT_EQ (panel().getLabels().size(), 35);
    EXPECT_EQ (panel().getKeyboard(), nullptr);

    for (const auto* p : page().getParameters().all())
    {
        auto* slider = panel().getSlider (p->element);
        ASSERT_NE (slider, nullptr) << p->componentName;
        EXPECT_EQ (slider->getName(), p->componentName);
        EXPECT_TRUE (slider->isEnabled());
        EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxBelow);
        // The encoders end at 0x21; the faders and the touch slider after them are vertical.
        EXPECT_EQ (slider->getSliderStyle(), p->command < 0x22 ? juce::Slider::Rotary : juce::Slider::LinearVertical);
        EXPECT_EQ (panel().findLabel (juce::String (p->componentName) + "Label")->getAttachedComponent(), slider);
    }

    // The label's text need not follow the widget's name: RE_1 shows 6, counting on from the five
    // encoders of the left row.
    EXPECT_EQ (panel().findLabel ("mp_encoders_right_row_RE_1Label")->getText(), "6");
    EXPECT_EQ (panel().findLabel ("touchSlider")->getText(), "Touch CC Assign");
}
