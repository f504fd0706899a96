#include "ClickToWheelSlider.h"
#include "NotKnownMark.h"
#include "PeerMouse.h"
#include "PostedMessages.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

using ferrocast::widgets::ClickToWheelSlider;

namespace
{
/** The slider shapes the pages use: a number box with "+" and "-" (the Light Effects tempo and macros), a bar
    with its number beside it (Program Mode's brightness, the Dunlin's CC Num) and a knob with its number (the
    sequencer's Length). */
struct Shape
{
    const char* name;
    juce::Slider::SliderStyle style;
    juce::Slider::TextEntryBoxPosition textBox;
};

const Shape shapes[] = {
    { "number box", juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft },
    { "bar", juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight },
    { "knob", juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxRight },
};

/** A window with a panel taller than its viewport, the slider in the panel's middle, on the desktop. */
struct Window
{
    explicit Window (const Shape& shape)
    {
        slider.setSliderStyle (shape.style);
        slider.setTextBoxStyle (shape.textBox, false, 50, 22);
        slider.setRange (0.0, 100.0, 1.0);
        slider.setValue (50.0, juce::dontSendNotification);
        slider.setBounds (20, 400, 200, 40);
        panel.setSize (300, 1000);
        panel.addAndMakeVisible (slider);
        viewport.setViewedComponent (&panel, false);
        viewport.setBounds (0, 0, 320, 200);
        top.setSize (320, 200);
        top.setWantsKeyboardFocus (true);
        top.addAndMakeVisible (viewport);
        top.addToDesktop (0);
        top.setVisible (true);
        top.toFront (true);
        viewport.setViewPosition (0, 350);
    }

    ~Window() { top.removeFromDesktop(); }

    /** The middle of the slider's text box, and of its "+" button where it has one. */
    juce::Point<int> textBox() const
    {
        for (auto* child : slider.getChildren())
            if (dynamic_cast<juce::Label*> (child) != nullptr)
                return slider.getLocalPoint (child, child->getLocalBounds().getCentre());
        return {};
    }

    juce::Component* plusButton() const
    {
        for (auto* child : slider.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "+")
                return button;
        return nullptr;
    }

    juce::Component top;
    juce::Viewport viewport;
    juce::Component panel;
    ClickToWheelSlider slider;
};
} // namespace

// Unclicked, the wheel over the number scrolls the panel (a slider's text box would keep it to itself).
TEST (ClickToWheelSliderTest, UnclickedTheWheelOverEveryPartScrollsThePanel)
{
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (shape.name);
        Window w (shape);
        std::vector<std::pair<juce::Point<int>, const char*>> parts { { w.textBox(), "number" } };
        if (auto* plus = w.plusButton())
            parts.push_back ({ w.slider.getLocalPoint (plus, plus->getLocalBounds().getCentre()), "+" });
        else
            parts.push_back ({ { 150, 20 }, "slider" });

        for (const auto& [at, part] : parts)
            for (const float deltaY : { -0.5f, 0.5f })
            {
                ASSERT_TRUE (w.top.getLocalArea (&w.slider, w.slider.getLocalBounds()).intersects (w.top.getLocalBounds()));
                const auto position = w.viewport.getViewPositionY();
                PeerMouse::wheel (w.slider, at, deltaY);
                EXPECT_EQ (w.slider.getValue(), 50.0) << part;
                EXPECT_NE (w.viewport.getViewPositionY(), position) << "the wheel over the " << part << " did not scroll the panel";
                w.viewport.setViewPosition (0, 350);
            }
    }
}

// A click on the number (which opens typing), on "+" or on the slider itself makes the wheel its own, a notch
// after another; the focus handed back without a click (its window brought to the front) does not.
TEST (ClickToWheelSliderTest, AClickOnAnyPartTakesTheWheelAndTheFocusHandedBackDoesNot)
{
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (shape.name);
        Window w (shape);
        std::vector<std::pair<juce::Point<int>, const char*>> parts { { w.textBox(), "number" } };
        if (auto* plus = w.plusButton())
            parts.push_back ({ w.slider.getLocalPoint (plus, plus->getLocalBounds().getCentre()), "+" });

        for (const auto& [at, part] : parts)
        {
            SCOPED_TRACE (part);
            juce::Component::unfocusAllComponents();
            PeerMouse::click (w.slider, at);
            ASSERT_TRUE (pumpUntil ([&] { return w.slider.hasKeyboardFocus (true); }, 60000)) << "the click gave no focus";

            // A notch moves a number box by one, a bar or knob by a part of its range.
            const auto clicked = w.slider.getValue();
            PeerMouse::wheel (w.slider, at, 0.5f);
            const auto first = w.slider.getValue();
            EXPECT_GT (first, clicked) << "clicked, takes no wheel";
            PeerMouse::wheel (w.slider, at, 0.5f);
            EXPECT_GT (w.slider.getValue(), first) << "the second notch after a click";
            const auto position = w.viewport.getViewPositionY();
            PeerMouse::wheel (w.slider, at, -0.5f);
            EXPECT_EQ (w.slider.getValue(), first);
            EXPECT_EQ (w.viewport.getViewPositionY(), position) << "the wheel it took also scrolled the panel";

            // Another window takes the focus; then this one is brought back to the front, which hands its
            // slider the focus again: nobody clicked it.
            w.top.grabKeyboardFocus();
            ASSERT_TRUE (pumpUntil ([&] { return ! w.slider.hasKeyboardFocus (true); }, 60000));
            w.slider.grabKeyboardFocus();
            ASSERT_TRUE (pumpUntil ([&] { return w.slider.hasKeyboardFocus (true); }, 60000));
            const auto handedBack = w.slider.getValue();
            PeerMouse::wheel (w.slider, at, 0.5f);
            EXPECT_EQ (w.slider.getValue(), handedBack) << "given the focus back without a click, takes the wheel";
        }
    }
}

namespace
{
/** Every spot of the slider a person can put the pointer on: its number, its "+" and "-" or its bar or knob. */
std::vector<std::pair<juce::Point<int>, juce::String>> partsOf (Window& w)
{
    std::vector<std::pair<juce::Point<int>, juce::String>> parts { { w.textBox(), "number" } };
    for (auto* child : w.slider.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            parts.push_back ({ w.slider.getLocalPoint (button, button->getLocalBounds().getCentre()), button->getButtonText() });
    if (parts.size() == 1)
        parts.push_back ({ { 150, 20 }, "slider" });
    for (const auto& [at, part] : parts)
        EXPECT_TRUE (PeerMouse::under (w.slider, at) == &w.slider || w.slider.isParentOf (PeerMouse::under (w.slider, at))) << part;
    return parts;
}

/** Types text as a person's keys would, into whatever holds the keyboard focus. */
void type (juce::Component& inWindow, const juce::String& text)
{
    for (auto c : text)
        inWindow.getPeer()->handleKeyPress (juce::KeyPress (c, {}, c));
}
} // namespace

// A click on one part makes the whole control the one in use: the wheel over every other part changes it too
// (the number's typing is ended, not left holding the wheel), and scrolls nothing.
TEST (ClickToWheelSliderTest, AClickOnOnePartGivesItTheWheelOverEveryPart)
{
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (shape.name);
        Window w (shape);
        const auto parts = partsOf (w);
        for (const auto& [clickAt, clickedPart] : parts)
            for (const auto& [wheelAt, wheeledPart] : parts)
            {
                SCOPED_TRACE ("clicked on the " + clickedPart + ", the wheel over the " + wheeledPart);
                juce::Component::unfocusAllComponents();
                w.slider.setValue (50.0, juce::dontSendNotification);
                PeerMouse::click (w.slider, clickAt);
                ASSERT_TRUE (pumpUntil ([&] { return w.slider.hasKeyboardFocus (true); }, 60000)) << "the click gave no focus";
                const auto clicked = w.slider.getValue();
                const auto position = w.viewport.getViewPositionY();
                PeerMouse::wheel (w.slider, wheelAt, 0.5f);
                EXPECT_GT (w.slider.getValue(), clicked);
                EXPECT_EQ (w.viewport.getViewPositionY(), position);
                const auto first = w.slider.getValue();
                PeerMouse::wheel (w.slider, wheelAt, 0.5f);
                EXPECT_GT (w.slider.getValue(), first) << "the second notch";
            }
    }
}

// The wheel turned over a part before a click and again after it, both turns stamped with one millisecond (a fast
// machine, or the window system's clock): the first scrolls the panel, the second moves the slider, over every part.
TEST (ClickToWheelSliderTest, ATurnBeforeAClickAndOneAfterItInTheSameMillisecondAreEachTheirOwn)
{
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (shape.name);
        Window w (shape);
        for (const auto& [at, part] : partsOf (w))
        {
            SCOPED_TRACE (part);
            juce::Component::unfocusAllComponents();
            w.slider.setValue (50.0, juce::dontSendNotification);
            w.viewport.setViewPosition (0, 350);
            const auto stamp = PeerMouse::nextTime();

            PeerMouse::wheel (w.slider, at, 0.5f, stamp);
            EXPECT_EQ (w.slider.getValue(), 50.0) << "unclicked";
            EXPECT_NE (w.viewport.getViewPositionY(), 350) << "the turn before the click scrolled nothing";

            w.viewport.setViewPosition (0, 350);
            PeerMouse::click (w.slider, at);
            ASSERT_TRUE (pumpUntil ([&] { return w.slider.hasKeyboardFocus (true); }, 60000)) << "the click gave no focus";
            const auto clicked = w.slider.getValue();
            PeerMouse::wheel (w.slider, at, 0.5f, stamp);
            EXPECT_GT (w.slider.getValue(), clicked) << "the turn after the click was taken for the one before it";
            EXPECT_EQ (w.viewport.getViewPositionY(), 350);
        }
    }
}

// Digits typed into the number count before the wheel's notch: typed 70, a notch up is 71 (a wheel that threw
// the typing away would go on from 50).
TEST (ClickToWheelSliderTest, DigitsTypedThenTheWheelGoOnFromTheTypedValue)
{
    Window w (shapes[0]);
    for (const auto& [at, part] : partsOf (w))
    {
        SCOPED_TRACE ("the wheel over the " + part);
        juce::Component::unfocusAllComponents();
        w.slider.setValue (50.0, juce::dontSendNotification);
        PeerMouse::click (w.slider, w.textBox());
        ASSERT_TRUE (pumpUntil ([&] { return dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr; },
                                60000))
            << "the click on the number opened no typing";
        dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent())->selectAll();
        type (w.top, "70");
        EXPECT_EQ (w.slider.getValue(), 50.0) << "digits being typed are no value yet";
        PeerMouse::wheel (w.slider, at, 0.5f);
        EXPECT_EQ (w.slider.getValue(), 71.0);
    }
}

// While digits are typed into the number, the wheel turned over the panel beside the slider ends the typing (the
// typed value counts) and scrolls the panel, as it does over a part of no control.
TEST (ClickToWheelSliderTest, TheWheelBesideANumberBeingTypedScrollsAndKeepsTheDigits)
{
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (shape.name);
        Window w (shape);
        PeerMouse::click (w.slider, w.textBox());
        ASSERT_TRUE (pumpUntil ([&] { return dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr; },
                                60000));
        dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent())->selectAll();
        type (w.top, "70");
        const auto position = w.viewport.getViewPositionY();
        const juce::Point<int> beside { 290, 420 };
        ASSERT_EQ (PeerMouse::under (w.panel, beside), &w.panel);
        PeerMouse::wheel (w.panel, beside, -0.5f);
        EXPECT_EQ (w.slider.getValue(), 70.0);
        EXPECT_GT (w.viewport.getViewPositionY(), position) << "the wheel beside the number being typed scrolls nothing";
    }
}

namespace
{
/** What comes between a click on the slider and the next wheel notch, each as a person brings it about. */
struct Between
{
    const char* name;
    std::function<void (Window&)> happen;
};

/** The window's menu bar, as the main window's: a click on "File" opens its menu, and the bar takes no focus. */
struct MenuBar : juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File", "View" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override
    {
        juce::PopupMenu menu;
        menu.addItem (1, "New");
        menu.addItem (2, "Open...");
        return menu;
    }
    void menuItemSelected (int, int) override {}

    juce::MenuBarComponent bar { this };
};

void openAndEscapeMenu (Window& w, MenuBar& menu)
{
    PeerMouse::click (menu.bar, { 12, menu.bar.getHeight() / 2 });
    ASSERT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }, 60000)) << "no menu came";
    w.top.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 60000)) << "Escape left the menu";
    // The menu's windows gone and the window system's news of them handled.
    ASSERT_TRUE (handleWhatCameAndPosted());
}
} // namespace

// Whatever takes the pointer or the keys between a click and the wheel ends the click, as a click elsewhere
// does: a menu opened and closed with Escape (the focus never leaves the slider), a box that takes the keys and
// goes, a press on an empty spot of the window. The wheel then scrolls the panel and changes nothing.
TEST (ClickToWheelSliderTest, AMenuABoxOrAPressElsewhereBetweenEndsTheClick)
{
    MenuBar* menu = nullptr;
    const Between cases[] = {
        { "a menu closed with Escape", [&] (Window& w) { openAndEscapeMenu (w, *menu); } },
        { "a box that took the keys",
          [] (Window& w)
          {
              juce::TextEditor box;
              box.setBounds (0, 0, 100, 24);
              box.addToDesktop (0);
              box.setVisible (true);
              box.enterModalState (true);
              ASSERT_TRUE (pumpUntil ([&] { return box.hasKeyboardFocus (false); }, 60000));
              box.exitModalState (0);
              box.removeFromDesktop();
              // The window is brought back, and hands its slider the focus it had.
              w.slider.grabKeyboardFocus();
              ASSERT_TRUE (pumpUntil ([&] { return w.slider.hasKeyboardFocus (true); }, 60000));
          } },
        { "a press on an empty spot", [] (Window& w) { PeerMouse::click (w.panel, { 290, 10 + w.viewport.getViewPositionY() }); } },
    };

    for (const auto& shape : shapes)
        for (const auto& between : cases)
        {
            SCOPED_TRACE (std::string (shape.name) + ", " + between.name);
            Window w (shape);
            MenuBar menuBar;
            menuBar.bar.setBounds (0, 0, 120, 20);
            w.top.addAndMakeVisible (menuBar.bar);
            menu = &menuBar;

            const auto at = partsOf (w).front().first;
            juce::Component::unfocusAllComponents();
            PeerMouse::click (w.slider, at);
            ASSERT_TRUE (pumpUntil ([&] { return w.slider.hasKeyboardFocus (true); }, 60000));
            const auto clicked = w.slider.getValue();
            PeerMouse::wheel (w.slider, at, 0.5f);
            ASSERT_GT (w.slider.getValue(), clicked) << "clicked, takes no wheel";

            between.happen (w);
            const auto value = w.slider.getValue();
            for (const auto& [wheelAt, part] : partsOf (w))
            {
                w.viewport.setViewPosition (0, 350);
                const auto position = w.viewport.getViewPositionY();
                PeerMouse::wheel (w.slider, wheelAt, 0.5f);
                EXPECT_EQ (w.slider.getValue(), value) << "the wheel over the " << part << " still changes it";
                EXPECT_NE (w.viewport.getViewPositionY(), position) << "the wheel over the " << part << " scrolls nothing";
            }
        }
}

namespace
{
/** What is typed over the number 50 of a slider with a suffix and words of its own for -1 ("OFF", as the Plover's
    control window shows), and what the slider then holds. */
struct Typed
{
    const char* text;
    double holds;
};

const Typed typedTexts[] = {
    { "", 50.0 },       // emptied: kept
    { "   ", 50.0 },    // blanks: kept
    { "abc", 50.0 },    // no number: kept
    { "-", 50.0 },      // a sign alone: kept
    { ".", 50.0 },      // a point alone: kept
    { " %", 50.0 },     // the suffix alone: kept
    { "70", 70.0 },
    { "+12", 12.0 },
    { "0", 0.0 },       // a typed 0 is a number
    { "33 %", 33.0 },
    { "off", -1.0 },    // the slider's own word for a value
    { "500", 100.0 },   // beyond the range: its end, as before
};
} // namespace

// Every way a typing ends (Return, Tab, the focus leaving) passes one place: a number field emptied, or holding text
// that is no number, keeps its value, shows it again and tells its listener nothing.
TEST (ClickToWheelSliderTest, AnEmptiedNumberOrTextThatIsNoNumberKeepsTheValue)
{
    Window w (shapes[1]);
    w.slider.setRange (-1.0, 100.0, 1.0);
    w.slider.setTextValueSuffix (" %");
    w.slider.textFromValueFunction = [] (double v) { return v < 0.0 ? juce::String ("OFF") : juce::String ((int) v); };
    w.slider.valueFromTextFunction = [] (const juce::String& t) { return t.trim().equalsIgnoreCase ("OFF") ? -1.0 : t.getDoubleValue(); };
    int told = 0;
    w.slider.onValueChange = [&] { ++told; };

    for (const auto& typed : typedTexts)
        for (int ending = 0; ending < 3; ++ending)
        {
            SCOPED_TRACE (juce::String ("\"") + typed.text + "\", ending " + juce::String (ending));
            w.slider.setValue (50.0, juce::dontSendNotification);
            told = 0;
            w.slider.showTextBox();
            auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
            ASSERT_NE (editor, nullptr);
            editor->setText (typed.text, true);
            if (ending == 0)
                editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            else if (ending == 1)
                w.slider.keyPressed (juce::KeyPress (juce::KeyPress::tabKey));
            else
                w.top.grabKeyboardFocus();
            ASSERT_TRUE (pumpUntil ([&]
                                    {
                                        for (auto* child : w.slider.getChildren())
                                            if (auto* box = dynamic_cast<juce::Label*> (child); box != nullptr && box->isBeingEdited())
                                                return false;
                                        return true;
                                    }, 60000));

            EXPECT_EQ (w.slider.getValue(), typed.holds);
            EXPECT_EQ (told, typed.holds == 50.0 ? 0 : 1);
            for (auto* child : w.slider.getChildren())
                if (auto* box = dynamic_cast<juce::Label*> (child))
                    EXPECT_EQ (box->getText(), w.slider.getTextFromValue (typed.holds)) << "the value shown";
        }
}

// A slider whose value is not known steps from none: the arrows and the wheel (once clicked) change nothing and tell
// nothing; a typed number sets it whole, also the one it holds unseen; emptied it stays as it was. It shows no number.
TEST (ClickToWheelSliderTest, AValueNotKnownTakesNoStepButATypedNumber)
{
    Window w (shapes[2]);
    int told = 0;
    w.slider.onValueChange = [&] { ++told; };
    ferrocast::widgets::NotKnownMark::set (w.slider, true);
    juce::Label* box = nullptr;
    for (auto* child : w.slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            box = label;
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), "") << "no number for a value not known";

    PeerMouse::click (w.slider, w.slider.getLocalBounds().getCentre().translated (-40, 0));
    w.slider.setValue (50.0, juce::dontSendNotification);
    told = 0;
    for (auto key : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::leftKey, juce::KeyPress::rightKey })
        w.slider.keyPressed (juce::KeyPress (key));
    PeerMouse::wheel (w.slider, w.slider.getLocalBounds().getCentre().translated (-40, 0), 0.5f);
    EXPECT_EQ (w.slider.getValue(), 50.0);
    EXPECT_EQ (told, 0);

    for (const juce::String typed : { "", "abc", "50", "60" })
    {
        SCOPED_TRACE ("\"" + typed + "\"");
        ferrocast::widgets::NotKnownMark::set (w.slider, true);
        w.slider.setValue (50.0, juce::dontSendNotification);
        told = 0;
        w.slider.showTextBox();
        auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
        ASSERT_NE (editor, nullptr);
        editor->setText (typed, true);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) == nullptr; }, 60000));
        const bool number = typed == "50" || typed == "60";
        EXPECT_EQ (told, number ? 1 : 0);
        EXPECT_EQ (w.slider.getValue(), typed == "60" ? 60.0 : 50.0);
    }

    // Held unseen at either end of its range, the end typed is a change all the same.
    for (const double end : { 100.0, 0.0 })
    {
        SCOPED_TRACE ("held at " + juce::String (end));
        ferrocast::widgets::NotKnownMark::set (w.slider, true);
        w.slider.setValue (end, juce::dontSendNotification);
        told = 0;
        w.slider.showTextBox();
        auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
        ASSERT_NE (editor, nullptr);
        editor->setText (juce::String ((int) end), true);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (pumpUntil ([&] { return dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) == nullptr; }, 60000));
        EXPECT_EQ (told, 1);
        EXPECT_EQ (w.slider.getValue(), end);
    }

    // Known, the arrows step by the slider's interval.
    ferrocast::widgets::NotKnownMark::set (w.slider, false);
    w.slider.setValue (50.0, juce::dontSendNotification);
    told = 0;
    w.slider.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (w.slider.getValue(), 51.0);
    EXPECT_EQ (told, 1);
    EXPECT_EQ (box->getText(), "51");
}
