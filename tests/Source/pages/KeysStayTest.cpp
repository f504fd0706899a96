#include "KeyFocusRule.h"
#include "KeyStrokes.h"
#include "PageWalker.h"
#include "PostedMessages.h"
#include "SystemMouse.h"
#include "TestHelpers.h"
#include "XEventQueue.h"
#include "common/UserPrompts.h"

#include <functional>

using ferrocast::widgets::KeyFocusRule;

// The keys stay with the control the person gave them to, and act on it as a person expects of that control: a click
// on a scroll bar moves the view and leaves the keys where they were, and a bar (a slider whose number fills it)
// clicked takes the arrows, which step it, and starts typing at a digit. Clicks and keys through the X server as a
// person's, on the real page in a window, bytes as the simulated controller receives them.

namespace
{
/** What the X server sent and what handling it posted has run. */
void settle()
{
    for (int i = 0; i < 3; ++i)
    {
        XEventQueue::handleWhatCame();
        handlePostedMessages();
    }
}

void clickOnTheServer (const juce::Component& c)
{
    const auto centre = c.getScreenBounds().getCentre();
    SystemMouse::click (centre.x, centre.y);
}

juce::Component* findIn (juce::Component& root, const std::function<bool (juce::Component&)>& wanted)
{
    for (auto* child : root.getChildren())
    {
        if (wanted (*child))
            return child;
        if (auto* found = findIn (*child, wanted))
            return found;
    }
    return nullptr;
}
} // namespace

class KeysStayTest : public PageWalker
{
protected:
    /** The model's first page holding a control that is wanted, shown in the window, which holds the X server's focus;
        the control, or null. */
    juce::Component* showControl (const std::function<bool (juce::Component&)>& wanted)
    {
        hub->tick();
        if (! tickHubUntil ([this] { return ready(); }, 60000))
            return nullptr;
        juce::Component* control = nullptr;
        for (int index = 0; index < device()->getNumberOfPages() && control == nullptr; ++index)
        {
            hub->changeDevicePage (index);
            if (! tickHubUntil ([this] { return ready() && hub->getShownPage() != nullptr && hub->getShownPage()->isShowing()
                                                && hub->getShownPage()->isEnabled(); }, 60000))
                return nullptr;
            control = findIn (*hub->getShownPage(), wanted);
        }
        hub->toFront (true);
        if (! pumpUntil ([this] { XEventQueue::wakeIfStuck(); return hub->getPeer()->isFocused(); }, 60000))
            return nullptr;
        settle();
        return control;
    }

    void type (KeyStrokes::Key key)
    {
        ASSERT_TRUE (KeyStrokes::typeOnTheServer (key));
        settle();
        settleTraffic();
    }
};

// Gannet, knob 1 clicked, then the page's scroll bar: Up still turns the knob, and the controller hears of it.
TEST_P (KeysStayTest, AScrollBarClickedLeavesTheKeysWithTheControlThatHadThem)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no clicks from a test";
    // The main window at 800 x 600: the page scrolls.
    hub->setSize (800, 600);
    auto* knob = dynamic_cast<juce::Slider*> (showControl ([] (juce::Component& c)
    {
        auto* slider = dynamic_cast<juce::Slider*> (&c);
        return slider != nullptr && slider->isEnabled() && slider->isRotary();
    }));
    ASSERT_NE (knob, nullptr) << "no knob on any page " << story();
    auto* bar = dynamic_cast<juce::ScrollBar*> (findIn (*hub->getShownPage(), [] (juce::Component& c)
    {
        auto* scrollBar = dynamic_cast<juce::ScrollBar*> (&c);
        return scrollBar != nullptr && scrollBar->isShowing() && scrollBar->isVertical();
    }));
    ASSERT_NE (bar, nullptr) << "the page shows no scroll bar at 800 x 600";

    KeyFocusRule::scrollIntoView (*knob);
    settle();
    clickOnTheServer (*knob);
    settle();
    ASSERT_TRUE (knob->hasKeyboardFocus (true)) << "the click gave the knob no keys";

    clickOnTheServer (*bar);
    settle();
    settleTraffic();
    EXPECT_TRUE (knob->hasKeyboardFocus (true)) << "the scroll bar took the keys";

    // The click itself may have turned the knob to its end: Up from the top, as from anywhere, is no change.
    if (knob->getValue() >= knob->getMaximum())
        knob->setValue (knob->getMaximum() - knob->getInterval() * 2, juce::sendNotificationSync);
    settleTraffic();
    const auto before = knob->getValue();
    const int sentBefore = sim->getNumReceived();
    type (KeyStrokes::Key::upKey);
    EXPECT_GT (knob->getValue(), before) << "Up did not turn the knob";
    EXPECT_GT (sim->getNumReceived(), sentBefore) << "nothing sent";
}

INSTANTIATE_TEST_SUITE_P (ScrollingPages, KeysStayTest, ::testing::Values (pageCaseOf ("Gannet")),
                          [] (const auto& info) { return std::string (info.param.model); });

class BarKeysTest : public KeysStayTest
{
};

// Dunlin, the CC Num bar clicked: Right and Up step it and send each step; a digit typed then opens its number for
// typing with that digit, and Return sends the number.
TEST_P (BarKeysTest, AClickedBarTakesTheArrowsAndADigitStartsItsNumber)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no clicks from a test";
    auto* bar = dynamic_cast<juce::Slider*> (showControl ([] (juce::Component& c)
    {
        auto* slider = dynamic_cast<juce::Slider*> (&c);
        return slider != nullptr && slider->isEnabled() && slider->getSliderStyle() == juce::Slider::LinearBar
               && slider->getMinimum() == 1.0 && slider->getMaximum() == 127.0; // the CC Num bar
    }));
    ASSERT_NE (bar, nullptr) << "no CC Num bar " << story();
    KeyFocusRule::scrollIntoView (*bar);
    settle();
    const auto start = bar->getValue();
    ASSERT_LT (start, bar->getMaximum() - 2);

    clickOnTheServer (*bar);
    settle();
    settleTraffic();
    EXPECT_EQ (bar->getValue(), start) << "the click alone changed the bar";
    EXPECT_TRUE (bar->hasKeyboardFocus (false)) << "the click did not give the bar itself the keys";

    int sent = sim->getNumReceived();
    type (KeyStrokes::Key::rightKey);
    EXPECT_EQ (bar->getValue(), start + 1) << "Right did not step the bar";
    EXPECT_GT (sim->getNumReceived(), sent) << "Right sent nothing";
    sent = sim->getNumReceived();
    type (KeyStrokes::Key::upKey);
    EXPECT_EQ (bar->getValue(), start + 2) << "Up did not step the bar";
    EXPECT_GT (sim->getNumReceived(), sent) << "Up sent nothing";

    type (KeyStrokes::Key::digit5);
    EXPECT_EQ (bar->getValue(), start + 2) << "a digit typed changed the bar before Return";
    sent = sim->getNumReceived();
    type (KeyStrokes::Key::returnKey);
    EXPECT_EQ (bar->getValue(), 5.0) << "the digit typed did not become the number";
    EXPECT_GT (sim->getNumReceived(), sent) << "the number typed was not sent";
    EXPECT_TRUE (bar->hasKeyboardFocus (false)) << "Return left the bar without the keys";
}

INSTANTIATE_TEST_SUITE_P (Dunlin, BarKeysTest, ::testing::Values (pageCaseOf ("Dunlin")),
                          [] (const auto& info) { return std::string (info.param.model); });

namespace
{
/** Once a prompt window holds the keys, presses Escape there, once. */
struct EscapeAtThePrompt : juce::Timer
{
    bool typed = false;
    void timerCallback() override
    {
        if (typed)
            return;
        auto* modal = juce::Component::getCurrentlyModalComponent();
        if (modal == nullptr || ! modal->isShowing() || ! KeyStrokes::windowHasKeys (*modal->getTopLevelComponent()))
            return;
        typed = KeyStrokes::press (KeyStrokes::Key::escapeKey);
    }
};

/** The JUCE windows in force for as long as it lives, instead of the test program's scripted prompts. */
struct RealPrompts
{
    RealPrompts() : previous (Solvane::UserPrompts::getInstance()) { Solvane::UserPrompts::setInstance (nullptr); }
    ~RealPrompts() { Solvane::UserPrompts::setInstance (previous); }
    Solvane::UserPrompts* previous;
};
} // namespace

class TypingKeysTest : public KeysStayTest
{
};

// Dunlin, a knob's number being typed (clicked into), ended by a click elsewhere (as on the File menu's title), a file
// chooser (as File > Save As opens) closed with Escape: the knob has the keys again, and 5 typed then Return sets the
// knob to 5 and sends it, as the person meant.
TEST_P (TypingKeysTest, ANumberBeingTypedTakesTheDigitsAgainAfterAChooser)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no clicks from a test";
    RealPrompts real;
    struct Menus : juce::MenuBarModel
    {
        juce::StringArray getMenuBarNames() override { return { "File" }; }
        juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
        void menuItemSelected (int, int) override {}
    } menus;
    juce::MenuBarComponent menuBar (&menus);
    hub->addAndMakeVisible (menuBar);
    menuBar.setBounds (0, 0, 60, 24);
    menuBar.setAlwaysOnTop (true);
    auto* knob = dynamic_cast<juce::Slider*> (showControl ([] (juce::Component& c)
    {
        auto* slider = dynamic_cast<juce::Slider*> (&c);
        return slider != nullptr && slider->isEnabled() && slider->isTextBoxEditable() && slider->isRotary()
               && slider->getTextBoxPosition() != juce::Slider::NoTextBox && slider->getValue() != 5.0;
    }));
    ASSERT_NE (knob, nullptr) << "no knob with a number " << story();
    KeyFocusRule::scrollIntoView (*knob);
    settle();
    juce::Label* number = nullptr;
    for (auto* part : knob->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (part))
            number = label;
    ASSERT_NE (number, nullptr);
    clickOnTheServer (*number);
    settle();
    ASSERT_NE (number->getCurrentTextEditor(), nullptr) << "the click did not open the number for typing";
    // A click on the File menu's title ends the typing, the knob keeping the keys.
    clickOnTheServer (menuBar);
    settle();
    ASSERT_EQ (number->getCurrentTextEditor(), nullptr) << "the click elsewhere left the number open";

    EscapeAtThePrompt person;
    person.startTimer (20);
    bool closed = false;
    juce::MessageManager::callAsync ([&closed]
    {
        Solvane::UserPrompts::get().chooseFileToSave ("Choose a file to save...", juce::File::getSpecialLocation (juce::File::tempDirectory),
                                                      "*.dunlin");
        closed = true;
    });
    ASSERT_TRUE (pumpUntil ([&] { return closed; }, 60000))
        << "the chooser stayed up (Escape " << (person.typed ? "pressed" : "never pressed") << ", in front "
        << (juce::Component::getCurrentlyModalComponent() != nullptr ? juce::Component::getCurrentlyModalComponent()->getName() : "nothing")
        << ", keys on " << (juce::Component::getCurrentlyFocusedComponent() != nullptr ? typeid (*juce::Component::getCurrentlyFocusedComponent()).name() : "nothing") << ")";
    person.stopTimer();
    settle();
    ASSERT_TRUE (hub->getPeer()->isFocused()) << "the window did not get the X server's focus back";
    EXPECT_TRUE (knob->hasKeyboardFocus (true)) << "the keys went to "
        << (juce::Component::getCurrentlyFocusedComponent() != nullptr ? typeid (*juce::Component::getCurrentlyFocusedComponent()).name() : "nothing")
        << (number->getCurrentTextEditor() != nullptr ? ", the number still open" : ", the number closed");

    const int sent = sim->getNumReceived();
    type (KeyStrokes::Key::digit5);
    type (KeyStrokes::Key::returnKey);
    EXPECT_EQ (knob->getValue(), 5.0) << "5 and Return did not set the knob";
    EXPECT_GT (sim->getNumReceived(), sent) << "nothing sent";
}

INSTANTIATE_TEST_SUITE_P (Dunlin, TypingKeysTest, ::testing::Values (pageCaseOf ("Dunlin")),
                          [] (const auto& info) { return std::string (info.param.model); });
