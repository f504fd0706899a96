#pragma once

#include "HeronMessages.h"
#include "tabledriven/NotKnownMarks.h"
#include "PanelWidget.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "common/WorkerThread.h"

namespace Solvane
{
/**
    The Heron's "Device Settings" page: global settings, velocity, after touch and
    the factory reset of one preset or all. Every edit sends the edited
    parameter's whole group; state changes reach the widgets through the binder,
    and the coordinator greys out what the current mode makes meaningless.

    A factory reset waits up to 10 s for the controller's 44 answer (HeronResetJob):
    that answer shows one box and ends the wait; no answer in time, or the controller
    unplugged meanwhile, says so. The wait goes with the page, so nothing touches a
    destroyed page.
*/
class HeronDeviceSettingsV010000 : public juce::Component,
                                   public ferrocast::widgets::PanelWidget,
                                   public juce::ComboBox::Listener,
                                   public juce::Slider::Listener,
                                   public juce::Button::Listener
{
public:
    NotKnownMarks& getNotKnownMarks() noexcept { return marks; }
    HeronDeviceSettingsV010000 (AppEnvironment* environment, Device* device, Heron::ParameterState* state,
                                const Heron::HeronReservedBytes* reserved = nullptr);
    ~HeronDeviceSettingsV010000() override;

    void comboBoxChanged (juce::ComboBox* combo) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    /** The edit rule: stores the value (through the map) and sends the parameter's group. */
    void setParameterState (Heron::Parameter parameter, std::uint16_t uiValue);

    /** The controller's answer to a factory reset (the result byte; 0 done). */
    void processResetAnswer (std::uint8_t result);
    bool isAwaitingResetAnswer() const;

    void updateSize() override;
    int getPanelContentHeight() override { return contentHeight; }
    int getPanelContentWidth() override { return contentWidth; }
    void setPanelSize (int width, int height) override { setSize (width, height); }
    void setPanelBounds (juce::Rectangle<int> bounds) override { setBounds (bounds); }

    void resized() override;
    void paint (juce::Graphics&) override;

    static float getRowHeight (juce::FlexBox& box, float width);
    static void setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& defaultText);

    /** The control bound to a parameter; null for none. */
    juce::Component* findControl (Heron::Parameter parameter) const;
    juce::ComboBox& getFactoryPresetCombo() noexcept { return factoryPreset; }
    juce::TextButton& getResetButton() noexcept { return resetButton; }

private:
    struct Section
    {
        juce::Label* label;
        std::vector<juce::Component*> controls;
    };

    juce::Label& makeLabel (const juce::String& name, const juce::String& text);
    juce::ComboBox& addCombo (Heron::Parameter p, const juce::String& labelName, const juce::String& labelText,
                              const juce::String& comboName, const juce::String& choices, const juce::String& defaultText);
    juce::Slider& addSlider (Heron::Parameter p, const juce::String& labelName, const juce::String& labelText,
                             const juce::String& sliderName);

    AppEnvironment* environment; // not owned
    Device* device;              // not owned
    Heron::ParameterState* state; // not owned
    const Heron::HeronReservedBytes* reservedBytes; // not owned; may be null
    Heron::ParameterUiBinder binder;
    Heron::ParameterUiCoordinator coordinator;
    Heron::ParameterEdit edit;
    NotKnownMarks marks;

    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::ComboBox> combos;
    juce::OwnedArray<juce::Slider> sliders;
    juce::ComboBox factoryPreset;
    juce::TextButton resetButton { "Reset" };
    juce::Label* title = nullptr;
    std::vector<Section> sections;
    juce::FlexBox mainBox;
    std::vector<std::unique_ptr<juce::FlexBox>> rows, innerBoxes;
    int contentWidth = 0, contentHeight = 0;
    std::unique_ptr<WorkerThread> resetThread; // the last reset's wait for its answer; last, so it goes first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronDeviceSettingsV010000)
};
} // namespace Solvane
