/*
 * Opens the settings panels of single hotspots in a viewport and works their combo boxes and name
 * button without a controller. An edit goes from the widget into the shared parameter state, and
 * the whole group is then sent to the fake environment, where the tests read its bytes. A change
 * made directly in the state moves the widget and sends nothing. Names are edited through a
 * scripted dialog; separate tests check row heights and the dialog's layout by their numbers.
 */
#include "../../solvane_core/FakeAppEnvironment.h"
#include "HeronTestBytes.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "heron/HeronEditNameOptions.h"
#include "heron/HeronSettingsPanelFactory.h"
#include "heron/KBCVSettingsPanel.h"
#include "heron/KnobSettingsPanel.h"
#include "heron/PadSettingsPanel.h"
#include "heron/RibbonSettingsPanel.h"

#include <gtest/gtest.h>

using namespace Solvane;
using namespace Solvane::Heron;

namespace
{
/** Knob 1's value message with every value at its default. */
std::vector<int> defaultKnob1()
{
    // The command and 29 payload bytes: index, mode, eight spaces for the name, then channel 1 and
    // the remaining values. heronBytes() puts the frame and header around them.
    return heronBytes ({ 0x36, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00 });
}

// These are parameter numbers, not message offsets. The payload has the index in front, so knob
// 1's channel is parameter 9 but payload byte 10.
constexpr int knob1Channel = 9, knob1Char1 = 1, pad1MidiColor = 429 + 12;
constexpr int headerAndCommand = 8; // F0, seven header bytes; the payload starts after the command
} // namespace

class HeronSettingsPanelTest : public ::testing::Test
{
protected:
    void SetUp() override { ScriptedPrompts::current().reset(); }

    /** A panel of a hotspot, shown the way the Device Map shows it. */
    HeronSettingsPanel& open (int hotspot)
    {
        // The viewport owns the panel and deletes it when another is set, so references to a panel
        // or its widgets end with the next open(). The panel starts at least as high as the
        // viewport, 283, however few rows it shows.
        auto* panel = settingsPanelFactory[hotspot] (hotspot, &environment, nullptr, &state, nullptr);
        viewport.setBounds (0, 0, 980, 283);
        panel->setBounds (0, 0, 980, juce::jmax (panel->getContentHeight (980), 283));
        viewport.setViewedComponent (panel, true);
        return *panel;
    }

    // The list is emptied here, so each call gives only what was sent since the one before.
    std::vector<std::vector<int>> takeSent()
    {
        std::vector<std::vector<int>> result;
        for (auto& s : environment.sent)
            result.push_back (heronRawBytes (s.message));
        environment.sent.clear();
        return result;
    }

    std::vector<int> visibleRows (HeronSettingsPanel& panel)
    {
        // isVisible() is the label's own flag and does not ask whether a window is on screen, so
        // this works for a viewport that is never shown.
        std::vector<int> rows;
        for (size_t i = 0; i < panel.getRows().size(); ++i)
            if (panel.getRows()[i]->label.isVisible())
                rows.push_back ((int) i);
        return rows;
    }

    // The viewport comes last so that it is destroyed first: the panel in it was given the
    // addresses of the environment and the state, which have to outlive it.
    FakeAppEnvironment environment;
    Heron::ParameterState state;
    juce::Viewport viewport;
};

TEST (HeronPanelRows, RowHeightsWrapGreedily)
{
    juce::Component widgets[5];
    // With its margins a combo box takes 220 by 30 and a slider 218 by 68.
    const auto combo = [] (juce::Component& c) { return juce::FlexItem (c).withWidth (100).withHeight (20).withMargin ({ 5, 0, 5, 120 }); };
    const auto slider = [] (juce::Component& c) { return juce::FlexItem (c).withWidth (100).withHeight (60).withMargin ({ 4, 0, 4, 118 }); };

    struct Case
    {
        const char* kinds; // c combo box, s slider
        int width, height;
    };
    // At 500 two items fit in a row. ccsss breaks into cc, ss and s: 30 + 68 + 68 = 166. cccss
    // breaks into cc, cs and s, where the mixed row is as high as its slider, so it comes to the
    // same. An item wider than the panel still gets its row.
    const Case cases[] = { { "ccsss", 500, 166 }, { "cccss", 500, 166 }, { "ccccc", 1200, 30 }, { "c", 100, 30 }, { "", 500, 0 } };

    for (auto& c : cases)
    {
        juce::FlexBox box;
        for (int i = 0; c.kinds[i] != 0; ++i)
            box.items.add (c.kinds[i] == 'c' ? combo (widgets[i]) : slider (widgets[i]));
        EXPECT_EQ (HeronSettingsPanel::getRowHeight (box, c.width), c.height) << c.kinds << " at " << c.width;
    }
}

TEST_F (HeronSettingsPanelTest, ModeRowsFollowTheModeAndThePanelHeightFollowsAfterTheDelay)
{
    auto& panel = open (0);
    EXPECT_EQ (visibleRows (panel), std::vector<int> { 0 }) << "OFF: only Mode and the name";
    EXPECT_EQ (panel.getContentHeight (980), 25 + 30);
    EXPECT_EQ (panel.getHeight(), 25 + 30) << "given the viewport's height, the panel shrinks to its rows";

    auto& mode = dynamic_cast<juce::ComboBox&> (*panel.findControl (Knob1Mode));
    // The synchronous notification stores the value and switches the rows before this call
    // returns; only the panel's height follows later.
    mode.setSelectedItemIndex (3, juce::sendNotificationSync); // RELATIVE 2
    EXPECT_EQ (state.getValue (Knob1Mode), 3);
    EXPECT_EQ (visibleRows (panel), (std::vector<int> { 0, 3 }));
    EXPECT_TRUE (panel.findControl ((Parameter) 16)->isVisible()); // Relative 2 channel
    EXPECT_FALSE (panel.findControl ((Parameter) 9)->isVisible()); // Absolute channel

    ASSERT_TRUE (panel.isRelayoutPending());
    ASSERT_TRUE (pumpUntil ([&] { return ! panel.isRelayoutPending(); }, 60000));
    // The mode's row holds items 220 and 218 wide, which share a line at 980, so it is 68 high and
    // the panel 123.
    EXPECT_EQ (panel.getHeight(), 25 + 30 + 68) << "a combo box and a slider in one line";
}

TEST_F (HeronSettingsPanelTest, EditsStoreThroughTheMapsAndSendTheWholeGroup)
{
    auto& panel = open (0);
    auto& channel = dynamic_cast<juce::ComboBox&> (*panel.findControl ((Parameter) knob1Channel));
    EXPECT_EQ (channel.getText(), "1");

    // Item 0 stands for channel 1, so item 16 stores 17, which is 0x11 in the message.
    channel.setSelectedItemIndex (16, juce::sendNotificationSync); // "USER"
    EXPECT_EQ (state.getValue ((Parameter) knob1Channel), 17);
    auto expected = defaultKnob1();
    // Eight bytes of F0 and header, one of command, then payload byte 10: the channel is at 19.
    expected[headerAndCommand + 1 + 10] = 0x11;
    EXPECT_EQ (takeSent(), std::vector<std::vector<int>> { expected });
    EXPECT_EQ (environment.sent.size(), 0u);

    // The same value again: nothing changes, the group still goes.
    panel.setParameterState ((Parameter) knob1Channel, 16);
    EXPECT_EQ (takeSent(), std::vector<std::vector<int>> { expected });

    // A value from elsewhere moves the widget and sends nothing.
    state.setValue ((Parameter) knob1Channel, 5);
    EXPECT_EQ (channel.getText(), "5");
    EXPECT_TRUE (takeSent().empty());

    // The knob's panel is deleted by this call, so panel and channel must not be used below it.
    auto& pad = open (22);
    auto& colour = dynamic_cast<juce::ComboBox&> (*pad.findControl ((Parameter) pad1MidiColor));
    // Colours are stored from 1 on too: item 0 gives 1 and item 15 gives 16.
    colour.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (state.getValue ((Parameter) pad1MidiColor), 1) << "Crimson Red";
    colour.setSelectedItemIndex (15, juce::sendNotificationSync);
    EXPECT_EQ (state.getValue ((Parameter) pad1MidiColor), 16) << "Vivid Purple";
    EXPECT_EQ (colour.getText(), "Vivid Purple");
}

TEST_F (HeronSettingsPanelTest, WidgetsShowWhatTheStateHolds)
{
    state.setValue (RibbonMode, 4); // allowed by the table, but the combo box has four items
    auto& ribbon = open (38);
    // JUCE gives -1 when nothing is selected: a stored mode without an item is not bent into
    // range, and only the first row shows.
    EXPECT_EQ (dynamic_cast<juce::ComboBox&> (*ribbon.findControl (RibbonMode)).getSelectedItemIndex(), -1);
    EXPECT_EQ (visibleRows (ribbon), std::vector<int> { 0 });
    auto& sensitivity = dynamic_cast<juce::Slider&> (*ribbon.findControl (RibbonPitchBendSensitivity));
    EXPECT_EQ (sensitivity.getInterval(), 10.0);
    EXPECT_EQ (sensitivity.getMinimum(), 10.0);
    EXPECT_EQ (sensitivity.getMaximum(), 90.0);

    // Knob 2's parameters start 20 after knob 1's, so its first character is parameter 21. The
    // code 10 in third place and whatever follows it stay off the button.
    state.setValue ((Parameter) (knob1Char1 + 20), 'A'); // knob 2
    state.setValue ((Parameter) (knob1Char1 + 21), 'B');
    state.setValue ((Parameter) (knob1Char1 + 22), 10);
    EXPECT_EQ (open (1).getNameButton()->getButtonText(), "AB");
    EXPECT_EQ (open (0).getNameButton()->getButtonText(), "        ") << "never named: eight spaces";

    auto& note = dynamic_cast<juce::ComboBox&> (*open (18).findControl ((Parameter) (333 + 11)));
    // Octaves count from -2 with twelve notes each: 60 = 5 * 12 is C3, and 127 = 10 * 12 + 7 is
    // G8.
    EXPECT_EQ (note.getNumItems(), 128);
    EXPECT_EQ (note.getItemText (0), "C-2");
    EXPECT_EQ (note.getItemText (60), "C3");
    EXPECT_EQ (note.getItemText (127), "G8");
    EXPECT_EQ (note.getText(), "C3") << "default 60";

    // The KB CV notes are enabled by the pitch CV kind.
    auto& kbcv = open (43);
    EXPECT_TRUE (kbcv.findControl (KBCVZeroVNote)->isEnabled());
    EXPECT_FALSE (kbcv.findControl (KBCVOneVNote)->isEnabled());
    dynamic_cast<juce::ComboBox&> (*kbcv.findControl (KBCVPitchCV)).setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_FALSE (kbcv.findControl (KBCVZeroVNote)->isEnabled());
    EXPECT_TRUE (kbcv.findControl (KBCVOneVNote)->isEnabled());

    auto& daw = open (39);
    EXPECT_EQ (visibleRows (daw), (std::vector<int> { 0, 1, 2 })) << "the DAW rows never hide";
}

//==============================================================================
namespace
{
/** Plays the person in the name dialog: types the text and presses OK. */
std::function<int (juce::Component&)> typeAndOk (juce::String text, std::function<void()> before = nullptr)
{
    // The captures are copies, as the script runs after this function has returned. The before
    // function runs while the dialog is open, so a test can change things underneath it. setText()
    // puts in the whole text without key presses, so a forbidden one gets as far as the check
    // behind OK.
    return [text, before] (juce::Component& content)
    {
        if (before != nullptr)
            before();
        auto& options = dynamic_cast<HeronEditNameOptions&> (content);
        options.getNameEditor().setText (text, false);
        options.buttonClicked (&options.getOkButton());
        return 1;
    };
}
} // namespace

TEST_F (HeronSettingsPanelTest, ANameIsCheckedStoredPaddedAndSentOnce)
{
    auto& panel = open (0);
    auto& prompts = ScriptedPrompts::current();

    struct Case
    {
        const char* typed;
        const char* stored; // eight codes; null: refused
        const char* button;
        int messages;
    };
    // The rows build on each other: each starts from the name last accepted, which is why the
    // refused ones expect LEAD on the button. An unchanged name sends nothing, unlike an unchanged
    // combo box item, and an empty name is stored as eight spaces.
    const Case cases[] = {
        { "bass 1", "BASS 1  ", "BASS 1", 1 },
        { "bass 1", "BASS 1  ", "BASS 1", 0 },    // what the controller holds already
        { "  lead ", "LEAD    ", "LEAD", 1 },     // trimmed before the check
        { "bass-1", nullptr, "LEAD", 0 },
        { "b\xc3\xa4ss", nullptr, "LEAD", 0 },    // a letter the controller cannot show
        { "_x9", "_X9     ", "_X9", 1 },
        { "", "        ", "", 1 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        prompts.shown.clear();
        prompts.dialogScripts.push_back (typeAndOk (juce::String::fromUTF8 (c.typed)));
        // The scripted dialog runs within this call, so its results can be checked right after it
        // without pumping messages.
        panel.buttonClicked (panel.getNameButton());

        ASSERT_FALSE (prompts.shown.empty());
        EXPECT_EQ (prompts.shown.front().title, "Edit Knob Name");
        EXPECT_EQ (prompts.wasShown ("Invalid Characters"), c.stored == nullptr);
        EXPECT_EQ (panel.getNameButton()->getButtonText(), c.button);

        const auto sent = takeSent();
        ASSERT_EQ ((int) sent.size(), c.messages);
        if (c.stored == nullptr)
            continue;

        juce::String stored;
        for (int i = 0; i < 8; ++i)
            stored += juce::String::charToString ((juce::juce_wchar) state.getValue ((Parameter) (knob1Char1 + i)));
        EXPECT_EQ (stored, c.stored);

        // The first name character is byte 11: F0 and header take 8 bytes, then come the command,
        // the index and the mode.
        if (c.messages == 1)
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ (sent[0][(size_t) (headerAndCommand + 1 + 2 + i)], (int) c.stored[i]) << "name byte " << i;
    }
}

TEST_F (HeronSettingsPanelTest, CancelOrAGonePanelStoresAndSendsNothing)
{
    auto& prompts = ScriptedPrompts::current();
    auto& panel = open (9);

    prompts.dialogScripts.push_back ([] (juce::Component& content)
    {
        auto& options = dynamic_cast<HeronEditNameOptions&> (content);
        options.getNameEditor().setText ("GONE", false);
        options.buttonClicked (&options.getCancelButton());
        return 0;
    });
    panel.buttonClicked (panel.getNameButton());
    EXPECT_EQ (prompts.shown.front().title, "Edit Fader Name");

    // The panel is replaced while its dialog is open; OK then reaches nothing.
    prompts.dialogScripts.push_back (typeAndOk ("GONE", [this] { open (40); }));
    // The script's open (40) deletes the panel in the middle of its own buttonClicked(), so the
    // dialog's result has to find out that the panel is gone before it stores anything. The
    // reference is dead after this line.
    panel.buttonClicked (panel.getNameButton());

    EXPECT_TRUE (takeSent().empty());
    // The first fader's parameters start at 180, so 181 is its first character, still the default
    // space after both dialogs.
    EXPECT_EQ (state.getValue ((Parameter) (180 + 1)), ' ');
}

TEST (HeronNameDialog, LaysOutItsFourParts)
{
    HeronEditNameOptions options ("BASS", nullptr);
    // The dialog is laid out with a border of 20: label and editor are 360 - 2 * 20 = 320 wide,
    // Cancel ends at 340, and OK ends 20 before Cancel begins.
    options.resized();
    EXPECT_EQ (options.getBounds(), juce::Rectangle<int> (0, 0, 360, 160));
    EXPECT_EQ (options.getHintLabel().getBounds(), juce::Rectangle<int> (20, 20, 320, 20));
    EXPECT_EQ (options.getNameEditor().getBounds(), juce::Rectangle<int> (20, 50, 320, 30));
    EXPECT_EQ (options.getOkButton().getBounds(), juce::Rectangle<int> (160, 110, 80, 30));
    EXPECT_EQ (options.getCancelButton().getBounds(), juce::Rectangle<int> (260, 110, 80, 30));
    EXPECT_EQ (options.getNameEditor().getText(), "BASS");
}
