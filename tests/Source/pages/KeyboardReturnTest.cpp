#include "ShownComponents.h"
#include "KeyFocusRule.h"
#include "KeyStrokes.h"
#include "PageWalker.h"
#include "PeerMouse.h"
#include "PostedMessages.h"
#include "SystemMouse.h"
#include "TestHelpers.h"
#include "XEventQueue.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "beluga/pages/lights/PatternWindow.h"
#include "beluga/pages/lights/PatternWindowContent.h"
#include "common/UserPrompts.h"
#include "heron/HeronParameter.h"
#include "look/SolvaneLookAndFeel.h"

#include <X11/Xlib.h>
#include <functional>
#include <vector>

using namespace Solvane;
using ferrocast::widgets::KeyFocusRule;

// The keyboard comes back where it was: a chooser, a question or a box that closes gives it back to the control that
// opened it, in the window that held it (the main window or a window of its own, such as the Beluga's Pattern
// window), and a menu of the main window that closes gives it back to the window and control that had it. The real
// windows, under the X server without a window manager (which leaves its focus on nothing when a window goes); keys
// and clicks through the server as a person's.

using ShownComponents::describe;
using ShownComponents::findIn;
using ShownComponents::settle;

namespace
{
/** The stop of its window that holds the focus: the focused component or the stop it is a part of. */
juce::Component* focusedStop (juce::Component& window)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr)
        return nullptr;
    for (auto* stop : KeyFocusRule::getTabStops (window))
        if (stop == focused || stop->isParentOf (focused))
            return stop;
    return focused;
}

/** The stop Tab reaches from this one in its window. */
juce::Component* stopAfter (juce::Component& stop)
{
    const auto stops = KeyFocusRule::getTabStops (*stop.getTopLevelComponent());
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == &stop)
            return stops[(i + 1) % stops.size()];
    return nullptr;
}

/** The window of a chooser, question or box the prompts raised, once it is up and holds the keys. A list's menu is
    none: a key the person meant for the question would choose the menu's item instead, and the question that choice
    raises would then wait for nobody. */
juce::Component* promptWithTheKeys()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    if (modal == nullptr || ! modal->isShowing() || dynamic_cast<Beluga::PatternWindow*> (modal) != nullptr)
        return nullptr;
    if (auto* handler = modal->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu)
        return nullptr;
    auto* window = modal->getTopLevelComponent();
    return KeyStrokes::windowHasKeys (*window) ? window : nullptr;
}

/** The person at a prompt: once it holds the keys, closes it with a key through the X server (or lets its cause
    withdraw it), then waits for it to go. */
struct PersonAtPrompt : juce::Timer
{
    std::function<void()> close;
    bool closed = false;

    void timerCallback() override
    {
        if (closed)
        {
            XEventQueue::wakeIfStuck(); // a key read into Xlib's queue early waits there until more events come
            return;
        }
        if (promptWithTheKeys() == nullptr)
            return;
        closed = true;
        close();
    }
};

/** A question that needs more than a text, as the Plover's control settings: a button and a field. */
struct DialogContent : juce::Component
{
    DialogContent()
    {
        addAndMakeVisible (button);
        addAndMakeVisible (field);
        button.setBounds (10, 10, 100, 24);
        field.setBounds (10, 44, 100, 24);
        setSize (240, 100);
    }
    juce::TextButton button { "Apply" };
    juce::TextEditor field;
};

/** Every kind of window the prompts raise, and how the person closes it. */
struct PromptCase
{
    const char* what;
    std::function<void()> raise; // from the message thread, as a control's click or a job's ending raises it
    std::function<void()> close;
};

const juce::File& chooserFolder()
{
    static const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    return folder;
}

std::vector<PromptCase> promptCases()
{
    using Key = KeyStrokes::Key;
    const auto press = [] (Key key) { return [key] { KeyStrokes::press (key); }; };
    const auto info = UserPrompts::Icon::info;
    const auto warning = UserPrompts::Icon::warning;
    return {
        { "a message box, closed with Return", [=] { UserPrompts::get().showMessageBoxAsync (info, "Box", "Read me.", "OK"); },
          press (Key::returnKey) },
        { "a message box waited for, closed with Escape", [=] { UserPrompts::get().showMessageBox (info, "Box", "Read me.", "OK"); },
          press (Key::escapeKey) },
        { "a box about a passing state, closed with Escape",
          [=] { UserPrompts::showWithdrawableMessageBoxAsync ("cause", warning, "Silent", "It does not answer.", "OK"); },
          press (Key::escapeKey) },
        { "a box about a passing state, withdrawn as its cause passed",
          [=] { UserPrompts::showWithdrawableMessageBoxAsync ("cause", warning, "Silent", "It does not answer.", "OK"); },
          [] { UserPrompts::withdrawMessageBox ("cause"); } },
        { "a question, answered with Return",
          [=] { UserPrompts::get().showOkCancelBox (warning, "Question", "Write it?", "Write", "Cancel"); }, press (Key::returnKey) },
        { "a question, answered with Escape",
          [=] { UserPrompts::get().showOkCancelBox (warning, "Question", "Write it?", "Write", "Cancel"); }, press (Key::escapeKey) },
        { "a question of three answers, answered with Escape",
          [=] { UserPrompts::get().showThreeButtonBox (warning, "Unsaved", "Save it?", "Save", "Don't Save", "Cancel"); },
          press (Key::escapeKey) },
        { "the chooser of a file to open, closed with Escape",
          [] { UserPrompts::get().chooseFileToOpen ("Choose a file to load...", chooserFolder(), "*.beluga"); },
          press (Key::escapeKey) },
        { "the chooser of a file to save, closed with Escape",
          [] { UserPrompts::get().chooseFileToSave ("Choose a file to save...", chooserFolder(), "*.beluga"); },
          press (Key::escapeKey) },
        { "a dialog, closed with Escape",
          [] { UserPrompts::get().showDialogAsync (std::make_unique<DialogContent>(), "Settings", "Apply the settings?", "Apply", nullptr); },
          press (Key::escapeKey) },
    };
}

/** The JUCE windows in force for as long as it lives, instead of the test program's scripted prompts. */
struct RealPrompts
{
    RealPrompts() : previous (UserPrompts::getInstance()) { UserPrompts::setInstance (nullptr); }
    ~RealPrompts() { UserPrompts::setInstance (previous); }
    UserPrompts* previous;
};

} // namespace

/** On the Beluga, whose Light Effects page opens the Pattern window: each prompt raised from a control of the main
    window's page and from one of the Pattern window. */
class KeyboardReturnTest : public PageWalker
{
protected:
    /** The Light Effects page shown, with the Pattern window open over it. */
    void showLightsAndPattern()
    {
        hub->tick();
        ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();
        for (int index = 0; index < device()->getNumberOfPages() && lights == nullptr; ++index)
        {
            hub->changeDevicePage (index);
            ASSERT_TRUE (tickHubUntil ([this] { return ready() && hub->getShownPage() != nullptr && hub->getShownPage()->isEnabled(); },
                                       60000));
            lights = dynamic_cast<BelugaLightEffectsV010000*> (hub->getShownPage());
        }
        ASSERT_NE (lights, nullptr);
        lights->addDeviceToCurrentTrack ((int) lights->currentChain()->devices.size(), "Pattern");
        lights->resized();
        handleWhatCameAndPosted();
        editor = findIn<Beluga::PatternEditor> (*lights);
        ASSERT_NE (editor, nullptr);
        // As a person opens it: Tab to the card's edit icon, Return.
        KeyFocusRule::scrollIntoView (editor->editButton);
        focusOn (editor->editButton);
        editor->editButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return editor->window != nullptr && editor->window->isShowing(); }, 60000));
        pattern = editor->window.getComponent();
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return pattern != nullptr && KeyStrokes::windowHasKeys (*pattern);
                                }, 60000)) << "the Pattern window never took the keyboard";
        settle();
    }

    /** A control of the shown page, away from the header: Tab from it stays on the page. */
    juce::Component* pageControl()
    {
        const auto stops = KeyFocusRule::getTabStops (*hub);
        for (size_t i = 0; i + 1 < stops.size(); ++i)
            if (lights->isParentOf (stops[i]) && lights->isParentOf (stops[i + 1]) && dynamic_cast<juce::Button*> (stops[i]) != nullptr)
                return stops[i];
        return nullptr;
    }

    /** A control of the Pattern window that is not its first. */
    juce::Component* patternControl()
    {
        const auto stops = KeyFocusRule::getTabStops (*pattern);
        return stops.size() > 2 ? stops[1] : nullptr;
    }

    /** Gives the control the keyboard as Tab does, once its window holds the X server's focus. */
    void focusOn (juce::Component& control)
    {
        auto& window = *control.getTopLevelComponent();
        window.toFront (true);
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return window.getPeer()->isFocused();
                                }, 60000)) << describe (&window) << " never took the X server's focus";
        settle();
        control.grabKeyboardFocus();
        settle();
        ASSERT_EQ (focusedStop (window), &control);
    }

    /** The keyboard is back on the control, outlined, in its window, which holds the X server's focus; a Tab typed
        on the server then (with thenTab) goes to the control after it in the same window. */
    void expectTheKeyboardBackOn (juce::Component& control, bool thenTab = true)
    {
        auto& window = *control.getTopLevelComponent();
        EXPECT_TRUE (window.getPeer()->isFocused()) << "the X server's focus is not on the window the control lies in";
        EXPECT_EQ (focusedStop (window), &control) << "the keyboard went to " << describe (juce::Component::getCurrentlyFocusedComponent());
        EXPECT_TRUE (control.hasFocusOutline()) << describe (&control) << " shows no outline";
        if (! thenTab)
            return;

        auto* next = stopAfter (control);
        ASSERT_NE (next, nullptr);
        ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey));
        settle();
        EXPECT_EQ (focusedStop (window), next) << "Tab went to " << describe (juce::Component::getCurrentlyFocusedComponent())
                                               << " instead of " << describe (next);
    }

    BelugaLightEffectsV010000* lights = nullptr;
    Beluga::PatternEditor* editor = nullptr;
    juce::Component::SafePointer<juce::Component> pattern;
};

TEST_P (KeyboardReturnTest, EveryChooserQuestionAndBoxGivesTheKeyboardBackToTheControlThatOpenedIt)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no keys from a test";
    showLightsAndPattern();
    ASSERT_NE (pattern, nullptr);
    RealPrompts real;

    for (const bool fromPattern : { false, true })
    {
        for (const auto& prompt : promptCases())
        {
            SCOPED_TRACE (juce::String (prompt.what) + (fromPattern ? ", from the Pattern window" : ", from the main window"));
            ASSERT_NE (pattern, nullptr) << "the Pattern window went";
            juce::Component::SafePointer<juce::Component> control (fromPattern ? patternControl() : pageControl());
            ASSERT_NE (control, nullptr);
            focusOn (*control);

            PersonAtPrompt person;
            person.close = prompt.close;
            person.startTimer (20);
            bool raised = false;
            juce::MessageManager::callAsync ([&] { prompt.raise(); raised = true; });
            ASSERT_TRUE (pumpUntil ([&] { return raised && person.closed && juce::Component::getCurrentlyModalComponent() == nullptr; },
                                    60000)) << "the prompt stayed up";
            person.stopTimer();
            settle();

            ASSERT_NE (control, nullptr);
            expectTheKeyboardBackOn (*control);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Beluga, KeyboardReturnTest, ::testing::Values (pageCaseOf ("Beluga")),
                          [] (const auto& info) { return std::string (info.param.model); });

namespace
{
/** The X server's focus moved to the window, as a person's click into it moves it (the window asks for it with the
    click's time, which a test's click handed to the peer has not). */
void serverFocusTo (juce::Component& window)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    XSetInputFocus (display, (::Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle(), RevertToParent, CurrentTime);
    XSync (display, False);
    XCloseDisplay (display);
}

/** The main window's menu bar, as the application's: File and View, each with an item that opens nothing. */
struct MenuBarOfTheTest : juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File", "View" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String& name) override
    {
        juce::PopupMenu menu;
        menu.addItem (1, name == "File" ? "New" : "Refresh");
        return menu;
    }
    void menuItemSelected (int, int) override { ++chosen; }
    int chosen = 0;
};

/** The menu open, if one shows. */
juce::Component* menuShowing()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->isShowing() && c->getPeer() != nullptr
                                                && (c->getPeer()->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0)
            return c;
    return nullptr;
}
} // namespace

// Beluga, Light Effects, a Pattern card's edit icon: the Pattern window holds the keyboard. A click on a title of the
// main window's menu bar, then Escape or a choice: the keyboard goes back to the Pattern window and its control, so
// Tab moves on there, and Escape then closes the Pattern window, whose going gives the keyboard back to the edit icon.
TEST_P (KeyboardReturnTest, AMenuOfTheMainWindowGivesTheKeyboardBackToThePatternWindow)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no clicks from a test";
    MenuBarOfTheTest model;
    juce::MenuBarComponent bar (&model);
    hub->addAndMakeVisible (bar);
    bar.setBounds (0, 0, 160, 24);
    bar.setAlwaysOnTop (true);
    showLightsAndPattern();
    ASSERT_NE (pattern, nullptr);

    for (const bool choose : { false, true })
    {
        SCOPED_TRACE (choose ? "an item chosen" : "closed with Escape");
        ASSERT_NE (pattern, nullptr);
        juce::Component::SafePointer<juce::Component> control (patternControl());
        ASSERT_NE (control, nullptr);
        focusOn (*control);

        // A person's click on the title: the X server's focus goes to the menu bar's window with the press, then the
        // press and release come as the window system hands them over.
        serverFocusTo (*hub);
        PeerMouse::click (bar, { 20, 12 });
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return menuShowing() != nullptr;
                                }, 60000)) << "the File menu never opened";
        settle();
        if (choose)
        {
            // The item pressed as the person's pointer presses it.
            auto* menu = menuShowing();
            juce::AccessibilityHandler* item = nullptr;
            for (auto* child : menu->getChildren())
                if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == "New")
                    item = handler;
            ASSERT_NE (item, nullptr);
            ASSERT_TRUE (item->getActions().invoke (juce::AccessibilityActionType::press));
        }
        else
        {
            KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey);
        }
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return menuShowing() == nullptr;
                                }, 60000)) << "the menu stayed";
        settle();
        ASSERT_NE (control, nullptr);
        expectTheKeyboardBackOn (*control, ! choose);
    }
    EXPECT_EQ (model.chosen, 1);

    // Escape closes the Pattern window, and the edit icon that opened it has the keyboard again.
    KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey);
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return pattern == nullptr || ! pattern->isShowing();
                            }, 60000)) << "Escape left the Pattern window up";
    settle();
    expectTheKeyboardBackOn (editor->editButton);
}

// Beluga, the Pattern window's Repeats reached with Tab, its number open for typing: the first Escape closes the window
// when nothing was typed; with a number typed it takes the number back (the field keeping the keys), and the next
// Escape closes the window. Keys typed on the X server.
TEST_P (KeyboardReturnTest, EscapeInTheRepeatsNumberClosesThePatternWindow)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no keys from a test";
    showLightsAndPattern();
    const auto type = [] (KeyStrokes::Key key)
    {
        ASSERT_TRUE (KeyStrokes::typeOnTheServer (key));
        settle();
    };

    for (const bool typed : { false, true })
    {
        SCOPED_TRACE (typed ? "a number typed" : "nothing typed");
        if (pattern == nullptr)
        {
            editor->editButton.triggerClick();
            ASSERT_TRUE (pumpUntil ([&]
                                    {
                                        XEventQueue::wakeIfStuck();
                                        pattern = editor->window.getComponent();
                                        return pattern != nullptr && pattern->isShowing() && KeyStrokes::windowHasKeys (*pattern)
                                               && pattern->getPeer()->isFocused();
                                    }, 60000)) << "the Pattern window never came back with the keyboard";
            settle();
        }
        auto* window = dynamic_cast<Beluga::PatternWindow*> (pattern.getComponent());
        ASSERT_NE (window, nullptr);
        auto& repeats = window->getPatternContent()->repeatsSlider;
        const auto typing = [&repeats] { return repeats.hasKeyboardFocus (true) && ! repeats.hasKeyboardFocus (false); };
        const auto before = repeats.getValue();
        for (int tabs = 0; tabs < 60 && ! typing(); ++tabs)
            type (KeyStrokes::Key::tabKey);
        ASSERT_TRUE (typing()) << "Tab never opened the number of Repeats";

        if (typed)
        {
            type (KeyStrokes::Key::digit5);
            type (KeyStrokes::Key::escapeKey);
            ASSERT_NE (pattern, nullptr) << "Escape closed the window over the number typed";
            EXPECT_EQ (repeats.getValue(), before) << "the number typed counted";
            EXPECT_TRUE (repeats.hasKeyboardFocus (false)) << "the field lost the keys to "
                                                           << describe (juce::Component::getCurrentlyFocusedComponent());
        }
        type (KeyStrokes::Key::escapeKey);
        EXPECT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return pattern == nullptr || ! pattern->isShowing();
                                }, 60000)) << "Escape left the Pattern window up";
        settle();
        ASSERT_EQ (pattern, nullptr);
    }
}

namespace
{
/** A control a person clicks with the X server's own pointer, and the prompt it raises, closed with a key. */
struct ClickedCase
{
    const char* model;
    const char* what;
    const char* page;
    const char* control; // its name or component ID
    const char* listItem; // the list's choice clicked, or nullptr for a button
    KeyStrokes::Key answer;
};

const std::vector<ClickedCase>& clickedCases()
{
    static const std::vector<ClickedCase> cases {
        { "Ermine", "USB Mode > Host, answered with Return", "Device Settings", "Settings_UsbDetection", "Host", KeyStrokes::Key::returnKey },
        { "Ermine", "Export, the chooser closed with Escape", "Sequencer", "seqExport", nullptr, KeyStrokes::Key::escapeKey },
        { "Heron", "USB Mode > Host, answered with Return", "Device Settings", "", "Host", KeyStrokes::Key::returnKey },
    };
    return cases;
}

juce::Component* namedIn (juce::Component& root, const juce::String& name)
{
    for (auto* child : root.getChildren())
    {
        if (child->getName() == name || child->getComponentID() == name)
            return child;
        if (auto* found = namedIn (*child, name))
            return found;
    }
    return nullptr;
}

void clickOnTheServer (const juce::Component& c)
{
    const auto centre = c.getScreenBounds().getCentre();
    SystemMouse::click (centre.x, centre.y);
}

/** The application's look, which opens a list's menu inside the window the list lies in. */
struct ApplicationLook
{
    ApplicationLook() { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
    ~ApplicationLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    SolvaneLookAndFeel look;
};
} // namespace

class ClickedKeyboardReturnTest : public KeyboardReturnTest
{
};

// The person clicks a control of a page with the X server's pointer (a list opened and a choice clicked in its menu,
// which the application's look opens inside the main window; a button whose chooser runs inside the click) and answers
// what it raised with a key: the keyboard is back on that control, outlined, and Tab goes on from it. JUCE hands a
// click in a menu inside the window to the page holding it, and the news of a click's focus comes only after a chooser
// opened by the click has taken it; either way the keyboard went to the page and Tab to the header.
TEST_P (ClickedKeyboardReturnTest, APromptRaisedByARealClickGivesTheKeyboardBackToTheControlClicked)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no clicks from a test";
    ApplicationLook look;
    RealPrompts real;
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();

    for (const auto& c : clickedCases())
    {
        if (juce::String (c.model) != GetParam().model)
            continue;
        SCOPED_TRACE (c.what);
        juce::Component* page = nullptr;
        for (int index = 0; index < device()->getNumberOfPages() && page == nullptr; ++index)
            if (device()->getPageName (index) == c.page)
            {
                hub->changeDevicePage (index);
                ASSERT_TRUE (tickHubUntil ([this] { return ready() && hub->getShownPage() != nullptr && hub->getShownPage()->isShowing()
                                                           && hub->getShownPage()->isEnabled(); },
                                           60000)) << story();
                page = hub->getShownPage();
            }
        ASSERT_NE (page, nullptr);
        const juce::String name = juce::String (c.control).isNotEmpty() ? juce::String (c.control) : juce::String ((int) Heron::USBMode);
        juce::Component::SafePointer<juce::Component> control (namedIn (*page, name));
        ASSERT_NE (control, nullptr) << name;
        KeyFocusRule::scrollIntoView (*control);
        settle();

        // The window holds the X server's focus, as after the person's first click into it.
        hub->toFront (true);
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return hub->getPeer()->isFocused();
                                }, 60000));
        settle();

        // The person answers once the prompt is up (the list's menu is no prompt: it is clicked first).
        PersonAtPrompt person;
        person.close = [&c] { KeyStrokes::press (c.answer); };
        if (c.listItem == nullptr)
            person.startTimer (20);
        clickOnTheServer (*control);
        if (c.listItem != nullptr)
        {
            const auto itemShowing = [&c, this]() -> juce::Component*
            {
                auto* menu = juce::Component::getCurrentlyModalComponent();
                if (menu == nullptr || menu == hub || ! menu->isShowing())
                    return nullptr;
                for (auto* child : menu->getChildren())
                    if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == c.listItem)
                        return child;
                return nullptr;
            };
            ASSERT_TRUE (pumpUntil ([&]
                                    {
                                        XEventQueue::wakeIfStuck();
                                        return itemShowing() != nullptr;
                                    }, 60000)) << "the list never opened";
            // A menu takes no release in its first quarter second: the person's pointer gets there later.
            pumpMessages (400);
            auto* item = itemShowing();
            ASSERT_NE (item, nullptr) << "the list closed by itself";
            person.startTimer (20);
            clickOnTheServer (*item);
        }
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return person.closed && juce::Component::getCurrentlyModalComponent() == nullptr;
                                }, 60000)) << "the prompt never came, or stayed up";
        person.stopTimer();
        settle();

        ASSERT_NE (control, nullptr);
        expectTheKeyboardBackOn (*control);
    }
}

INSTANTIATE_TEST_SUITE_P (ErmineAndHeron, ClickedKeyboardReturnTest, ::testing::Values (pageCaseOf ("Ermine"), pageCaseOf ("Heron")),
                          [] (const auto& info) { return std::string (info.param.model); });
