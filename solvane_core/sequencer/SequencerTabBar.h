#pragma once

#include "ClickToWheelSlider.h"
#include "SequencerGestureHelp.h"
#include "SequencerModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{
class PianoGrid;
}

namespace Solvane
{
class SequencerPage;

/**
    The controls above one sequence's grid: Length, Swing and Gate, and the Import
    and Export buttons of sequence files, with a short help text on the mouse
    gestures (SequencerGestureHelp). A person's change goes to the controller at once; a change the page
    makes for the controller or a file is not sent back.
*/
class SequencerTabBar : public juce::Component,
                        public juce::Slider::Listener,
                        public juce::ComboBox::Listener,
                        public juce::Button::Listener
{
public:
    SequencerTabBar (SequencerPage& page, ferrocast::widgets::PianoGrid& grid, int sequence);
    ~SequencerTabBar() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The height the bar needs at a width: one row where its controls and the gesture help fit side
        by side, two where not (the buttons that do not fit and the help go to the second). */
    int getPreferredHeight (int width) const;

    void sliderValueChanged (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

    juce::Slider& getLengthSlider() noexcept { return lengthSlider; }
    juce::ComboBox& getSwingCombo() noexcept { return swingCombo; }
    juce::Slider& getSwingSlider() noexcept { return swingSlider; }
    juce::ComboBox& getGateCombo() noexcept { return gateCombo; }
    juce::TextButton& getImportButton() noexcept { return importButton; }
    juce::TextButton& getExportButton() noexcept { return exportButton; }
    juce::TextButton& getSyncButton() noexcept { return syncButton; }
    SequencerGestureHelp& getGestureHelp() noexcept { return help; }

    /** A choice's text read as its wire number: "80%" is 80, "RAND" and "0FF" are 0. */
    static int choiceNumber (const juce::String& text);

private:
    bool needsSecondRow (int width) const;
    /** Sends the person's edit of one control (its control code) and marks its value theirs. */
    void sendEdit (int code, const juce::MidiMessage& message, const juce::String& description);

    SequencerPage& page;
    ferrocast::widgets::PianoGrid& grid;
    const int sequence;

    juce::Label lengthLabel { "new label" }; // captions from the model's tab bar table
    ferrocast::widgets::ClickToWheelSlider lengthSlider { "seqLengthSlider" };
    juce::Label swingLabel { "new label" };
    juce::ComboBox swingCombo { "seqSwingSlider" };
    ferrocast::widgets::ClickToWheelSlider swingSlider { "seqSwingSlider" }; // a model's swing knob in place of the choices
    juce::Label gateLabel { "new label" };
    juce::ComboBox gateCombo { "seqGateComboBox" };
    juce::TextButton importButton { "Import" };
    juce::TextButton exportButton { "Export" };
    juce::TextButton syncButton { "Sync" }; // shown for models that fetch one sequence at a time
    SequencerGestureHelp help;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerTabBar)
};
} // namespace Solvane
