/*
 * Drives the settings page through its combo boxes, sliders and buttons, and checks the SysEx
 * bytes that reach environment.sent, the values the page keeps and its layout. An edit is compared
 * as a whole message built by body(), while replies and ValueTree fills go the other way and are
 * read back from the widgets. The sent list grows with each message, so tests clear it after their
 * setup edits to make index 0 the message under test. Checks on a page's starting state build a
 * second device with its own FakeAppEnvironment.
 */
#include "WrenFixture.h"
#include "wren/WrenParameterTableV010000.h"

using namespace Solvane;

// GoogleTest creates a new object of this class for each TEST_F, so its members do not carry edits
// from one test to the next.
class WrenSettingsPage : public WrenFixture
{
protected:
    static std::vector<int> body (std::initializer_list<int> commandAndPayload)
    {
        // The fixed header, from the SysEx start byte 0xF0. With the payload and the closing 0xF7,
        // body ({ 0x10, 0x01 }) comes to 6 + 2 + 1 = 9 bytes.
        std::vector<int> bytes { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x40 };
        bytes.insert (bytes.end(), commandAndPayload.begin(), commandAndPayload.end());
        bytes.push_back (0xF7);
        return bytes;
    }

    // Synchronous notification runs the slider's listeners before setValue returns, so a test can
    // look at environment.sent on its next line. JUCE notifies only on a change: setting the value
    // a slider already holds would send nothing.
    void setSlider (int element, double value) { panel().getSlider (element)->setValue (value, juce::sendNotificationSync); }
};

// Each edit as a table: the control, the choice, the bytes sent and the monitor's text.
TEST_F (WrenSettingsPage, EachEditSendsItsMessageAtOnce)
{
    struct Case
    {
        int element;
        const char* choice; // a combo box's item; empty: a slider's value
        // Read only when choice is empty; the combo box rows leave it at 0.
        double value;
        std::vector<int> bytes;
        // Compared with the sent description and also printed on failure, to tell which row went
        // wrong.
        const char* description;
    };

    // Channel numbers are not encoded alike: "16" goes out as 0x0F for the In Channel, counted
    // from zero, but as 0x10 for a knob channel, counted from one. "User" is 0x41 in both. Knob
    // messages carry a slot between command and value, so knob 4 sends 0x03 there. The Internal
    // Sound row matters beyond its bytes, because the check after the loop needs it left "On".
    const Case cases[] = {
        { E::SustainPedal_Function, "Hold Keys", 0, body ({ 0x10, 0x01 }), "Sustain Pedal Function" },
        { E::SustainPedal_Function, "Both", 0, body ({ 0x10, 0x03 }), "Sustain Pedal Function" },
        { E::Settings_InChannel, "User", 0, body ({ 0x07, 0x41 }), "MIDI Channel Settings In Channel" },
        { E::Settings_InChannel, "16", 0, body ({ 0x07, 0x0F }), "MIDI Channel Settings In Channel" },
        { E::Settings_OutChannel, "12", 0, body ({ 0x16, 0x0B }), "Output Channel" },
        { E::Settings_OutChannel, "1", 0, body ({ 0x16, 0x00 }), "Output Channel" },
        { E::Transposition_InputChannel, "None", 0, body ({ 0x21, 0x7E }), "Transposition Input Channel" },
        { E::Transposition_InputChannel, "All", 0, body ({ 0x21, 0x41 }), "Transposition Input Channel" },
        { E::Mod_MaxVoltage, "12 V", 0, body ({ 0x4F, 0x0C }), "Gate Max Voltage" },
        { E::Transposition_CenterPitch, "C#3", 0, body ({ 0x2B, 0x3D }), "Transposition Center Pitch" },
        { E::Transposition_CenterPitch, "C3", 0, body ({ 0x2B, 0x3C }), "Transposition Center Pitch" },
        { E::Gate_Output, "S-trig", 0, body ({ 0x47, 0x00 }), "Gate Output" },
        { E::Pitch_Output, "Herz per volt", 0, body ({ 0x46, 0x01 }), "Gate Output" },
        { E::Program_Knob1Channel, "16", 0, body ({ 0x5A, 0x00, 0x10 }), "Programmable Knob1 Channel" },
        { E::Program_Knob1Channel, "User", 0, body ({ 0x5A, 0x00, 0x41 }), "Programmable Knob1 Channel" },
        { E::Internal_sound, "On", 0, body ({ 0x5D, 0x01 }), "Internal Sound" },
        { E::SMod_CCNum, "", 74, body ({ 0x14, 0x4A }), "Mod CCNum" },
        { E::Effect_EQHighSlider, "", 9, body ({ 0x35, 0x09 }), "Audio Effect EQ High" },
        { E::Program_Knob4RangeLow, "", 12, body ({ 0x5B, 0x03, 0x0C }), "Programmable Knob4 RangeLow" },
    };

    for (const auto& c : cases)
    {
        // Without this the messages of earlier rows would pile up, and both the count of one and
        // index 0 would be wrong from the second row on.
        environment.sent.clear();

        if (*c.choice != 0)
            choose (c.element, c.choice);
        else
            setSlider (c.element, c.value);

        // An ASSERT, since the next lines read index 0, which does not exist if nothing was sent.
        // It ends the test, so later rows are not tried.
        ASSERT_EQ (environment.sent.size(), 1u) << c.description << " " << c.choice;
        EXPECT_EQ (sentBytes (0), c.bytes) << c.description << " " << c.choice;
        EXPECT_EQ (environment.sent[0].description, c.description);
    }

    EXPECT_TRUE (panel().getCombo (E::sequence_savingMode)->isEnabled()) << "Internal Sound On enables it";
}

// A knob's widgets are a view on one of two slots, picked by its Mode. The test edits the Shifted
// slot, switches away and back, and expects the value to come from the slot and not from what the
// slider last showed.
TEST_F (WrenSettingsPage, KnobsSendToTheSlotTheirModeShowsAndKeepIt)
{
    choose (E::Program_Knob3Mode, "Shifted");
    EXPECT_TRUE (environment.sent.empty()) << "a Mode switch sends nothing";

    setSlider (E::Program_Knob3CC, 33);
    ASSERT_EQ (environment.sent.size(), 1u);
    EXPECT_EQ (sentBytes (0), body ({ 0x59, 0x06, 0x21 })) << "knob 3 Shifted is slot 6";
    EXPECT_EQ (environment.sent[0].description, "Programmable Knob3 CC");
    EXPECT_EQ (page().getKnobSlot (6, 0), 33) << "the edit is kept in its slot";

    // Normal shows the other slot's 0 and Shifted brings back 33. Both switches move the slider,
    // yet the sent count stays at one, so loading a slot must not count as an edit.
    choose (E::Program_Knob3Mode, "Normal");
    EXPECT_EQ (panel().getSlider (E::Program_Knob3CC)->getValue(), 0.0);
    choose (E::Program_Knob3Mode, "Shifted");
    EXPECT_EQ (panel().getSlider (E::Program_Knob3CC)->getValue(), 33.0);
    EXPECT_EQ (environment.sent.size(), 1u);

    // An update writes the slots, also those no reply has filled.
    EXPECT_EQ ((int) device.getGuiElementVal (0, 0x5906, false), 33);
    // The key packs the command in its high byte and the slot in its low one: 0x5A03 is command
    // 0x5A, slot 3. The expected 65 is 0x41, the byte "User" sends in the edit table above.
    EXPECT_EQ ((int) device.getGuiElementVal (0, 0x5A03, false), 65);
    EXPECT_EQ ((int) device.getGuiElementVal (0, 0x5C07, false), 127);
}

TEST_F (WrenSettingsPage, TheChannelPresetSendsItsFourValuesAndNamesTheSound)
{
    choose (E::channel_sequnece, "4");
    choose (E::channel_channel, "10");
    choose (E::sequence_savingMode, "Pre-Sequence");
    // Drops whatever the three choices above sent, so the count below covers the slider's message
    // alone.
    environment.sent.clear();

    setSlider (E::channel_value, 127);
    EXPECT_EQ (panel().getChannelValueLabel().getText(), "Gun Shot");
    ASSERT_EQ (environment.sent.size(), 1u);
    // All four values travel together, though only the slider moved: 0x01 for the saving mode,
    // 0x04 for sequence "4", 0x0A for channel "10" and 0x7F for 127.
    EXPECT_EQ (sentBytes (0), body ({ 0x5E, 0x01, 0x04, 0x0A, 0x7F }));
    EXPECT_EQ (environment.sent[0].description, "Channel Preset value");

    setSlider (E::channel_value, 0);
    EXPECT_EQ (panel().getChannelValueLabel().getText(), "Piano 1");
}

// Sending is held back by two separate conditions, the device status and whether the page has been
// filled once. The loop covers the status, the fresh device at the end the first fill.
TEST_F (WrenSettingsPage, NothingIsSentWhileATransferRunsOrWaitsNorBeforeTheFirstFill)
{
    for (auto status : { DEVICE_SYNCING, WAITING_DEVICE_ANSWER })
    {
        device.setStatus (status);
        choose (E::Pitch_Output, "Herz per volt");
        choose (E::TrasportMode_Mode, "MIDI CC");
        setSlider (E::Effect_ChorusSlider, 50);
        EXPECT_TRUE (environment.sent.empty()) << status;

        // What follows a combo box follows it still.
        EXPECT_TRUE (panel().getCombo (E::Pitch_ZeroVMidiNote)->isEnabled());
        EXPECT_TRUE (panel().getCombo (E::TrasportPlay_MIDICh)->isVisible());

        // Back to the starting choices, so that in the second round the same two choices are
        // changes again and the enabled and visible states have to flip anew.
        choose (E::Pitch_Output, "Volts per octave");
        choose (E::TrasportMode_Mode, "Off");
        EXPECT_FALSE (panel().getCombo (E::Pitch_ZeroVMidiNote)->isEnabled());
        EXPECT_FALSE (panel().getCombo (E::TrasportPlay_MIDICh)->isVisible());
    }

    // A reply that lands while a request waits shows, and its notification sends nothing back.
    device.setStatus (WAITING_DEVICE_ANSWER);
    // The value byte 0x11 is 17, which the slider must show even though edits are blocked in this
    // status.
    deliver (wren ({ 0x33, 0x11 }));
    EXPECT_EQ (panel().getSlider (E::Effect_ReleaseSlider)->getValue(), 17.0);
    EXPECT_TRUE (environment.sent.empty());

    // Declared before the device that is given its address, so it is destroyed after it.
    FakeAppEnvironment other;
    WrenDevice fresh (new WrenDeviceImpV010000 (&other));
    // Ready status rules out the block tested above, leaving the missing first fill as the reason
    // for silence.
    fresh.setStatus (DEVICE_READY);
    // A cast to a reference throws std::bad_cast if the implementation is of another type, so the
    // test fails here instead of going on with a null pointer.
    auto& freshPage = dynamic_cast<WrenDeviceImpV010000&> (*fresh.getImplementation()).getSettingsPage();
    freshPage.getPanel().getSlider (E::Effect_ChorusSlider)->setValue (3, juce::sendNotificationSync);
    EXPECT_TRUE (other.sent.empty()) << "before the first fill";
}

TEST_F (WrenSettingsPage, OutWithNothingSelectedSendsNothing)
{
    // JUCE uses ID 0 for no selection.
    panel().getCombo (E::Settings_OutChannel)->setSelectedId (0, juce::sendNotificationSync);
    panel().getCombo (E::Settings_OutChannel)->setSelectedId (17, juce::sendNotificationSync);
    EXPECT_TRUE (environment.sent.empty());
    // The page reports the empty choice as 0xFF, and the device turns that into a void var instead
    // of passing 0xFF on as a value.
    EXPECT_EQ (page().getGuiElemMidiValue (0x16), 0xFF);
    EXPECT_TRUE (device.getGuiElementVal (0, 0x16, false).isVoid()) << "an update leaves it out";
}

TEST_F (WrenSettingsPage, ResetsAskFirstAndSendOnlyOnOk)
{
    auto& prompts = ScriptedPrompts::current();

    // One answer for each click below, in order: restore accepted, restore refused, erase
    // accepted, erase refused.
    prompts.okAnswers = { true, false, true, false };
    panel().getRestoreButton().triggerClick();
    // triggerClick delivers its click asynchronously, so it has to be handled before the next one
    // is triggered.
    settle();
    panel().getRestoreButton().triggerClick();
    settle();
    panel().getEraseButton().triggerClick();
    settle();
    panel().getEraseButton().triggerClick();
    settle();

    ASSERT_EQ (environment.sent.size(), 2u);
    EXPECT_EQ (sentBytes (0), body ({ 0x76, 0x01 }));
    EXPECT_EQ (sentBytes (1), body ({ 0x7D, 0x01 }));
    EXPECT_EQ (environment.sent[0].description, "Restore settings");
    EXPECT_EQ (environment.sent[1].description, "Restore settings");

    // Four prompts against two messages: the refused clicks asked as well. Index 2 is the first
    // erase prompt.
    ASSERT_EQ (prompts.shown.size(), 4u);
    EXPECT_EQ (prompts.shown[0].title, "Reset");
    EXPECT_TRUE (prompts.shown[0].message.endsWith ("Are you sure you want to proceed ? "));
    EXPECT_TRUE (prompts.shown[2].message.contains ("This action cannot be undone."));
}

//==============================================================================
TEST_F (WrenSettingsPage, ValueTreesRoundTripAndDefaultsHoldEveryKey)
{
    juce::ValueTree defaults ("root");
    // The flag selects the default values; with false, as further down, the tree takes the
    // widgets' current ones.
    page().getGuiElementValues (defaults, true);
    EXPECT_EQ (defaults.getNumProperties(), 79);
    EXPECT_EQ (defaults.getProperty ("WREN-0017").toString(), "INT");
    EXPECT_EQ ((int) defaults.getProperty ("WREN-0001"), 1);
    EXPECT_EQ ((int) defaults.getProperty ("WREN-0049"), 100);

    // Edits that move widgets away from their defaults. If they matched, the round trip would pass
    // even if the restore did nothing.
    choose (E::Program_Knob2Channel, "9");
    choose (E::Settings_OutChannel, "7");
    setSlider (E::Program_Knob4CC, 99);
    setSlider (E::LED_Slider, 55);

    juce::ValueTree current ("root");
    page().getGuiElementValues (current, false);

    page().setGuiDefaultValues (0);
    // Proves the reset replaced "9", so the equality at the end can only come from the restored
    // tree.
    EXPECT_EQ (comboText (E::Program_Knob2Channel), "User");
    page().setGuiElementValues (current, juce::dontSendNotification);

    juce::ValueTree again ("root");
    page().getGuiElementValues (again, false);
    EXPECT_TRUE (again.isEquivalentTo (current));
}

TEST_F (WrenSettingsPage, KeysMissingFromATreeLeaveTheirWidgets)
{
    choose (E::Settings_OutChannel, "5");
    setSlider (E::Pitch_Range, 7);
    choose (E::Pitch_Output, "Herz per volt");
    environment.sent.clear();

    juce::ValueTree partial ("root");
    // The only key in the tree; it belongs to Settings_Thru. Combo boxes are stored by item text,
    // not by ID.
    partial.setProperty ("WREN-0003", "On", nullptr);
    page().setGuiElementValues (partial, juce::sendNotification);
    // sendNotification lets a combo box notify asynchronously, so the message is not in the list
    // until pending callbacks have run.
    settle();

    EXPECT_EQ (comboText (E::Settings_OutChannel), "5");
    EXPECT_EQ (panel().getSlider (E::Pitch_Range)->getValue(), 7.0);
    EXPECT_EQ (comboText (E::Settings_Thru), "On");
    ASSERT_EQ (environment.sent.size(), 1u) << "the changed widget is sent, nothing else";
    EXPECT_EQ (sentBytes (0), body ({ 0x08, 0x01 }));
}

TEST_F (WrenSettingsPage, EveryFillAppliesTheDependentWidgets)
{
    FakeAppEnvironment other;
    WrenDevice fresh (new WrenDeviceImpV010000 (&other));
    auto& freshPage = dynamic_cast<WrenDeviceImpV010000&> (*fresh.getImplementation()).getSettingsPage();
    auto& freshPanel = freshPage.getPanel();

    // Built on "Volts per octave", "Off" and Internal Sound "Off".
    EXPECT_FALSE (freshPanel.getCombo (E::Pitch_ZeroVMidiNote)->isEnabled());
    EXPECT_FALSE (freshPanel.getCombo (E::TrasportStop_MIDICh)->isVisible());
    EXPECT_FALSE (freshPanel.findLabel ("TrasportStop_MIDIChLabel")->isVisible());
    EXPECT_FALSE (freshPanel.getCombo (E::sequence_savingMode)->isEnabled());

    juce::ValueTree tree ("root");
    tree.setProperty ("WREN-0027", "Herz per volt", nullptr);
    tree.setProperty ("WREN-0036", "Both", nullptr);
    tree.setProperty ("WREN-0075", "On", nullptr);
    // With dontSendNotification the combo boxes' listeners are not called, so the fill itself has
    // to enable and show the widgets that depend on them. The defaults below must undo this in the
    // same way.
    freshPage.setGuiElementValues (tree, juce::dontSendNotification);

    EXPECT_TRUE (freshPanel.getCombo (E::Pitch_ZeroVMidiNote)->isEnabled());
    EXPECT_TRUE (freshPanel.getSlider (E::TrasportStop_CCnum)->isVisible());
    EXPECT_TRUE (freshPanel.getCombo (E::sequence_savingMode)->isEnabled());

    freshPage.setGuiDefaultValues (0);
    EXPECT_FALSE (freshPanel.getCombo (E::Pitch_ZeroVMidiNote)->isEnabled());
    EXPECT_FALSE (freshPanel.getSlider (E::TrasportStop_CCnum)->isVisible());
    EXPECT_FALSE (freshPanel.getCombo (E::sequence_savingMode)->isEnabled());
    EXPECT_TRUE (other.sent.empty());
}

TEST_F (WrenSettingsPage, PanelHoldsItsWidgetsWithTheirStartingValues)
{
    FakeAppEnvironment other;
    WrenDevice fresh (new WrenDeviceImpV010000 (&other));
    auto& freshPanel = dynamic_cast<WrenDeviceImpV010000&> (*fresh.getImplementation()).getSettingsPage().getPanel();

    // Exact totals, so adding or removing a label or child component means changing these numbers
    // too.
    EXPECT_EQ (freshPanel.getLabels().size(), 122);
    EXPECT_EQ (freshPanel.getNumChildComponents(), 203);
    // One more than 0x3C, the byte C3 sends in the edit table, as ID 0 is taken by "nothing
    // selected".
    EXPECT_EQ (freshPanel.getCombo (E::Transposition_CenterPitch)->getSelectedId(), 61);
    EXPECT_EQ (freshPanel.getCombo (E::Pitch_ZeroVMidiNote)->getSelectedId(), 30);
    EXPECT_EQ (freshPanel.getCombo (E::Transposition_InputChannel)->getSelectedId(), 4);
    EXPECT_EQ (freshPanel.getCombo (E::TapTempo_Count)->getSelectedId(), 2);
    EXPECT_EQ (freshPanel.getCombo (E::Program_Knob3Channel)->getSelectedId(), 17);
    EXPECT_EQ (freshPanel.getSlider (E::LED_Slider)->getValue(), 80.0);
    EXPECT_EQ (freshPanel.getSlider (E::LED_Slider)->getMinimum(), 20.0);
    EXPECT_EQ (freshPanel.getSlider (E::Program_Knob2RangeHigh)->getValue(), 0.0);
    EXPECT_EQ (freshPanel.getSlider (E::Pitch_Range)->getMaximum(), 24.0);
    EXPECT_EQ (freshPanel.findLabel ("Controller")->getFont().getHeight(), 18.0f);
    EXPECT_EQ (freshPanel.getValueLabel (E::Status_BPM)->getText(), "--");
    EXPECT_TRUE (other.sent.empty());
}

// Row heights follow the width: floor ((width - 200) / 220) widgets a line, each line its tallest item plus 8.
TEST_F (WrenSettingsPage, ContentHeightFollowsThePanelWidth)
{
    // 639 and 640 sit on either side of a step: 439 / 220 gives one widget a line, 440 / 220 gives
    // two. 800 still gives two, hence the same height as 640. 1300 and 1520 give five and six, yet
    // no row gets shorter overall.
    const std::pair<int, int> heights[] = { { 639, 3914 }, { 640, 2842 }, { 800, 2842 }, { 860, 2422 },
                                            { 1080, 2198 }, { 1300, 1918 }, { 1520, 1918 }, { 1740, 1890 } };

    for (auto [width, height] : heights)
    {
        panel().setPanelSize (width, 400);
        panel().updateSize();
        EXPECT_EQ (panel().getPanelContentHeight(), height) << width;
        EXPECT_EQ (panel().getPanelContentWidth(), width - 20) << width;
    }

    // The loop above ended at 1740, so the width is set again before single rows are compared.
    panel().setPanelSize (800, 400);
    panel().updateSize();
    // Heights at two widgets a line. They add up to 2822, which is 20 less than the content height
    // of 2842 expected for this width.
    const int rows[] = { 28, 56, 56, 28, 28, 70, 28, 98, 70, 28, 56, 28, 28, 28, 28, 56, 28, 28, 154, 28, 28, 70,
                         70, 70, 28, 28, 28, 210, 210, 210, 210, 28, 28, 28, 28, 28, 98, 28, 70, 28, 280, 28, 36 };
    const auto& items = panel().getLayout().items;
    // Stops before the loop if the row count differs, since getReference needs a valid index.
    ASSERT_EQ (items.size(), 43);
    for (int i = 0; i < 43; ++i)
        EXPECT_EQ ((int) items.getReference (i).currentBounds.getHeight(), rows[i]) << "row " << i;
}
