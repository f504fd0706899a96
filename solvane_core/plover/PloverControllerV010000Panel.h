#pragma once

#include "EncoderButton.h"
#include "PloverPanel.h"

#include <functional>

namespace Solvane
{
/**
    The widgets of the Plover's Controller page: the preset actions, the MIDI output port,
    the two foot switches, and the 16 numbered buttons and 32 encoders, each of which opens
    the settings of its control (0 to 15 the buttons, 16 to 47 the encoders).
*/
class PloverControllerV010000Panel : public PloverPanel
{
public:
    /** openControl is called with the control number of a clicked button or encoder. */
    PloverControllerV010000Panel (PloverPanelListener& pageCallbacks, std::function<void (int)> openControl);
    ~PloverControllerV010000Panel() override;

    juce::ComboBox& getPortCombo() const { return *getCombo ("MidiOutput_PortCombo"); }
    juce::ComboBox& getExportCombo() const { return *getCombo ("Export_ComboBox"); }
    juce::TextButton& getControllerButton (int index) const { return *controllerButtons[index]; }
    EncoderButton& getEncoderButton (int index) const { return *encoderButtons[index]; }

    static constexpr int numButtons = 16;
    static constexpr int numEncoders = 32;
    static constexpr int firstEncoderControl = 16;

private:
    juce::OwnedArray<juce::TextButton> controllerButtons;
    juce::OwnedArray<EncoderButton> encoderButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverControllerV010000Panel)
};
} // namespace Solvane
