#pragma once

#include "ErmineDevSetV010800Panel.h"
#include "ErmineMessages.h"
#include "ErmineSettingsTableV010800.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "common/WorkerThread.h"

#include <PanelViewport.h>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace Solvane
{
/**
    Page 0 of the Ermine editor: every setting, the two banks of programmable knobs
    and the channel sound presets. A person's change goes to the controller at once
    as one set message; the controller's reports are shown without being sent back;
    the page fills and reads the device value tree and puts the defaults in place
    without sending anything.

    A knob or preset edit is stored in its table before it is sent, so switching
    bank, layer or channel and back, a save and an update all keep it.
*/
class ErmineDeviceSettingsV010800 : public juce::Component,
                                    private juce::ComboBox::Listener,
                                    private juce::Slider::Listener,
                                    private juce::Button::Listener
{
public:
    using Cmd = ErmineProtocolV010800::DeviceSettingsMidiCmd;

    ErmineDeviceSettingsV010800 (AppEnvironment* environment, Device* device);
    ~ErmineDeviceSettingsV010800() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The wire value of a setting or internal id; 0 for any code the page does not know. */
    unsigned char getGuiElemMidiValue (int code);

    /** Shows a value the controller reports, without sending it back. */
    void updateGuiElementValWithMidiCmd (int code, unsigned char value, juce::NotificationType notification);

    void setGuiDefaultValues();
    void setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType notification);
    void getGuiElementValues (juce::ValueTree& tree, bool defaults);

    /** [bank][knob 0-7][parameter 0-3] at bank * 32 + knob * 4 + parameter. */
    std::array<unsigned char, ErmineSettingsTableV010800::numKnobValues> knobValues {};

    /** [row 0 global, 1-8 sequences][channel 0-15] at row * 16 + channel. */
    std::array<unsigned char, ErmineSettingsTableV010800::numPresetValues> channelPresets {};

    juce::ComboBox* getCombo (const juce::String& name) const { return panel.getCombo (name); }
    juce::Slider* getSlider (const juce::String& name) const { return panel.getSlider (name); }
    juce::Button* getButton (const juce::String& text) const { return panel.getButton (text); }
    juce::Label& getTempoLabel() noexcept { return panel.getTempoLabel(); }
    juce::Label& getPresetName() noexcept { return panel.getPresetNameLabel(); }
    juce::Viewport& getViewport() noexcept { return viewport; }

    /** Each control that shows a setting, knob or preset value, with that value's key in the device's value tree. */
    std::vector<std::pair<juce::Component*, juce::String>> getShownKeys();
    ErmineDevSetV010800Panel& getPanel() noexcept { return panel; }
    bool isLoaded() const noexcept { return loaded; }

    static constexpr int numKnobColumns = 4;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    void controlChanged (juce::Component* control);
    void send (const juce::MidiMessage& message, const juce::String& description);
    bool maySend() const;
    /** The person chose the value under this key. */
    void markSet (const juce::String& key);

    unsigned char rowValue (const ErmineSettingRow& row) const;
    void showRowValue (const ErmineSettingRow& row, int wireValue, juce::NotificationType notification);
    void showRowText (const ErmineSettingRow& row, const juce::var& stored, juce::NotificationType notification);
    juce::var rowStoredValue (const ErmineSettingRow& row) const;

    int bank() const;
    int knobOf (int column) const;
    void refreshKnobColumn (int column);
    int presetRow() const;
    int presetChannel() const;
    void refreshPreset();
    void refreshPitchNotes();

    AppEnvironment* environment; // not owned
    Device* device;              // not owned

    ErmineDevSetV010800Panel panel;
    ferrocast::widgets::PanelViewport viewport { &panel };

    std::map<int, int> lastUsbChoice; // item index before a change, for a declined "Host"
    int usbIndex = 0;
    bool sending = true;
    bool loaded = false;
    std::unique_ptr<WorkerThread> resetThread; // the last reset's wait for its answer

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErmineDeviceSettingsV010800)
};
} // namespace Solvane
