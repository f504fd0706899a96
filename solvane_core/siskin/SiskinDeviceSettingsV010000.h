#pragma once

#include "SiskinSettingsPanel.h"

namespace Solvane
{
/**
    The Siskin's "Device Settings" page: global settings, the favourites with the
    settings grouped under them, the arpeggiator, the note of each of the 16 pads
    (one bank shown at a time, chosen by PadBank) and the factory reset.
*/
class SiskinDeviceSettingsV010000 : public SiskinSettingsPanel
{
public:
    SiskinDeviceSettingsV010000 (AppEnvironment* environment, Device* device, Siskin::ParameterState* state);
    ~SiskinDeviceSettingsV010000() override;

    void resized() override;

    /** One pad's note combo box, labelled and bound. */
    juce::ComboBox* generatePadNoteComboBox (int parameter, juce::String name, juce::Label* label);

    juce::Label* getPadTitle (int pad) const { return padTitles[pad]; }
    juce::ComboBox* getPadNoteBox (int pad) const { return padNoteBoxes[pad]; }

    /** The note names of items 0 to 127, "C-2" to "G8". */
    static juce::String noteNames();
    static const char* const keyboardSounds;

private:
    juce::Component* control (Siskin::Parameter p) const { return findControl (p); }

    juce::Label* globalTitle = nullptr;
    juce::Label* favouritesTitle = nullptr;
    juce::Label* arpTitle = nullptr;
    juce::Label* padTitle = nullptr;
    juce::Label* resetTitle = nullptr;
    juce::Array<juce::Label*> rowLabels; // in the order of the rows that have one
    juce::ComboBox* favouritesBox = nullptr;
    juce::Array<juce::Label*> padTitles;
    juce::Array<juce::ComboBox*> padNoteBoxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinDeviceSettingsV010000)
};
} // namespace Solvane
