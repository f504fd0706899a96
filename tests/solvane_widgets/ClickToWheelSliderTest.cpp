#include "ClickToWheelSlider.h"
#include "PeerMouse.h"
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
