/*
 * Checks the Siskin settings pages in both directions: an edit to a widget must send the right
 * message, and a message from the controller must move the widgets without being sent back. Edits
 * go through the real controls with synchronous notification, and their messages are read from the
 * environment's record. Incoming messages take the device's own path through deliver(). Button
 * clicks and layout changes finish later, on the message loop or a page timer, so those tests pump
 * messages before they check. The last two tests call static layout and combo box helpers and need
 * no device.
 */
#include "PostedMessages.h"
#include "SiskinFixture.h"
#include "siskin/SiskinCalibrationV010000.h"

using namespace Solvane;
using namespace Solvane::Siskin;

class SiskinPagesTest : public SiskinFixture
{
protected:
    void SetUp() override
    {
        SiskinFixture::SetUp();
        // Gives both pages a size, so their controls are laid out before a test looks at
        // visibility or positions.
        imp().getPage (0)->setSize (1000, 700);
        imp().getPage (1)->setSize (1000, 700);
        environment.sent.clear();
    }

    /** The one message an edit sent, with its description. */
    std::vector<int> onlySent (juce::String* description = nullptr)
    {
        EXPECT_EQ (environment.sent.size(), 1u);
        // EXPECT does not stop the test, so this return keeps sent[0] from being read when nothing
        // was sent.
        if (environment.sent.empty())
            return {};
        if (description != nullptr)
            *description = environment.sent[0].description;
        auto bytes = bytesOf (environment.sent[0].message);
        // Emptied so that the next call sees just the next edit. A message left over from an
        // earlier step would make the count above fail.
        environment.sent.clear();
        return bytes;
    }

    void choose (int page, Parameter p, int index)
    {
        // The synchronous notification runs the page's handler inside this call, so the message is
        // already recorded when choose() returns.
        control<juce::ComboBox> (page, p).setSelectedItemIndex (index, juce::sendNotificationSync);
    }
};

TEST_F (SiskinPagesTest, BuildingThePagesSendsNothing)
{
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (control<juce::ComboBox> (0, KeyBoardSound).getNumItems(), 128);
    // The note boxes list notes by number, with 60 named C3. 127 is 67 semitones higher, five
    // octaves and a fifth, which gives G8.
    EXPECT_EQ (control<juce::ComboBox> (0, PAD1BankANote).getItemText (60), "C3");
    EXPECT_EQ (control<juce::ComboBox> (0, PAD1BankANote).getItemText (127), "G8");
    EXPECT_EQ (control<juce::ComboBox> (0, PAD1BankANote).getText(), "C3");
    EXPECT_EQ (devicePage().getMainBox().items.size(), 27);
}

TEST_F (SiskinPagesTest, EditsSendTheParametersMessage)
{
    // Every value read, as after a whole sync: a message that would carry one never read does not go.
    for (int p = 0; p < Solvane::Siskin::numParameters; ++p)
        device.getValuesOrigin().markRead (Solvane::Siskin::ParamTable[p].name);
    // Starts as a non-empty text, so the check for "" below proves that onlySent() filled it in
    // from the message.
    juce::String description = "unset";
    choose (0, MidiOutClock, 3);
    EXPECT_EQ (onlySent (&description), siskinBytes ({ 0x4D, 0x03 }));
    EXPECT_EQ (description, "");
    EXPECT_EQ (state().getValue (MidiOutClock), 3);

    control<juce::Slider> (0, Luminance).setValue (200, juce::sendNotificationSync);
    // 200 is over 127, so its top bit moves into the leading byte: 02 marks the second byte, and
    // 0x48 + 0x80 = 200.
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x4B, 0x02, 0x00, 0x48 }));

    choose (0, Din2Dout, 1);
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x4A, 0x00, 0x01, 0x00 }));

    choose (0, ArpSwitch, 1);
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x10, 0x01 }));
    // The tempo slider follows the arpeggiator switch, which the edit above turned on.
    EXPECT_TRUE (control<juce::Slider> (0, ArpTempo).isEnabled());

    // Written straight to the state, which sends nothing. They are the other two values of the pad
    // message, so the note edit below must pick them up.
    state().setValue (PAD3BankBCC, 4);
    state().setValue (PAD3BankBPC, 2);
    choose (0, PadBank, 1);
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x46, 0x01 }));
    choose (0, PAD3BankBNote, 62);
    // Editing one value sends the pad's whole message. The address counts through both banks, so
    // pad 3 of bank B is 8 + 2 = 0x0A, followed by note 62, CC 4 and program 2.
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x40, 0x0A, 0x3E, 0x04, 0x02 }));

    choose (1, InternalSounds, 1);
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x44, 0x01 }));
    control<juce::Slider> (1, Knob3BankBCC).setValue (9, juce::sendNotificationSync);
    // Knobs are addressed the same way: knob 3 of bank B is 8 + 2 = 0x0A.
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x30, 0x0A, 0x09 }));
}

TEST_F (SiskinPagesTest, FavouritesTravelWithReadAndSend)
{
    choose (0, FavouriteIndex, 2);
    EXPECT_TRUE (environment.sent.empty()) << "choosing a favourite only stores it";
    EXPECT_EQ (state().getValue (FavouriteIndex), 2);

    control<juce::Button> (0, FavouriteSend).triggerClick();
    // triggerClick() only posts the click, so the button's handler has not run until the posted
    // messages are handled.
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x43, 0x02 }));

    // Twice, because a second read of the same favourite must go out again although nothing has
    // changed in between.
    for (int click = 0; click < 2; ++click)
    {
        control<juce::Button> (0, FavouriteRead).triggerClick();
        ASSERT_TRUE (handlePostedMessages());
        EXPECT_EQ (onlySent(), siskinBytes ({ 0x42, 0x02 }));
    }
}

TEST_F (SiskinPagesTest, FactoryResetAsksFirst)
{
    auto& prompts = ScriptedPrompts::current();
    // One answer for each click below: the first prompt is cancelled, the second confirmed.
    prompts.okAnswers = { false, true };

    control<juce::Button> (0, FactoryReset).triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_TRUE (environment.sent.empty()) << "Cancel sends nothing";
    ASSERT_TRUE (prompts.wasShown ("Reset"));
    EXPECT_TRUE (prompts.shown.back().message.contains ("This will erase all settings on the device"));

    control<juce::Button> (0, FactoryReset).triggerClick();
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_EQ (onlySent(), siskinBytes ({ 0x7D }));
}

TEST_F (SiskinPagesTest, RepliesMoveTheWidgetsAndNothingIsEchoed)
{
    // Gate is set by its index. The tempo is packed: 01 2C is 300, and the leading 00 says neither
    // byte had its top bit set. In the joystick message, 01 addresses the Y axis, 02 is the mode,
    // and 0A, 0B and 0C are the single, left and right CC.
    deliver (siskinMessage ({ 0x48, 0x02 }));
    deliver (siskinMessage ({ 0x16, 0x00, 0x01, 0x2C }));
    deliver (siskinMessage ({ 0x41, 0x01, 0x02, 0x0A, 0x0B, 0x0C }));
    deliver (siskinMessage ({ 0x10, 0x01 }));

    EXPECT_EQ (control<juce::ComboBox> (0, Gate).getSelectedItemIndex(), 2);
    EXPECT_EQ (control<juce::Slider> (0, ArpTempo).getValue(), 300.0);
    EXPECT_EQ (control<juce::Slider> (1, JoyStickYLeftCC).getValue(), 11.0);
    // Mode 2 shows the left and right sliders in place of the single one. The X axis got no
    // message, so its left slider stays hidden.
    EXPECT_TRUE (control<juce::Slider> (1, JoyStickYLeftCC).isVisible());
    EXPECT_TRUE (control<juce::Slider> (1, JoyStickYRightCC).isVisible());
    EXPECT_FALSE (control<juce::Slider> (1, JoyStickYSingleCC).isVisible());
    EXPECT_FALSE (control<juce::Slider> (1, JoyStickXLeftCC).isVisible());
    EXPECT_TRUE (control<juce::ComboBox> (0, ArpMode).isEnabled());
    // Any relayout the values asked for, and what was posted, done: nothing was sent by then.
    ASSERT_TRUE (pumpUntil ([&] { return ! devicePage().getCoordinator().isRelayoutPending() && ! knobPage().getCoordinator().isRelayoutPending(); }, 60000));
    // An echo could be sent from a posted message as well as from deliver() itself, so the queue
    // is emptied before the record is checked.
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (SiskinPagesTest, PagesBuiltLaterShowTheState)
{
    // Pages are made after a sync filled the state: they start from it, not from fixed selections.
    SiskinDeviceImpV010000 other (&environment);
    // A second implementation is used because SetUp() has already built the fixture's pages. Its
    // state must be filled before the first getPage() below.
    auto& s = other.getState();
    s.setValue (JoyStickXMode, 1);
    s.setValue (JoyStickXSingleCC, 33);
    s.setValue (InternalSounds, 1);
    s.setValue (ArpSwitch, 1);

    const auto& knobs = *dynamic_cast<SiskinSettingsPage&> (*other.getPage (1)).getPanel();
    const auto& settings = *dynamic_cast<SiskinSettingsPage&> (*other.getPage (0)).getPanel();
    const auto combo = [] (const SiskinSettingsPanel& p, Parameter q) { return dynamic_cast<juce::ComboBox*> (p.findControl (q)); };
    const auto slider = [] (const SiskinSettingsPanel& p, Parameter q) { return dynamic_cast<juce::Slider*> (p.findControl (q)); };

    EXPECT_EQ (combo (knobs, JoyStickXMode)->getText(), "Single CC");
    EXPECT_TRUE (slider (knobs, JoyStickXSingleCC)->isVisible());
    EXPECT_EQ (slider (knobs, JoyStickXSingleCC)->getValue(), 33.0);
    // With InternalSounds on, the knob bank cannot be chosen.
    EXPECT_FALSE (combo (knobs, KnobBank)->isEnabled());
    // The box lists its choices from the lowest up, so the value 0 shows as -12 and not as a
    // transposition of 0. Octave works the same way and starts at -4.
    EXPECT_EQ (combo (settings, Transpose)->getText(), "-12") << "the value 0";
    EXPECT_EQ (combo (settings, Octave)->getText(), "-4");
    EXPECT_EQ (slider (settings, ArpTempo)->getValue(), 60.0);
    EXPECT_TRUE (combo (settings, ArpTimeDiv)->isEnabled());
    EXPECT_EQ (combo (settings, PadBank)->getText(), "Bank A");
}

TEST_F (SiskinPagesTest, BankAndModeChangesRelayoutAfter100ms)
{
    auto& page = *imp().getPage (0);
    auto& pads = devicePage();
    page.setSize (1000, 700);
    ASSERT_TRUE (handlePostedMessages());
    // Titles 0 to 7 belong to bank A and 8 to 15 to bank B. Testing the first of each shows which
    // bank is laid out.
    ASSERT_TRUE (pads.getPadTitle (0)->isVisible());
    ASSERT_FALSE (pads.getPadTitle (8)->isVisible());

    // Command 46 switches the pad bank. The state changes at once, but the pads keep their old
    // layout until the timer fires.
    deliver (siskinMessage ({ 0x46, 0x01 }));
    EXPECT_TRUE (pads.getCoordinator().isRelayoutPending());
    EXPECT_TRUE (pads.getPadTitle (0)->isVisible()) << "not yet";
    // The relayout comes on the page's own timer, 100 ms on: waited for, not timed.
    ASSERT_TRUE (pumpUntil ([&] { return ! pads.getCoordinator().isRelayoutPending(); }, 60000)) << "the relayout never came";
    EXPECT_FALSE (pads.getPadTitle (0)->isVisible());
    EXPECT_TRUE (pads.getPadTitle (8)->isVisible());
    EXPECT_TRUE (pads.getPadNoteBox (15)->isVisible());

    auto& knobs = knobPage();
    imp().getPage (1)->setSize (1000, 700);
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (knobs.getKnobHeader (0)->isVisible());
    // Turning InternalSounds on replaces the knob rows with the audio effect controls.
    deliver (siskinMessage ({ 0x44, 0x01 }));
    // The relayout comes on the page's own timer, 100 ms on: waited for, not timed.
    ASSERT_TRUE (pumpUntil ([&] { return ! knobs.getCoordinator().isRelayoutPending(); }, 60000)) << "the relayout never came";
    EXPECT_TRUE (knobs.getAudioEffectLabel()->isVisible());
    EXPECT_FALSE (knobs.getKnobHeader (0)->isVisible());
    EXPECT_TRUE (control<juce::Slider> (1, EffectEQHigh).isVisible());

    // Two changes in a row, InternalSounds off and then knob bank B, with one wait for both. Their
    // result is checked at the end of the test, by the headers of knobs 10 and 2.
    deliver (siskinMessage ({ 0x44, 0x00 }));
    deliver (siskinMessage ({ 0x45, 0x01 }));
    // The relayout comes on the page's own timer, 100 ms on: waited for, not timed.
    ASSERT_TRUE (pumpUntil ([&] { return ! knobs.getCoordinator().isRelayoutPending(); }, 60000)) << "the relayout never came";

    // A joystick mode shows its sliders at once; the relayout 100 ms later gives them their place in the row.
    auto& single = control<juce::Slider> (1, JoyStickXSingleCC);
    deliver (siskinMessage ({ 0x41, 0x00, 0x01, 0x05, 0x06, 0x07 }));
    EXPECT_TRUE (single.isVisible());
    // Visible but still without a size, since bounds are given out by the relayout and not by the
    // mode change.
    EXPECT_TRUE (single.getBounds().isEmpty());
    // The relayout comes on the page's own timer, 100 ms on: waited for, not timed.
    ASSERT_TRUE (pumpUntil ([&] { return ! knobs.getCoordinator().isRelayoutPending(); }, 60000)) << "the relayout never came";
    EXPECT_FALSE (single.getBounds().isEmpty());
    // The first value after the mode is the single CC, here 05.
    EXPECT_EQ (single.getValue(), 5.0);
    EXPECT_FALSE (knobs.getAudioEffectLabel()->isVisible());
    EXPECT_TRUE (knobs.getKnobHeader (10)->isVisible());
    EXPECT_FALSE (knobs.getKnobHeader (2)->isVisible());
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (SiskinPagesTest, NarrowPagesKeepA220PixelControlsColumn)
{
    auto& page = *imp().getPage (0);
    page.setSize (1000, 700);
    ASSERT_TRUE (handlePostedMessages());
    // Taken before the page is narrowed, as the height to compare with.
    const int wideHeight = devicePage().getPanelContentHeight();

    page.setSize (400, 700);
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_GT (devicePage().getPanelContentHeight(), wideHeight);

    // Every control takes a line of its own: the arpeggiator's nine controls stack.
    const auto* timeDiv = devicePage().findControl (ArpTimeDiv);
    const auto* trigger = devicePage().findControl (ArpTrigger);
    // The same x shows a single column. The trigger comes eight rows below the time division, and
    // a row is at least 28 pixels high, so the distance must be more than 224.
    EXPECT_EQ (timeDiv->getX(), trigger->getX());
    EXPECT_GT (trigger->getY(), timeDiv->getY() + 8 * 28);
}

TEST_F (SiskinPagesTest, TheCalibrationPageSendsNothing)
{
    auto& calibration = dynamic_cast<SiskinCalibrationV010000&> (panel (2));
    imp().getPage (2)->setSize (400, 400);

    // Works through the page's direct children, so a control added there later is covered too.
    // Each combo box is moved to its last item to provoke a change.
    for (auto* child : calibration.getChildren())
    {
        if (auto* b = dynamic_cast<juce::Button*> (child))
            b->triggerClick();
        if (auto* c = dynamic_cast<juce::ComboBox*> (child))
            c->setSelectedItemIndex (c->getNumItems() - 1, juce::sendNotificationSync);
    }

    // The clicks above were only posted. Checking the record before they are handled would prove
    // nothing about the buttons.
    ASSERT_TRUE (handlePostedMessages());
    EXPECT_TRUE (environment.sent.empty());
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (calibration.findByName ("point"))->getNumItems(), 3);
    // Asking twice must give the same page, so a page is built once and then kept.
    EXPECT_EQ (imp().getPage (2), imp().getPage (2));
}

//==============================================================================
TEST (SiskinSettingsPanel, RowHeightsWrapAtTheWidth)
{
    // Each item takes 118 + 102 = 220 pixels across and 4 + 20 + 4 = 28 down.
    juce::FlexBox row;
    juce::Component a, b, c;
    for (auto* item : { &a, &b, &c })
        row.items.add (juce::FlexItem (*item).withWidth (102).withHeight (20).withMargin ({ 4, 0, 4, 118 }));

    // Three items need exactly 660 pixels for one line. At 659 the third wraps, giving 2 x 28 =
    // 56, and 500 also holds two to a line. At 219 not even one fits, yet each still gets its own
    // line: 3 x 28 = 84.
    const std::pair<float, float> cases[] { { 660, 28 }, { 659, 56 }, { 500, 56 }, { 219, 84 } };
    for (auto [width, height] : cases)
        EXPECT_EQ (SiskinSettingsPanel::getRowHeight (row, width), height) << width;

    juce::FlexBox empty;
    // A row without items takes no height at all, not the height of one line.
    EXPECT_EQ (SiskinSettingsPanel::getRowHeight (empty, 500), 0);
}

TEST (SiskinSettingsPanel, ComboChoicesSelectTheExactText)
{
    juce::ComboBox box;
    // The choices are split at the comma and numbered from 1, because JUCE keeps the id 0 for
    // "nothing selected". "ON" is therefore id 2.
    SiskinSettingsPanel::setComboChoices (&box, "OFF,ON", "ON");
    EXPECT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getItemId (0), 1);
    EXPECT_EQ (box.getSelectedId(), 2);

    juce::ComboBox other;
    SiskinSettingsPanel::setComboChoices (&other, "OFF,ON", "on");
    // The match is case-sensitive. A text that is not among the choices leaves the box without a
    // selection instead of falling back to the first item.
    EXPECT_EQ (other.getSelectedId(), 0);
}
