#include "ClickToWheelSlider.h"
#include "KeyFocusRule.h"
#include "PeerMouse.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

using ferrocast::widgets::ClickToWheelSlider;
using ferrocast::widgets::KeyFocusRule;

namespace
{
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
        pumpMessages (20);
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
        pumpMessages (5);
        EXPECT_EQ (w.focusedControl(), expected) << "Tab went to " << nameOf (juce::Component::getCurrentlyFocusedComponent())
                                                 << " instead of " << nameOf (expected);
    }
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it)
    {
        w.press (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
        pumpMessages (5);
        EXPECT_EQ (w.focusedControl(), *it) << "Shift+Tab went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());
    }

    // The control Tab gave the focus to takes its keys: Return toggles the toggle.
    w.toggle.grabKeyboardFocus();
    w.press (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    w.press (juce::KeyPress (juce::KeyPress::tabKey));
    pumpMessages (5);
    ASSERT_EQ (w.focusedControl(), &w.toggle);
    w.press (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (20);
    EXPECT_TRUE (w.toggle.getToggleState());
}

// Digits typed into a number, then Tab: the number counts, and the next number field takes the next digits.
TEST (KeyFocusRuleTest, TabOutOfATypedNumberCommitsItAndTheNextFieldTakesTheNextDigits)
{
    Window w;
    PeerMouse::click (w.first, Window::textBoxOf (w.first));
    pumpMessages (5);
    w.type ("42");
    w.press (juce::KeyPress (juce::KeyPress::tabKey));
    pumpMessages (5);
    EXPECT_EQ (w.first.getValue(), 42.0);
    EXPECT_EQ (w.focusedControl(), &w.second) << "the focus went to " << nameOf (juce::Component::getCurrentlyFocusedComponent());

    w.type ("17");
    w.press (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (5);
    EXPECT_EQ (w.second.getValue(), 17.0) << "the digits typed after Tab were lost";
    EXPECT_EQ (w.first.getValue(), 42.0);

    // Return ended the typing: the field keeps the focus, and Tab goes on from it.
    EXPECT_EQ (w.focusedControl(), &w.second) << "after Return the focus went to "
                                              << nameOf (juce::Component::getCurrentlyFocusedComponent());
    w.press (juce::KeyPress (juce::KeyPress::tabKey));
    pumpMessages (5);
    EXPECT_EQ (w.focusedControl(), &w.toggle);
}

// A click on a picture inside a control (the keys beside a note grid) leaves the control without the focus, also
// where the control held it from an earlier click.
TEST (KeyFocusRuleTest, AClickOnAPictureInsideAControlGivesThatControlNoFocus)
{
    Window w;
    PeerMouse::click (w.control, { 80, 20 });
    pumpMessages (5);
    ASSERT_TRUE (w.control.hasKeyboardFocus (false)) << "a click on the control itself gives it the focus";

    PeerMouse::click (w.control.picture, { 10, 10 });
    pumpMessages (5);
    EXPECT_FALSE (w.control.hasKeyboardFocus (true)) << "the focus stayed on the control after a click on its picture";
    EXPECT_TRUE (w.focusedControl() == nullptr || w.focusedControl() == &w.top);

    w.first.grabKeyboardFocus();
    PeerMouse::click (w.control.picture, { 10, 10 });
    pumpMessages (5);
    EXPECT_FALSE (w.control.hasKeyboardFocus (true)) << "a click on the picture gave the control the focus";
}

// A window opened later that takes no focus when it shows (as a menu does): the first click into it is heard as
// every click is. A click beside its only control leaves that control without the focus JUCE would hand it.
TEST (KeyFocusRuleTest, TheFirstClickIntoAWindowOpenedLaterIsHeard)
{
    Window w;
    PeerMouse::click (w.first, Window::textBoxOf (w.first));
    pumpMessages (5);

    juce::Component later;
    juce::ToggleButton button { "button" };
    later.addAndMakeVisible (button);
    button.setBounds (10, 10, 100, 24);
    later.setBounds (w.top.getScreenX() + w.top.getWidth() + 20, w.top.getScreenY(), 200, 120);
    later.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    later.setVisible (true);
    pumpMessages (20);
    ASSERT_FALSE (button.hasKeyboardFocus (false));

    PeerMouse::click (later, { 150, 90 });
    pumpMessages (5);
    EXPECT_FALSE (button.hasKeyboardFocus (false)) << "a click beside the button gave it the keys";
    later.removeFromDesktop();
}
