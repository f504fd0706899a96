#pragma once

#include "MartenDevSetV010400Panel.h"
#include "MartenClasses.h"
#include "MartenMessages.h"
#include "MartenSettingsTableV010400.h"
#include "PanelViewport.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "common/WorkerThread.h"

#include <array>
#include <utility>
#include <vector>

namespace Solvane
{
/**
    Page 0 of the Marten editor: every setting and programmable knob of the
    controller in a scrolling panel. A person's change goes to the controller at
    once as one set message; the controller's reports are shown without being sent
    back; the page fills and reads the device value tree and puts the defaults in
    place without sending anything.
*/
class MartenDeviceSettingsV010400 : public juce::Component
{
public:
    using Cmd = MartenProtocolV010400::DeviceSettingsMidiCmd;

    MartenDeviceSettingsV010400 (AppEnvironment* environment, Device* device);
    ~MartenDeviceSettingsV010400() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void init() {}

    /** The wire value of a setting, knob parameter (command << 8 | row) or knob mode; 0 for any other code. */
    unsigned char getGuiElemMidiValue (int code);

    /** Shows a value the controller reports. */
    void updateGuiElementValWithMidiCmd (int code, unsigned char value, juce::NotificationType notification);

    /** Shows the tempo report; a value that is no number shows "--". */
    void showTempo (float bpm);

    void setGuiDefaultValues (int);
    void setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType notification);
    void getGuiElementValues (juce::ValueTree& tree, bool defaults);

    //==============================================================================
    static juce::var convertInValue (const juce::var& value, const juce::String& kind, const juce::String& displayList,
                                     const juce::String& valueList);
    static int convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& displayList,
                                const juce::String& valueList);
    static void setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                   juce::NotificationType notification);

    //==============================================================================
    void controlChanged (juce::Component* control);
    void buttonClicked (juce::Button* button);

    /** 8 knobs x (CC, channel, range low, range high); byte of knob k, command c at 4k + (c - 0x59). */
    std::array<unsigned char, 32> knobTable;

    /** Each control that shows a setting or knob value, with that value's key in the device's value tree. */
    std::vector<std::pair<juce::Component*, juce::String>> getShownKeys();

    MartenDevSetV010400Panel& getPanel() noexcept { return panel; }
    ferrocast::widgets::PanelViewport& getViewport() noexcept { return viewport; }
    MartenDeviceSettingsV010400Callbacks& getCallbacks() noexcept { return callbacks; }
    bool isLoaded() const noexcept { return loaded; }

    static constexpr int numKnobs = 8;
    static constexpr int numKnobRows = 4;

private:
    void send (const juce::MidiMessage& message, const juce::String& description);
    /** The person chose the value under this key. */
    void markSet (const juce::String& key);
    juce::Component* controlFor (int code) const;
    int knobRowOf (const juce::Component* control, int& command) const;
    void refreshKnobRow (int row);
    unsigned char rowValue (const MartenSettingRow& row);

    AppEnvironment* environment; // not owned
    Device* device;              // not owned
    MartenDeviceSettingsV010400Callbacks callbacks { this };
    MartenDevSetV010400Panel panel { *this };
    ferrocast::widgets::PanelViewport viewport { nullptr };
    bool loaded = false;
    std::unique_ptr<WorkerThread> resetThread; // the last reset's wait for its answer

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MartenDeviceSettingsV010400)
};
} // namespace Solvane
