#pragma once

#include "WrenDevSetV010000Panel.h"
#include "WrenDeviceSettingsV010000Callbacks.h"
#include "PanelViewport.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <array>
#include <map>

namespace Solvane
{
/**
    The Wren's "Device Settings" page: its panel in a scrolling viewport, the listener that sends
    each edit, and the values of the eight programmable-knob slots (four knobs, Normal and
    Shifted), which the knob widgets show one bank of at a time.

    Nothing is sent until the page has been filled once (defaults or stored values), nor while a
    transfer runs or waits for an answer.
*/
class WrenDeviceSettingsV010000 : public juce::Component
{
public:
    using ElemType = WrenDevSetV010000Types::WrenDevSetV010000ElemType;
    using MidiCmd = WrenDevSetV010000Types::WrenDevSetV010000MidiCmd;
    using Panel = WrenDevSetV010000Types::WrenDevSetV010000Panel;

    static constexpr int numKnobSlots = 8;
    enum KnobField
    {
        knobCC,
        knobChannel,
        knobRangeLow,
        knobRangeHigh
    };

    WrenDeviceSettingsV010000 (AppEnvironment* environment, Device* device);
    ~WrenDeviceSettingsV010000() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void init() {}

    /** The device the page edits (not owned); may be null. */
    Device* getDevice() const noexcept { return device; }

    //==============================================================================
    static void setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& selected);
    void setGuiDefaultValues (int);
    void setGuiElementValues (const juce::ValueTree& values, juce::NotificationType notification);
    void getGuiElementValues (juce::ValueTree& values, bool defaults);
    juce::var getGuiElementVal (ElemType element, bool defaultValue);

    //==============================================================================
    /** The device value of a parameter as the widgets show it; 0 for a selector that is none.
        The output channel with no item selected gives 0xFF, which is no data byte. */
    unsigned char getGuiElemMidiValue (MidiCmd cmd);
    static unsigned char convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& displayList,
                                          const juce::String& valueList);

    /** What a write of a sync-list entry sends: knob entries (command << 8 | slot) from the slot
        table, entries without a widget the value last read, others the widgets'. Void when there
        is nothing to write. */
    juce::var getValueToWrite (int entry);

    //==============================================================================
    void updateGuiElementValWithMidiCmd (MidiCmd cmd, unsigned char value, juce::NotificationType notification);
    static juce::var convertInValue (const juce::var& value, const juce::String& kind, const juce::String& displayList,
                                     const juce::String& valueList);
    void updateGuiElementVal (ElemType element, const juce::var& value, juce::NotificationType notification);
    static void setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                   juce::NotificationType notification);

    /** A knob reply: stored in its slot, and for slots 0 to 3 shown at once without notification. */
    void showKnobReply (int command, int slot, int value);

    /** Remembers a value the controller reported for an entry the page shows nowhere. */
    void rememberUnshownValue (int command, int value) { unshownValues[command] = value; }

    int getKnobSlot (int slot, int field) const { return knobSlots[(size_t) slot][(size_t) field]; }
    void setKnobSlot (int slot, int field, int value) { knobSlots[(size_t) slot][(size_t) field] = value; }

    /** The slot a knob's widgets show now: the knob in Normal mode, the knob + 4 in Shifted mode. */
    int slotOfKnob (int knob);

    //==============================================================================
    /** Shows and enables the widgets that follow Pitch_Output, TrasportMode_Mode and Internal_sound. */
    void applyDependentWidgets (int changedElement = 0);

    /** Whether an edit may be sent now: filled once, and no transfer running or waiting. */
    bool maySend() const;

    bool areValuesLoaded() const noexcept { return valuesLoaded; }
    Panel& getPanel() noexcept { return panel; }
    ferrocast::widgets::PanelViewport& getViewport() noexcept { return viewport; }
    AppEnvironment* getEnvironment() const noexcept { return environment; }

private:
    void applyStored (const WrenParameterV010000& p, const juce::var& value, juce::NotificationType notification);

    /** Whether the slider still shows, as near as it can, a value the controller reported outside its range:
        that value is saved as reported and nothing is written for it until the slider is moved. */
    bool holdsReportedOutside (const WrenParameterV010000& p);

    struct ReportedOutside
    {
        int value;      // as the controller reported it
        double shownAs; // the slider's end it showed at
    };
    std::map<int, ReportedOutside> reportedOutside; // by selector

    std::array<std::array<int, 4>, numKnobSlots> knobSlots;
    AppEnvironment* environment; // not owned
    Device* device;              // not owned
    Panel panel;
    ferrocast::widgets::PanelViewport viewport { &panel };
    bool valuesLoaded = false;
    WrenDeviceSettingsV010000Callbacks callbacks { this };
    std::map<int, int> unshownValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenDeviceSettingsV010000)
};
} // namespace Solvane
