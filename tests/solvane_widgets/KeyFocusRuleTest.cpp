#include "ClickToWheelSlider.h"
#include "KeyFocusRule.h"
#include "KeyStrokes.h"
#include "MainWindowArea.h"
#include "PeerMouse.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "XEventQueue.h"

#include <gtest/gtest.h>

using ferrocast::widgets::ClickToWheelSlider;
using ferrocast::widgets::KeyFocusRule;

namespace
{
/** What the window system and the application made of the last key, click or focus change has run: the focus is
    where it will stay, however long the machine took. */
void settle()
{
    XEventQueue::handleWhatCame();
    handlePostedMessages();
}

/** A page as the hub shows one: a holder that takes the focus nobody gave a control and names no control by
    default, on the desktop, with a row of controls and an empty spot. */
struct Holder : juce::Component
{
    Holder() { setWantsKeyboardFocus (true); }
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override { return KeyFocusRule::createTraverser(); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

/** A control that takes keys, with a picture drawn inside it (as the key column beside a note grid). */
struct ControlWithPicture : juce::Component
{
    ControlWithPicture()
    {
        setWantsKeyboardFocus (true);
        addAndMakeVisible (picture);
        KeyFocusRule::markAsPicture (picture);
    }
    void resized() override { picture.setBounds (getLocalBounds().removeFromLeft (30)); }
    void mouseDown (const juce::MouseEvent&) override {}
    juce::Component picture;
};

struct Window
{
    Window()
    {
        for (auto* field : { &first, &second, &third })
        {
            field->setSliderStyle (juce::Slider::IncDecButtons);
            field->setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 22);
            field->setRange (0.0, 100.0, 1.0);
            field->setValue (1.0, juce::dontSendNotification);
            top.addAndMakeVisible (*field);
        }
        first.setBounds (10, 10, 120, 24);
        second.setBounds (10, 50, 120, 24);
        toggle.setBounds (10, 90, 120, 24);
        third.setBounds (10, 130, 120, 24);
        control.setBounds (10, 170, 120, 40);
        top.addAndMakeVisible (toggle);
        top.addAndMakeVisible (control);
        top.setSize (300, 240);
        top.addToDesktop (0);
        top.setVisible (true);
        top.toFront (true);
        // The window takes the system's focus only once mapped; a control's grab waits for that.
        pumpUntil ([this] { return top.getPeer() != nullptr && top.getPeer()->isFocused(); }, 60000);
        settle();
    }

    ~Window() { top.removeFromDesktop(); }

    void press (const juce::KeyPress& key) { top.getPeer()->handleKeyPress (key); }

    void type (const juce::String& text)
    {
        for (auto c : text)
            press (juce::KeyPress (c, {}, c));
    }

    static juce::Point<int> textBoxOf (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (dynamic_cast<juce::Label*> (child) != nullptr)
                return slider.getLocalPoint (child, child->getLocalBounds().getCentre());
        return {};
    }

    /** The slider whose number is being typed or that holds the focus itself, else nothing. */
    juce::Component* focusedControl()
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        for (juce::Component* c : { (juce::Component*) &first, (juce::Component*) &second, (juce::Component*) &toggle,
                                    (juce::Component*) &third, (juce::Component*) &control })
            if (focused != nullptr && (focused == c || c->isParentOf (focused)))
                return c;
        return focused == &top ? &top : nullptr;
    }

    KeyFocusRule rule;
    Holder top;
    ClickToWheelSlider first { "first" }, second { "second" }, third { "third" };
    juce::ToggleButton toggle { "toggle" };
    ControlWithPicture control;
};

juce::String nameOf (juce::Component* c)
{
    return c == nullptr ? juce::String ("nothing") : c->getName().isNotEmpty() ? c->getName() : juce::String (typeid (*c).name());
}
} // namespace

// Tab goes from control to control in the order they stand, each taking the keys; Shift+Tab goes back.
TEST (KeyFocusRuleTest, TabMovesFromControlToControlAndShiftTabBack)
{
    Window w;
    w.first.grabKeyboardFocus();
    ASSERT_EQ (w.focusedControl(), &w.first);

    const std::vector<juce::Component*> order { &w.second, &w.toggle, &w.third, &w.control };
    for (auto* expected : order)
    {
        w.press (juce::KeyPress (juce::KeyPress::tabKey));
        settle();
        EXPECT_EQ (w.focusedControl(), expected) << "Tab went to " << nameOf (juce::Component::getCurrentlyFocusedComponent())
                                                 << " instead of " << nameOf (expected);
    }
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it)
    {
        w.press (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
        settle();
        EXPECT_EQ (w.focusedControl(), *it) << "Shift+Tab went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
    }

    // The control Tab gave the focus to takes its keys: Return toggles the toggle.
    w.toggle.grabKeyboardFocus();
    w.press (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    w.press (juce::KeyPress (juce::KeyPress::tabKey));
    settle();
    ASSERT_EQ (w.focusedControl(), &w.toggle);
    w.press (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    EXPECT_TRUE (w.toggle.getToggleState());
}

// Digits typed into a number, then Tab: the number counts, and the next number field takes the next digits.
TEST (KeyFocusRuleTest, TabOutOfATypedNumberCommitsItAndTheNextFieldTakesTheNextDigits)
{
    Window w;
    PeerMouse::click (w.first, Window::textBoxOf (w.first));
    settle();
    w.type ("42");
    w.press (juce::KeyPress (juce::KeyPress::tabKey));
    settle();
    EXPECT_EQ (w.first.getValue(), 42.0);
    EXPECT_EQ (w.focusedControl(), &w.second) << "the focus went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());

    w.type ("17");
    w.press (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    EXPECT_EQ (w.second.getValue(), 17.0) << "the digits typed after Tab were lost";
    EXPECT_EQ (w.first.getValue(), 42.0);

    // Return ended the typing: the field keeps the focus, and Tab goes on from it.
    EXPECT_EQ (w.focusedControl(), &w.second) << "after Return the focus went to "
                                              << nameOf (juce::Component::getCurrentlyFocusedComponent());
    w.press (juce::KeyPress (juce::KeyPress::tabKey));
    settle();
    EXPECT_EQ (w.focusedControl(), &w.toggle);
}

namespace
{
/** A control Tab stops at, named, of a given place. */
struct Stop : juce::Component
{
    Stop (const juce::String& name, juce::Rectangle<int> where)
    {
        setName (name);
        setWantsKeyboardFocus (true);
        setBounds (where);
    }
};

/** A panel holding the stops given, at a place of its own. */
struct Panel : juce::Component
{
    Panel (juce::Rectangle<int> where, std::vector<Stop*> stops)
    {
        setBounds (where);
        for (auto* stop : stops)
            addAndMakeVisible (stop);
    }
};

struct LayoutCase
{
    const char* what;
    std::function<void (Holder&, juce::OwnedArray<juce::Component>&)> build;
    std::vector<const char*> order; // the names Tab reaches, in turn
};
} // namespace

// Tab goes in reading order: top to bottom, left to right along a row whose parts stand a few pixels out of line, a
// column of a window read before the column beside it (not stepping across at each row), but a grid's columns along
// its rows (also beside a heading that spans them), a panel's controls in
// the panel's place; a line only to be read (read-only, nothing to scroll) is no stop.
TEST (KeyFocusRuleTest, TabGoesInReadingOrder)
{
    const auto stop = [] (juce::OwnedArray<juce::Component>& owned, const char* name, juce::Rectangle<int> where)
    {
        return static_cast<Stop*> (owned.add (new Stop (name, where)));
    };
    const LayoutCase cases[] = {
        { "a row out of line",
          [&] (Holder& top, auto& owned)
          {
              for (auto* s : { stop (owned, "right", { 200, 10, 80, 24 }), stop (owned, "left", { 10, 14, 80, 20 }),
                               stop (owned, "below", { 10, 60, 80, 24 }), stop (owned, "middle", { 100, 12, 80, 24 }) })
                  top.addAndMakeVisible (s);
          },
          { "left", "middle", "right", "below" } },
        { "two columns, rows not lined up",
          [&] (Holder& top, auto& owned)
          {
              // Left: three rows at the bottom under a list; right: a picture, then a row lower than the left's first.
              for (auto* s : { stop (owned, "list", { 10, 10, 150, 100 }), stop (owned, "mode", { 10, 120, 150, 24 }),
                               stop (owned, "repeats", { 10, 150, 150, 24 }), stop (owned, "play", { 10, 200, 70, 24 }),
                               stop (owned, "fire", { 90, 200, 70, 24 }), stop (owned, "grid", { 180, 10, 200, 120 }),
                               stop (owned, "rate", { 180, 140, 100, 24 }), stop (owned, "colour", { 290, 140, 90, 90 }) })
                  top.addAndMakeVisible (s);
          },
          { "list", "mode", "repeats", "play", "fire", "grid", "rate", "colour" } },
        { "a grid of knobs wrapped into rows beside its heading, read along the rows",
          [&] (Holder& top, auto& owned)
          {
              // A settings band in a narrow window: the heading spans every row, each knob has its number at its left.
              auto* heading = owned.add (new juce::Label ("heading", "Channel A"));
              heading->setBounds (10, 10, 80, 190);
              top.addAndMakeVisible (heading);
              static const char* const names[] = { "1", "2", "3", "4", "5", "6", "7", "8" };
              for (int k = 0; k < 8; ++k)
              {
                  const juce::Rectangle<int> knob (120 + 90 * (k % 3), 11 + 64 * (k / 3), 60, 60);
                  auto* number = owned.add (new juce::Label ({}, names[k]));
                  number->setBounds (knob.getX() - 20, knob.getY(), 20, 60);
                  top.addAndMakeVisible (number);
                  top.addAndMakeVisible (stop (owned, names[k], knob));
              }
          },
          { "1", "2", "3", "4", "5", "6", "7", "8" } },
        { "two columns beside a heading, their rows lined up only in part",
          [&] (Holder& top, auto& owned)
          {
              auto* heading = owned.add (new juce::Label ("heading", "Pattern"));
              heading->setBounds (10, 10, 60, 240);
              top.addAndMakeVisible (heading);
              for (auto* s : { stop (owned, "list", { 80, 10, 150, 100 }), stop (owned, "play", { 80, 200, 150, 24 }),
                               stop (owned, "grid", { 250, 10, 140, 140 }), stop (owned, "rate", { 250, 160, 100, 24 }) })
                  top.addAndMakeVisible (s);
          },
          { "list", "play", "grid", "rate" } },
        { "panels in their place, a read-only text skipped",
          [&] (Holder& top, auto& owned)
          {
              auto* lower = owned.add (new Panel ({ 10, 100, 300, 60 }, { stop (owned, "lower b", { 150, 10, 80, 24 }),
                                                                        stop (owned, "lower a", { 10, 10, 80, 24 }) }));
              auto* upper = owned.add (new Panel ({ 10, 10, 300, 60 }, { stop (owned, "upper", { 10, 10, 80, 24 }) }));
              auto* text = static_cast<juce::TextEditor*> (owned.add (new juce::TextEditor ("read only")));
              text->setReadOnly (true);
              text->setScrollbarsShown (false);
              text->setBounds (10, 70, 300, 24);
              for (auto* c : { lower, upper, (juce::Component*) text })
                  top.addAndMakeVisible (c);
          },
          { "upper", "lower a", "lower b" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Holder top;
        juce::OwnedArray<juce::Component> owned;
        c.build (top, owned);
        top.setSize (400, 260);
        top.addToDesktop (0);
        top.setVisible (true);

        juce::StringArray reached, expected;
        for (auto* s : KeyFocusRule::getTabStops (top))
            reached.add (s->getName());
        for (auto* name : c.order)
            expected.add (name);
        EXPECT_EQ (reached.joinIntoString (", "), expected.joinIntoString (", "));
        top.removeFromDesktop();
        top.removeAllChildren();
    }
}

// A click on a picture inside a control (the keys beside a note grid) leaves the control without the focus, also
// where the control held it from an earlier click.
TEST (KeyFocusRuleTest, AClickOnAPictureInsideAControlGivesThatControlNoFocus)
{
    Window w;
    PeerMouse::click (w.control, { 80, 20 });
    settle();
    ASSERT_TRUE (w.control.hasKeyboardFocus (false)) << "a click on the control itself gives it the focus";

    PeerMouse::click (w.control.picture, { 10, 10 });
    settle();
    EXPECT_FALSE (w.control.hasKeyboardFocus (true)) << "the focus stayed on the control after a click on its picture";
    EXPECT_TRUE (w.focusedControl() == nullptr || w.focusedControl() == &w.top);

    w.first.grabKeyboardFocus();
    PeerMouse::click (w.control.picture, { 10, 10 });
    settle();
    EXPECT_FALSE (w.control.hasKeyboardFocus (true)) << "a click on the picture gave the control the focus";
}

// Without a window manager, a window closed while it held the keyboard leaves the X server's focus on the root
// window, where Tab reaches nothing. The window under it takes the server's focus back, the control that held the
// focus there takes it again, and Tab typed on the server moves on from it. Whether the application read the
// server's news of the closed window's taking the focus before it went or only after must not matter: every case
// waits for what the server sent to be handled, then looks.
TEST (KeyFocusRuleTest, AWindowGoneGivesTheKeyboardBackToTheWindowUnderItAndItsControl)
{
    enum class Going { hidden, offTheDesktop, deleted };
    enum class Before { control, windowItself, typedNumber };
    for (const auto going : { Going::hidden, Going::offTheDesktop, Going::deleted })
        for (const auto before : { Before::control, Before::windowItself, Before::typedNumber })
            for (const bool readBeforeItWent : { true, false })
            {
                SCOPED_TRACE ("going " + juce::String ((int) going) + ", before " + juce::String ((int) before)
                              + (readBeforeItWent ? ", its focus read before it went" : ", gone before its focus was read"));
                Window w;
                ASSERT_TRUE (XEventQueue::handleWhatCame());
                ASSERT_TRUE (w.top.getPeer()->isFocused());

                juce::Component* held = &w.top;
                juce::Component* afterTab = &w.first;
                if (before == Before::control)
                {
                    w.second.grabKeyboardFocus();
                    held = &w.second;
                    afterTab = &w.toggle;
                }
                else if (before == Before::typedNumber)
                {
                    PeerMouse::click (w.first, Window::textBoxOf (w.first));
                    w.type ("4");
                    held = &w.first;
                    afterTab = &w.second;
                }
                else
                    w.top.grabKeyboardFocus();
                ASSERT_TRUE (XEventQueue::handleWhatCame());
                ASSERT_EQ (w.focusedControl(), held);

                auto other = std::make_unique<Holder>();
                other->setBounds (w.top.getScreenBounds().translated (40, 40).withSize (200, 150));
                other->addToDesktop (0);
                other->setVisible (true);
                other->toFront (true);
                ASSERT_TRUE (other->getPeer()->isFocused());
                ASSERT_TRUE (KeyStrokes::windowHasKeys (*other));
                // JUCE's news of its own focus change is posted: no person closes the window before it is handled.
                ASSERT_TRUE (handlePostedMessages());
                if (readBeforeItWent)
                    ASSERT_TRUE (XEventQueue::handleWhatCame());

                if (going == Going::hidden)
                    other->setVisible (false);
                else if (going == Going::offTheDesktop)
                    other->removeFromDesktop();
                else
                    other.reset();
                ASSERT_TRUE (handlePostedMessages());
                ASSERT_TRUE (XEventQueue::handleWhatCame());

                EXPECT_TRUE (w.top.getPeer()->isFocused()) << "the X server's focus went to no window";
                EXPECT_EQ (w.focusedControl(), held) << "the focus went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());

                ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey));
                ASSERT_TRUE (XEventQueue::handleWhatCame());
                EXPECT_EQ (w.focusedControl(), afterTab) << "Tab went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
                if (before == Before::typedNumber)
                    EXPECT_EQ (w.first.getValue(), 4.0) << "the digit typed before the other window opened was lost";
            }
}

namespace
{
void windowGoneGivesTheKeyboardToTheWindowThatHadItBefore (bool modal)
{
    // Each control is given the focus once its window's news of getting the server's focus has been handled, as a
    // person's click or Tab comes after it.
    Window w;
    ferrocast::widgets::MainWindowArea::setMainWindow (&w.top);
    struct Unset
    {
        ~Unset() { ferrocast::widgets::MainWindowArea::setMainWindow (nullptr); }
    } unset;
    ASSERT_TRUE (XEventQueue::handleWhatCame());
    w.second.grabKeyboardFocus();
    ASSERT_TRUE (XEventQueue::handleWhatCame());

    Holder middle;
    juce::ToggleButton middleToggle ("middle toggle");
    middle.addAndMakeVisible (middleToggle);
    middleToggle.setBounds (10, 10, 120, 24);
    middle.setBounds (w.top.getScreenBounds().translated (20, 20).withSize (200, 150));
    middle.addToDesktop (0);
    middle.setVisible (true);
    middle.toFront (true);
    ASSERT_TRUE (XEventQueue::handleWhatCame());
    middleToggle.grabKeyboardFocus();
    ASSERT_TRUE (XEventQueue::handleWhatCame());

    auto top = std::make_unique<Holder>();
    top->setBounds (middle.getScreenBounds().translated (20, 20).withSize (200, 150));
    top->addToDesktop (0);
    top->setVisible (true);
    top->toFront (true);
    if (modal)
        top->enterModalState (true);
    ASSERT_TRUE (XEventQueue::handleWhatCame());

    top.reset();
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (XEventQueue::handleWhatCame());
    EXPECT_TRUE (middle.getPeer()->isFocused()) << "the X server's focus did not go to the window under the one closed";
    EXPECT_TRUE (middleToggle.hasKeyboardFocus (false)) << "the focus went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());

    middle.setVisible (false);
    ASSERT_TRUE (handlePostedMessages());
    ASSERT_TRUE (XEventQueue::handleWhatCame());
    EXPECT_TRUE (w.top.getPeer()->isFocused()) << "the X server's focus did not go to the main window";
    EXPECT_EQ (w.focusedControl(), &w.second) << "the focus went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
    middle.removeFromDesktop();
}
} // namespace

// Of two windows over the main one, the one closed last hands the keyboard to the other, which had it before, and
// to its control; closed too, that one hands it to the main window. The main window is the application's, as the
// rule knows it, and the one closed last a box: modal, as every box is, or not.
TEST (KeyFocusRuleTest, AWindowGoneGivesTheKeyboardToTheWindowThatHadItBefore)
{
    for (const bool modal : { false, true })
    {
        SCOPED_TRACE (modal ? "the box modal" : "the box not modal");
        windowGoneGivesTheKeyboardToTheWindowThatHadItBefore (modal);
    }
}

// A window opened later that takes no focus when it shows (as a menu does): the first click into it is heard as
// every click is. A click beside its only control leaves that control without the focus JUCE would hand it, also
// once the news of the window's getting the system's focus (which JUCE's grab for the click asked for) has come:
// JUCE then hands the window's focus to its first control.
TEST (KeyFocusRuleTest, TheFirstClickIntoAWindowOpenedLaterIsHeard)
{
    Window w;
    PeerMouse::click (w.first, Window::textBoxOf (w.first));
    settle();

    juce::Component later;
    juce::ToggleButton button { "button" };
    later.addAndMakeVisible (button);
    button.setBounds (10, 10, 100, 24);
    later.setBounds (w.top.getScreenX() + w.top.getWidth() + 20, w.top.getScreenY(), 200, 120);
    later.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    later.setVisible (true);
    ASSERT_TRUE (XEventQueue::handleWhatCame());
    ASSERT_FALSE (button.hasKeyboardFocus (false));

    PeerMouse::click (later, { 150, 90 });
    settle();
    ASSERT_TRUE (later.getPeer()->isFocused()) << "the click took the system's focus to the window";
    EXPECT_FALSE (button.hasKeyboardFocus (false)) << "a click beside the button gave it the keys: " << nameOf (juce::Component::getCurrentlyFocusedComponent());
    later.removeFromDesktop();
}

/** A look that opens a list's menu inside the window the list lies in, as the application's does. */
struct MenuInsideTheWindow : juce::LookAndFeel_V4
{
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override
    {
        auto* target = options.getTargetComponent();
        return target != nullptr ? target->getTopLevelComponent() : nullptr;
    }
};

// A list clicked open, then one of its choices clicked: the list keeps the focus the person gave it (a question its
// choice raises gives the keyboard back to it, and Tab goes on from it), as JUCE gives it back when the menu closes.
// The menu is a window of its own, or lies inside the list's window, where JUCE hands the click on a choice to the
// nearest holder that takes the focus (the page).
TEST (KeyFocusRuleTest, AChoiceClickedInAListLeavesTheFocusOnTheList)
{
    for (const bool inside : { false, true })
    {
        SCOPED_TRACE (inside ? "the menu inside the window" : "the menu a window of its own");
        Window w;
        MenuInsideTheWindow look;
        juce::ComboBox list ("list");
        if (inside)
            list.setLookAndFeel (&look);
        list.addItemList ({ "Auto", "Device", "Host" }, 1);
        list.setSelectedItemIndex (0, juce::dontSendNotification);
        list.setBounds (150, 10, 120, 24);
        w.top.addAndMakeVisible (list);
        PeerMouse::click (list, { 60, 12 });
        settle();
        ASSERT_TRUE (list.hasKeyboardFocus (false));

        juce::Component* menu = nullptr;
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    auto* modal = juce::Component::getCurrentlyModalComponent();
                                    menu = modal != nullptr && modal != &w.top && modal->isShowing() ? modal : nullptr;
                                    return menu != nullptr;
                                }, 60000)) << "the list never opened";
        ASSERT_EQ (menu->isOnDesktop(), ! inside);
        juce::Component* host = nullptr;
        for (auto* item : menu->getChildren())
            if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == "Host")
                host = item;
        ASSERT_NE (host, nullptr);
        // The pointer comes over the choice, rests there a moment (a menu takes no release in its first quarter second),
        // and clicks.
        auto* menuPeer = host->getPeer();
        const auto over = PeerMouse::inPeer (*menuPeer, *host, host->getLocalBounds().getCentre());
        menuPeer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, over, {}, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, PeerMouse::nextTime());
        pumpMessages (400); // JUCE's own quarter second, counted from the menu's showing, which came before
        settle();
        ASSERT_TRUE (list.hasKeyboardFocus (false)) << "the list lost the focus while its menu was open";
        PeerMouse::click (*host, host->getLocalBounds().getCentre());
        ASSERT_TRUE (pumpUntil ([&] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 60000)) << "the list stayed open";
        settle();
        EXPECT_EQ (list.getSelectedItemIndex(), 2);
        EXPECT_TRUE (list.hasKeyboardFocus (false)) << "the focus went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
        w.press (juce::KeyPress (juce::KeyPress::tabKey));
        settle();
        EXPECT_EQ (w.focusedControl(), &w.second) << "Tab went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
        list.setLookAndFeel (nullptr);
    }
}

// Tab moves the keyboard in a window, and a menu title of another window is clicked before the news of that focus is
// read (JUCE posts it; on a busy machine the click may come first): once the menu has gone, the keyboard is back on
// the control Tab reached, not on the one it left.
TEST (KeyFocusRuleTest, AMenuTitleClickedRightAfterATabGivesTheKeyboardBackWhereTabWent)
{
    struct Menus : juce::MenuBarModel
    {
        juce::StringArray getMenuBarNames() override { return { "File" }; }
        juce::PopupMenu getMenuForIndex (int, const juce::String&) override
        {
            juce::PopupMenu menu;
            menu.addItem (1, "Item");
            return menu;
        }
        void menuItemSelected (int, int) override {}
    } menus;

    Window w;
    // The menu bar's window, beside: there before the rule next looks at the desktop, as the main window is.
    juce::Component barWindow;
    juce::MenuBarComponent bar (&menus);
    barWindow.addAndMakeVisible (bar);
    bar.setBounds (0, 0, 200, 24);
    barWindow.setBounds (w.top.getScreenX() + w.top.getWidth() + 20, w.top.getScreenY(), 200, 100);
    barWindow.addToDesktop (0);
    barWindow.setVisible (true);
    ASSERT_TRUE (XEventQueue::handleWhatCame());

    PeerMouse::click (w.first, Window::textBoxOf (w.first));
    settle();
    ASSERT_EQ (w.focusedControl(), &w.first);

    w.press (juce::KeyPress (juce::KeyPress::tabKey));
    ASSERT_EQ (w.focusedControl(), &w.second) << "Tab went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
    PeerMouse::click (bar, { 15, 12 }); // nothing posted has run since the Tab
    const auto menuShowing = []
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        auto* handler = modal != nullptr ? modal->getAccessibilityHandler() : nullptr;
        return handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu && modal->isShowing();
    };
    ASSERT_TRUE (pumpUntil (menuShowing)) << "the click on the title opened no menu";

    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (pumpUntil ([&] { return ! menuShowing(); }));
    settle();
    EXPECT_EQ (w.focusedControl(), &w.second) << "the keyboard went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
    barWindow.removeFromDesktop();
}
