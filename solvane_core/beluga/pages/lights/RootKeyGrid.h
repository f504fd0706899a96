#pragma once

#include "DeviceLedLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace Solvane::Beluga
{
/** The controller picture for choosing a Pattern's root key: a click sets it, a second click clears it. From
    the keyboard, the arrows move a cursor from key to key and Space or Return sets or clears the one under it. */
class RootKeyGrid : public juce::Component
{
public:
    RootKeyGrid();

    std::function<void()> onChange;
    int* rootKey = nullptr;

    juce::Rectangle<int> deviceArea;
    std::array<juce::Rectangle<int>, DeviceLedLayout::numLeds> leds {};

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    /** The LED the keyboard cursor is on. */
    int cursor = 0;

private:
    /** Sets the root key to the LED's position, or clears it when it is there already. */
    void choose (int led);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RootKeyGrid)
};
} // namespace Solvane::Beluga
