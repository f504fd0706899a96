#pragma once

#include "DeviceLedLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace Solvane::Beluga
{
/** The controller picture for choosing a Pattern's root key: a click sets it, a second click clears it. */
class RootKeyGrid : public juce::Component
{
public:
    RootKeyGrid() = default;

    std::function<void()> onChange;
    int* rootKey = nullptr;

    juce::Rectangle<int> deviceArea;
    std::array<juce::Rectangle<int>, DeviceLedLayout::numLeds> leds {};

    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RootKeyGrid)
};
} // namespace Solvane::Beluga
