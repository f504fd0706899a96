#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Solvane::Beluga
{
/** The controller's keys for a Multi chain's key routing: a click inverts the key's flag. */
class KeyGrid : public juce::Component
{
public:
    KeyGrid() = default;

    void calculateLayout();

    /** The position of key k: the top buttons, then each pad row from the top with its side button. */
    static int keyPosition (int key);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<bool, 101>* keys = nullptr;
    juce::Rectangle<int> area;
    std::array<juce::Rectangle<int>, 80> keyRects {};
};
} // namespace Solvane::Beluga
