#pragma once

#include "DunlinDevSetV010000Types.h"
#include "PanelWidget.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <list>

namespace Solvane
{
class DunlinDeviceSettingsV010000;

namespace DunlinDevSetV010000Types
{
/**
    The widgets of the Dunlin's settings page, laid out in five groups of rows:
    the sequencer's step knobs, the output monitor, the Row C configuration, the
    MIDI settings and the other settings. The page's viewport scrolls it.
*/
class DunlinDevSetV010000Panel : public juce::Component,
                                 public ferrocast::widgets::PanelWidget
{
public:
    explicit DunlinDevSetV010000Panel (DunlinDeviceSettingsV010000& owner);
    ~DunlinDevSetV010000Panel() override;

    /** Makes the listener hear every slider and combo box. */
    void addWidgetListener (juce::Slider::Listener& sliderListener, juce::ComboBox::Listener& comboListener);

    /** The widget of an element (DunlinDevSetV010000ElemType); null when the element has no such widget. */
    juce::Slider* getSlider (int element) const;
    juce::ComboBox* getCombo (int element) const;

    /** The element a widget shows, 0 for a widget of another panel. */
    int elementOf (const juce::Slider* slider) const;
    int elementOf (const juce::ComboBox* combo) const;

    const juce::OwnedArray<juce::Label>& getLabels() const noexcept { return labels; }
    juce::MidiKeyboardComponent& getKeyboard() noexcept { return *keyboard; }

    void resized() override;
    void paint (juce::Graphics&) override;

    // PanelWidget
    void updateSize() override;
    int getPanelContentHeight() override { return contentHeight; }
    int getPanelContentWidth() override { return contentWidth; }
    void setPanelSize (int width, int height) override { setSize (width, height); }
    void setPanelBounds (juce::Rectangle<int> bounds) override { setBounds (bounds); }

    /** The step the controller last reported running, from 0; negative marks none. */
    int currentStep = -1;

    /** The notes the controller plays, shown by the keyboard. */
    juce::MidiKeyboardState keyboardState;

    // Layout sizes.
    static constexpr int headingHeight = 24;
    static constexpr int rowHeadingWidth = 180;
    static constexpr int rowHeight = 62;
    static constexpr int knobSize = 60;
    static constexpr int knobLabelRoom = 30;
    static constexpr int barHeight = 24;
    static constexpr int comboWidth = 100;
    static constexpr int comboLabelRoom = 110;

private:
    juce::Label& addLabel (const juce::String& name, const juce::String& text);

    juce::FlexBox layout;
    std::list<juce::FlexBox> nestedBoxes; // the groups' and rows' boxes of the last layout
    int contentWidth = 0, contentHeight = 0;
    DunlinDeviceSettingsV010000& page;

    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::ComboBox> combos;
    std::unique_ptr<juce::MidiKeyboardComponent> keyboard;

    juce::Label* headingLabels[32] = {};
    juce::Slider* sliderOf[36] = {};   // by element
    juce::ComboBox* comboOf[36] = {};
    juce::Label* labelOf[36] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDevSetV010000Panel)
};
} // namespace DunlinDevSetV010000Types
} // namespace Solvane
