/*
 * Exercises the dialog that edits one control of the controller, and the timed read that fills it.
 * Opening the dialog asks for the control's type; a reported or chosen CC enables the other
 * settings and starts a job that asks for them in turn, each after the answer to the one before.
 * The device status links the two, moving between syncing, waiting and ready. The tests play the
 * controller by delivering replies and inspecting what was sent. The scripted prompts normally
 * hold the dialog without a window, but one test puts up real windows to check layout and keys,
 * and the last ones step the job by hand.
 */
#include "PloverPagesFixture.h"
#include "plover/ControllerSyncJob.h"
#include "KeyFocusRule.h"
#include "MainWindowArea.h"
#include "common/UserPrompts.h"

#include <algorithm>
#include <set>

using namespace Solvane;

namespace
{
/** The eight settings of a control, written out from the dialog's documentation. */
const struct
{
    const char* caption;
    const char* name;
    const char* choices; // nullptr: a knob 0 to 127
    // The text a list shows at first, or a knob's starting number written as text.
    const char* initial;
    // The setting's command on the wire, which is also the number its widget is looked up by.
    int command;
} optionRows[] = {
    { "Type", "type_combobox", "OFF,CC", "OFF", 0x31 },
    { "Channel", "channel_combobox", "CH 1,CH 2,CH 3,CH 4,CH 5,CH 6,CH 7,CH 8,CH 9,CH 10,CH 11,CH 12,CH 13,CH 14,CH 15,CH 16", "CH 1", 0x32 },
    { "Param", "param_slider", nullptr, "0", 0x33 },
    { "Value 1", "value1_slider", nullptr, "0", 0x34 },
    { "Value 2", "value2_slider", nullptr, "127", 0x35 },
    { "Mode", "mode_combobox", "TOG-ON,TOG-OFF,INC", "TOG-ON", 0x36 },
    { "Option", "option_slider", nullptr, "1", 0x37 },
    { "Display", "display_slider", "OFF,ON", "OFF", 0x38 },
};
} // namespace

class PloverDialog : public PloverPagesFixture
{
protected:
    // Opens the dialog by the controller's own route and fetches it from the scripted prompts,
    // which hold on to the content. The checks are EXPECT because a failing ASSERT returns without
    // a value, which a function that returns a reference cannot do.
    ControllerButtonDialogV010000& open (int control)
    {
        controller().showControllerButtonDialog (control);
        auto* dialog = dynamic_cast<ControllerButtonDialogV010000*> (prompts.shownContent.get());
        EXPECT_NE (dialog, nullptr);
        EXPECT_EQ (controller().getButtonDialog(), dialog);
        return *dialog;
    }

    // Needs open to have run first, since it dereferences the content the prompts hold.
    ControllerButtonOptionsV010000& options() { return *dynamic_cast<ControllerButtonDialogV010000&> (*prompts.shownContent).getOptions(); }
};

TEST_F (PloverDialog, TitlesByControl)
{
    // All controls share one numbering: 0 to 15 are buttons, 16 to 47 encoder buttons, 48 and 49
    // foot switches. A title counts from 1 within its group, so control 47 becomes 47 - 16 + 1 =
    // 32. The rows are the two ends of each group, where a count that is off by one would show.
    const std::pair<int, const char*> titles[] = {
        { 0, "Button 1" }, { 15, "Button 16" }, { 16, "Encoder Button 1" }, { 47, "Encoder Button 32" },
        { 48, "Foot Switch 1" }, { 49, "Foot Switch 2" },
    };
    for (const auto& [control, title] : titles)
        EXPECT_EQ (ControllerButtonDialogV010000::titleFor (control), juce::String (title)) << control;

    // The foot-switch buttons and the panel's buttons open their controls (a click comes as a message).
    controller().getPanel().getButton ("Foot Switch 2")->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.titles.size() >= 1; })) << "no dialog opened";
    EXPECT_EQ (prompts.titles.joinIntoString ("|"), "Foot Switch 2");
    controller().getPanel().getEncoderButton (31).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.titles.size() >= 2; })) << "no second dialog opened";
    EXPECT_EQ (prompts.titles[1], "Encoder Button 32");
    // Encoder button 31, counted from 0, is control 16 + 31 = 47. The last message is taken
    // because the foot switch dialog opened before it has sent a question too.
    EXPECT_EQ (sentBytes().back(), wire ({ 0x31, 47, 0x00 }));
}

TEST_F (PloverDialog, OptionsAsDocumented)
{
    auto& dialog = open (16);
    EXPECT_EQ (dialog.getWidth(), 720);
    EXPECT_EQ (dialog.getHeight(), 140);
    auto& o = options();

    for (const auto& r : optionRows)
    {
        SCOPED_TRACE (r.name);
        auto* widget = o.getWidget (r.command);
        ASSERT_NE (widget, nullptr);
        EXPECT_EQ (widget->getName(), juce::String (r.name));
        EXPECT_EQ (widget->isVisible(), r.command != 0x37);
        EXPECT_TRUE (widget->isEnabled());

        if (r.choices != nullptr)
        {
            auto* combo = o.getCombo (r.command);
            ASSERT_NE (combo, nullptr);
            EXPECT_EQ (itemsOf (*combo).joinIntoString (","), juce::String (r.choices));
            EXPECT_EQ (combo->getText(), juce::String (r.initial));
        }
        else
        {
            auto* knob = o.getSlider (r.command);
            ASSERT_NE (knob, nullptr);
            EXPECT_EQ (knob->getValue(), juce::String (r.initial).getDoubleValue());
            EXPECT_EQ (knob->getMaximum(), 127.0);
            EXPECT_EQ (knob->getSliderStyle(), juce::Slider::Rotary);
        }

        // Each caption sits to the left of its widget.
        bool captioned = false;
        for (auto* child : o.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                if (label->getAttachedComponent() == widget)
                    captioned = label->getText() == r.caption;
        EXPECT_TRUE (captioned);
    }

    // At 720 wide (within a main window of 800 x 600) four settings share a line: Type, Channel, Param and Value 1,
    // then the rest.
    EXPECT_EQ (o.getWidget (0x31)->getX(), 72);
    EXPECT_EQ (o.getWidget (0x34)->getX(), 72 + 3 * 174);
    EXPECT_LE (o.getWidget (0x34)->getRight(), 720);
    EXPECT_EQ (o.getWidget (0x35)->getX(), 72);
    EXPECT_LE (o.getWidget (0x38)->getRight(), 720);
    EXPECT_GT (o.getWidget (0x35)->getY(), o.getWidget (0x34)->getY());

    // Here -1 stands for OFF, and the typed word is recognised in small letters too.
    EXPECT_EQ (ControllerButtonOptionsV010000::valueTwoText (-1), "OFF");
    EXPECT_EQ (ControllerButtonOptionsV010000::valueTwoText (64), "64");
    EXPECT_EQ (ControllerButtonOptionsV010000::valueTwoFromText ("off"), -1.0);
    EXPECT_EQ (ControllerButtonOptionsV010000::valueTwoFromText ("12"), 12.0);
    // Finds the text's place in the first list and returns the number at the same place in the
    // second: CH 3 is third, and the third number is 2. A text that is not in the list gives 0.
    EXPECT_EQ (ControllerButtonOptionsV010000::convertOutValue ("CH 3", optionRows[1].choices,
                                                                "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"), 2);
    EXPECT_EQ (ControllerButtonOptionsV010000::convertOutValue ("CH 17", optionRows[1].choices, "0,1,2"), 0);
}

TEST_F (PloverDialog, OpeningAsksForTheTypeAndEditsSendTheirSettings)
{
    open (20);
    EXPECT_EQ (sentBytes(), std::vector<Bytes> { wire ({ 0x31, 0x14, 0x00 }) });
    EXPECT_EQ (environment.sent[0].description, "Controller Button");

    auto& o = options();
    // These lists send the index of the item, so CH 16 at index 15 goes out as 0F. Knobs send a
    // byte of top bits, then the high and the low byte; 100 needs no top bits and becomes 00 00
    // 64.
    const struct
    {
        int command;
        double value; // item index for a list, value for a knob
        Bytes bytes;
        const char* description;
    } edits[] = {
        // The type chosen opens or closes the other settings: its own case below.
        { 0x32, 15, { 0x32, 0x14, 0x0F, 0x00 }, "Controller Channel" },
        { 0x33, 100, { 0x33, 0x14, 0x00, 0x00, 0x64, 0x00 }, "Controller Parameter" },
        { 0x34, 100, { 0x34, 0x14, 0x00, 0x00, 0x64, 0x00 }, "Controller Value 1" },
        { 0x35, 5, { 0x35, 0x14, 0x00, 0x00, 0x05, 0x00 }, "Controller Value 2" },
        { 0x36, 2, { 0x36, 0x14, 0x02, 0x00 }, "Controller Mode" },
        { 0x37, 127, { 0x37, 0x14, 0x00, 0x00, 0x7F, 0x00 }, "Controller Option" },
        { 0x38, 1, { 0x38, 0x14, 0x01, 0x00 }, "Controller Display" },
    };

    for (const auto& e : edits)
    {
        SCOPED_TRACE (e.description);
        environment.sent.clear();
        // getCombo gives null for a knob, which tells the two kinds apart. With a synchronous
        // notification the edit is in the sent list before the checks below look there.
        if (auto* combo = o.getCombo (e.command))
            combo->setSelectedItemIndex ((int) e.value, juce::sendNotificationSync);
        else
            o.getSlider (e.command)->setValue (e.value, juce::sendNotificationSync);

        Bytes expected { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
        expected.insert (expected.end(), e.bytes.begin(), e.bytes.end());
        expected.push_back (0xF7);
        ASSERT_EQ (environment.sent.size(), 1u);
        EXPECT_EQ (sentBytes()[0], expected);
        EXPECT_EQ (environment.sent[0].description, juce::String (e.description));
    }

    // An edit changes nothing else: "INC" did not show the Option knob.
    EXPECT_FALSE (o.getWidget (0x37)->isVisible());
    EXPECT_EQ ((int) o.getGuiElemMidiValue (PloverProtocolV010000::Option), 127);
    // The settings run from 0x31 to 0x38, so 0x30 has no widget and has to read as 0.
    EXPECT_EQ ((int) o.getGuiElemMidiValue ((PloverProtocolV010000::ControllerMidiCmd) 0x30), 0);
}

TEST_F (PloverDialog, RepliesFillTheSettingsAndTheReadGoesRoundTrip)
{
    const ScopedTickOverride fast (20); // fifteen ticks without an answer give a setting up
    auto& dialog = open (16);
    auto& o = options();
    // Drops the question sent on opening, so that the first message waited for below is the read's
    // own.
    environment.sent.clear();

    // Type CC: the other settings are enabled and read one by one.
    deliver (plover ({ 0x31, 0x10, 0x02, 0x00 }));
    EXPECT_EQ (o.getCombo (0x31)->getText(), "CC");
    ASSERT_NE (dialog.getSyncThread(), nullptr);

    // Two answers lie outside the knobs' range. 01 7F 38 is 0xFF38, or -200, and ends up as 0. 02
    // 00 48 has the low byte's top bit in bit 1, so it is 0x48 + 0x80 = 200 and ends up as 127.
    const std::pair<int, Bytes> answers[] = {
        { 0x32, { 0x32, 0x10, 0x0F, 0x00 } },
        { 0x33, { 0x33, 0x10, 0x01, 0x7F, 0x38, 0x00 } }, // -200: the knob keeps within 0 to 127
        { 0x34, { 0x34, 0x10, 0x00, 0x00, 0x64, 0x00 } },
        { 0x35, { 0x35, 0x10, 0x00, 0x00, 0x05, 0x00 } },
        { 0x36, { 0x36, 0x10, 0x02, 0x00 } },
        { 0x37, { 0x37, 0x10, 0x02, 0x00, 0x48, 0x00 } }, // 200: limited to 127
        { 0x38, { 0x38, 0x10, 0x01, 0x00 } },
    };

    for (const auto& [command, answer] : answers)
    {
        SCOPED_TRACE (command);
        // The read asks on its own ticks, so the request has to be waited for. Emptying the list
        // in each round is what makes this condition wait for a new one.
        ASSERT_TRUE (pumpUntil ([&] { return ! environment.sent.empty(); }, 60000));
        EXPECT_EQ (sentBytes().back(), wire ({ command, 0x10 }));
        EXPECT_EQ (environment.sent.back().description, "Controller sync");
        environment.sent.clear();

        // Holds neither F0 nor F7, since createSysExMessage adds both itself.
        std::vector<juce::uint8> body { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
        for (auto b : answer)
            body.push_back ((juce::uint8) b);
        deliver (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size()));
    }

    ASSERT_TRUE (pumpUntil ([&] { return device.getStatus() == DEVICE_READY; }, 60000));
    EXPECT_EQ (o.getCombo (0x32)->getText(), "CH 16");
    EXPECT_EQ (o.getSlider (0x33)->getValue(), 0.0);
    EXPECT_EQ (o.getSlider (0x34)->getValue(), 100.0);
    EXPECT_EQ (o.getSlider (0x35)->getValue(), 5.0);
    EXPECT_EQ (o.getCombo (0x36)->getText(), "INC");
    // The mode INC reported by the controller brought the Option knob up; the same mode chosen by
    // hand in the test above did not.
    EXPECT_TRUE (o.getWidget (0x37)->isVisible());
    EXPECT_EQ (o.getSlider (0x37)->getValue(), 127.0);
    EXPECT_EQ (o.getCombo (0x38)->getText(), "ON");
    for (int command = 0x32; command <= 0x38; ++command)
        EXPECT_TRUE (o.getWidget (command)->isEnabled());

    // What the dialog shows is what it would send.
    EXPECT_EQ ((int) o.getGuiElemMidiValue (PloverProtocolV010000::Type), 2);
    EXPECT_EQ ((int) o.getGuiElemMidiValue (PloverProtocolV010000::Channel), 15);
    EXPECT_EQ ((int) o.getGuiElemMidiValue (PloverProtocolV010000::Value_Min), 100);
    EXPECT_TRUE (environment.sent.empty());
}

TEST_F (PloverDialog, OtherControlsAndBadValuesChangeNothing)
{
    open (3);
    auto& o = options();

    // The dialog is open for control 3. Replies for control 4 have to pass it by, and those for
    // control 3 are out of range or cut short, so the settings keep their starting values.
    deliver (plover ({ 0x32, 0x04, 0x05, 0x00 }));        // another control's channel
    deliver (plover ({ 0x31, 0x04, 0x02, 0x00 }));        // another control's type
    deliver (plover ({ 0x32, 0x03, 0x20, 0x00 }));        // a channel beyond the list
    deliver (plover ({ 0x36, 0x03, 0x07, 0x00 }));        // a mode beyond the list
    deliver (plover ({ 0x34, 0x03, 0x00 }));              // too short for its value
    EXPECT_EQ (o.getCombo (0x32)->getText(), "CH 1");
    EXPECT_EQ (o.getCombo (0x36)->getText(), "TOG-ON");
    EXPECT_EQ (o.getCombo (0x31)->getText(), "OFF");
    EXPECT_EQ (o.getSlider (0x34)->getValue(), 0.0);
    EXPECT_EQ (dynamic_cast<ControllerButtonDialogV010000&> (*prompts.shownContent).getSyncThread(), nullptr);

    // A type other than CC disables the other settings and reads nothing.
    environment.sent.clear();
    deliver (plover ({ 0x31, 0x03, 0x01, 0x00 }));
    // A read would ask on a tick and not during the delivery, so messages are run for a while
    // before the list is checked.
    pumpMessages (150);
    for (int command = 0x32; command <= 0x38; ++command)
        EXPECT_FALSE (o.getWidget (command)->isEnabled());
    EXPECT_TRUE (environment.sent.empty());
}

// The person's "CC" opens the other settings at once and reads what the controller holds for them, as a reported
// "CC" does; "OFF" closes them again. Before, they stayed closed until the dialog was opened again.
TEST_F (PloverDialog, ChoosingCCOpensTheOtherSettingsAndReadsThemAndOFFClosesThem)
{
    const ScopedTickOverride fast (20);
    auto& dialog = open (48); // Foot Switch 1
    auto& o = options();
    deliver (plover ({ 0x31, 0x30, 0x00, 0x00 })); // the controller reports OFF
    for (int command = 0x32; command <= 0x38; ++command)
        EXPECT_FALSE (o.getWidget (command)->isEnabled()) << command;

    environment.sent.clear();
    o.getCombo (0x31)->setSelectedItemIndex (1, juce::sendNotificationSync);
    ASSERT_FALSE (environment.sent.empty());
    // The edit comes first in the list, because the read that the choice starts adds its requests
    // behind it.
    EXPECT_EQ (sentBytes().front(), wire ({ 0x31, 0x30, 0x02, 0x00 }));
    EXPECT_EQ (environment.sent.front().description, "Controller Type");
    for (int command = 0x32; command <= 0x38; ++command)
        EXPECT_TRUE (o.getWidget (command)->isEnabled()) << command;
    ASSERT_NE (dialog.getSyncThread(), nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return environment.sent.size() >= 2; }, 60000)) << "the read never asked";
    EXPECT_EQ (sentBytes()[1], wire ({ 0x32, 0x30 }));
    deliver (plover ({ 0x32, 0x30, 0x04, 0x00 }));
    EXPECT_EQ (o.getCombo (0x32)->getText(), "CH 5");

    // OFF is chosen in the middle of the read: just one of the seven settings has been answered.
    o.getCombo (0x31)->setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_TRUE (std::find (sentBytes().begin(), sentBytes().end(), wire ({ 0x31, 0x30, 0x00, 0x00 })) != sentBytes().end());
    for (int command = 0x32; command <= 0x38; ++command)
        EXPECT_FALSE (o.getWidget (command)->isEnabled()) << command;
}

namespace
{
/** Scripted prompts whose dialogs are JUCE's own windows, as the person meets them. */
class ShownDialogPrompts : public ScriptedPrompts
{
public:
    // Passes dialogs alone to the real prompts, so other questions keep their scripted answers.
    // The content is handed over too, which is why the test below reaches the dialog through the
    // controller.
    void showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle, const juce::String& summary,
                          const juce::String& okText, std::function<void (int)> onResult) override
    {
        real.showDialogAsync (std::move (content), windowTitle, summary, okText, std::move (onResult));
    }

    Solvane::JuceUserPrompts real;
};

// Searches JUCE's top-level components, as a shown dialog is one of them and its name is its
// title. A window that exists but is not showing does not count; null tells the polling below to
// go on waiting.
juce::DialogWindow* shownDialog (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i));
            window != nullptr && window->getName() == title && window->isShowing())
            return window;
    return nullptr;
}
} // namespace

// The Foot Switch dialog as it shows beside a main window of 800 x 600: the whole window lies inside the main
// window, nothing scrolls, and Tab reaches every setting. The person chooses "CC" with the keys and types 74 into
// Param, which the controller is sent.
TEST_F (PloverDialog, TheShownDialogFitsAt800x600AndEverySettingIsReachedByTab)
{
    const ScopedTickOverride fast (20);
    ferrocast::widgets::KeyFocusRule rule;
    juce::DocumentWindow mainWindow ("main", juce::Colours::black, 0);
    mainWindow.setBounds (0, 0, 800, 600);
    mainWindow.addToDesktop (mainWindow.getDesktopWindowStyleFlags());
    mainWindow.setVisible (true);
    ferrocast::widgets::MainWindowArea::setMainWindow (&mainWindow);
    ShownDialogPrompts shown;
    Solvane::UserPrompts::setInstance (&shown);
    // Puts the shared settings back on every way out, a failed ASSERT included, since that returns
    // early. It is declared after the main window and the prompts and so is destroyed before them:
    // the dialog goes while both still exist, and neither global is left pointing at a dead local.
    struct Restore
    {
        std::function<void()> f;
        ~Restore() { f(); }
    } restore { [&]
                {
                    if (auto* window = shownDialog ("Foot Switch 1"))
                        delete window;
                    ferrocast::widgets::MainWindowArea::setMainWindow (nullptr);
                    Solvane::UserPrompts::setInstance (&prompts);
                } };

    controller().getPanel().getButton ("Foot Switch 1")->triggerClick();
    juce::DialogWindow* window = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (window = shownDialog ("Foot Switch 1")) != nullptr; }, 60000)) << "the dialog never showed";
    // A key press can close the dialog and delete it. This pointer then turns null, where the
    // plain one would dangle.
    juce::Component::SafePointer<juce::DialogWindow> kept (window);
    deliver (plover ({ 0x31, 0x30, 0x00, 0x00 })); // the controller reports OFF

    EXPECT_TRUE (mainWindow.getScreenBounds().contains (window->getScreenBounds()))
        << window->getScreenBounds().toString() << " outside the main window " << mainWindow.getScreenBounds().toString();
    auto* dialog = controller().getButtonDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->findParentComponentOfClass<juce::Viewport>(), nullptr) << "the settings scroll";
    auto& o = *dialog->getOptions();
    for (const auto& r : optionRows)
    {
        auto* widget = o.getWidget (r.command);
        // Brings the widget's own rectangle into the window's coordinates, whatever components lie
        // between. The hidden Option knob is held to this as well.
        const auto area = window->getLocalArea (widget, widget->getLocalBounds());
        EXPECT_TRUE (window->getLocalBounds().contains (area)) << r.name << " at " << area.toString() << " in "
                                                               << window->getLocalBounds().toString();
    }

    // Keys go in through the window's peer, as real ones do, so that JUCE's own focus handling
    // takes part. Messages are run afterwards because some effects of a key arrive later.
    const auto press = [&] (const juce::KeyPress& key)
    {
        if (kept != nullptr)
            kept->getPeer()->handleKeyPress (key);
        pumpMessages (5);
    };
    // Focus can rest on a part inside the setting, such as a knob's text field, so a focused child
    // counts as the setting itself.
    const auto holder = [&] (int command)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        auto* widget = o.getWidget (command);
        return focused != nullptr && (focused == widget || widget->isParentOf (focused));
    };
    // Tab from the window itself to Type; the down arrow chooses "CC".
    window->toFront (true);
    window->grabKeyboardFocus();
    pumpMessages (5);
    for (int i = 0; i < 4 && ! holder (0x31); ++i)
        press (juce::KeyPress (juce::KeyPress::tabKey));
    ASSERT_TRUE (holder (0x31)) << "Tab never reached Type";
    press (juce::KeyPress (juce::KeyPress::downKey));
    ASSERT_TRUE (pumpUntil ([&] { return o.getCombo (0x31)->getText() == "CC"; }, 60000));
    ASSERT_TRUE (pumpUntil ([&] { return o.getWidget (0x32)->isEnabled(); }, 60000)) << "CC opened nothing";

    // Every setting shown is reached by Tab, in turn.
    std::set<int> reached;
    // Seven is the eight settings less Option, which stays hidden while the mode is not INC. The
    // limit of 40 presses ends the loop when a setting cannot be reached, and the check below then
    // names it.
    for (int i = 0; i < 40 && reached.size() < 7; ++i)
    {
        press (juce::KeyPress (juce::KeyPress::tabKey));
        for (const auto& r : optionRows)
            if (holder (r.command))
                reached.insert (r.command);
    }
    for (const auto& r : optionRows)
        if (o.getWidget (r.command)->isVisible())
            EXPECT_TRUE (reached.count (r.command) > 0) << r.name << " is never reached by Tab";

    // To Param, 74, Return: sent.
    for (int i = 0; i < 20 && ! holder (0x33); ++i)
        press (juce::KeyPress (juce::KeyPress::tabKey));
    ASSERT_TRUE (holder (0x33)) << "Tab never reached Param";
    environment.sent.clear();
    press (juce::KeyPress ('7', {}, '7'));
    press (juce::KeyPress ('4', {}, '4'));
    press (juce::KeyPress (juce::KeyPress::returnKey));
    // The field tells of its Return through a message: the value is taken, and sent, once that has come.
    const auto paramSent = [&]
    {
        const auto sent = sentBytes();
        // 0x30 is control 48, and 74 is 0x4A with no top bits. The message is looked for anywhere
        // in the list, since requests of the read may stand around it.
        return std::find (sent.begin(), sent.end(), wire ({ 0x33, 0x30, 0x00, 0x00, 0x4A, 0x00 })) != sent.end();
    };
    EXPECT_TRUE (pumpUntil (paramSent)) << "74 typed into Param was not sent";
    EXPECT_EQ (o.getSlider (0x33)->getValue(), 74.0);
}

TEST_F (PloverDialog, ClosingMidReadStopsItAndGivesThePagesBack)
{
    open (16);
    deliver (plover ({ 0x31, 0x10, 0x02, 0x00 }));
    EXPECT_EQ (device.getStatus(), DEVICE_SYNCING);

    prompts.close();
    EXPECT_EQ (controller().getButtonDialog(), nullptr);
    // A read cut short still has to end in ready, because edits are not sent while the status is
    // syncing.
    EXPECT_EQ (device.getStatus(), DEVICE_READY);

    // A reply after the dialog has gone reaches nothing.
    deliver (plover ({ 0x32, 0x10, 0x03, 0x00 }));
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
}

//==============================================================================
// The read's passes, stepped.
class PloverControllerSync : public PloverPagesFixture
{
};

TEST_F (PloverControllerSync, AsksSevenSettingsEachAfterItsAnswer)
{
    ControllerSyncJob job (&environment, &device, 16);
    device.setStatus (DEVICE_SYNCING);

    for (int command = 0x32; command <= 0x38; ++command)
    {
        ASSERT_TRUE (job.tick());
        EXPECT_EQ (sentBytes().back(), wire ({ command, 0x10 }));
        EXPECT_EQ (device.getStatus(), WAITING_DEVICE_ANSWER);
        // A tick during the wait must send nothing; the total of seven at the end would catch a
        // request too many.
        EXPECT_TRUE (job.tick()); // no answer yet: waits
        device.setStatus (DEVICE_SYNCING); // the answer
    }

    // The last answer does not end the job by itself. The tick after it finds nothing left to ask,
    // ends the job and sets the device to ready.
    EXPECT_FALSE (job.tick());
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_TRUE (job.hasEnded());
    EXPECT_EQ (environment.sent.size(), 7u);
}

TEST_F (PloverControllerSync, SilenceResendsOnTheFifthAndTenthPassAndGivesUpOnTheFifteenth)
{
    ControllerSyncJob job (&environment, &device, 16);
    device.setStatus (DEVICE_SYNCING);
    // This tick sends the request and begins the wait. It is not counted: pass 1 is the tick after
    // it.
    ASSERT_TRUE (job.tick());
    environment.sent.clear();

    juce::Array<int> resentOn;
    int pass = 0;
    while (job.tick())
    {
        ++pass;
        if (! environment.sent.empty())
        {
            resentOn.add (pass);
            EXPECT_EQ (environment.sent.back().description, "Resent Message");
            EXPECT_EQ (sentBytes().back(), wire ({ 0x32, 0x10 }));
            environment.sent.clear();
        }
        // Ends the test if the job never gives up; without it the loop would not stop.
        ASSERT_LT (pass, 20);
    }

    // Fourteen ticks returned true and were counted; the fifteenth returned false and ended the
    // loop, hence the plus one.
    EXPECT_EQ (pass + 1, 15);
    EXPECT_EQ (resentOn, juce::Array<int> ({ 5, 10 }));
    EXPECT_EQ (device.getStatus(), DEVICE_READY);
    EXPECT_EQ (job.getUnanswered(), 7) << "the first went unanswered, the six after it were never asked";
}

TEST_F (PloverControllerSync, ASettingTheHubGaveUpOnIsSaidOnceAtTheEnd)
{
    ScriptedPrompts::current().reset();
    ControllerSyncJob job (&environment, &device, 16);
    device.setStatus (DEVICE_SYNCING);

    for (int command = 0x32; command <= 0x38; ++command)
    {
        ASSERT_TRUE (job.tick());
        // The time-out is reported after the request and before the status moves on, so the job
        // goes to 0x36 as it would after an answer but counts 0x35 as unread.
        if (command == 0x35)
            device.answerTimedOut(); // the hub's time-out, as it moves the read on
        device.setStatus (DEVICE_SYNCING);
    }

    EXPECT_FALSE (job.tick());
    EXPECT_EQ (job.getUnanswered(), 1);
    // The notice may come through a message after the last tick, so messages are run before it is
    // looked for.
    pumpMessages (20);
    ASSERT_EQ (ScriptedPrompts::current().shown.size(), 1u);
    EXPECT_EQ (ScriptedPrompts::current().shown.front().title, "Sync Incomplete");
    EXPECT_EQ (ScriptedPrompts::current().shown.front().message,
               "The Plover left 1 request unanswered: 1 of the control's 7 settings went unread. The dialog may not show everything "
               "the controller holds: open it again to read them again. If answers are lost again, check the controller's USB cable.")
        << ScriptedPrompts::current().shown.front().message;
}
