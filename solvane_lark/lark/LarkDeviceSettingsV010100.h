#pragma once

#include "LarkDevSetV010100Panel.h"
#include "compact/CompactModelSettingsPage.h"

#include <utility>
#include <vector>

namespace Solvane
{
/**
    The Lark's "Settings" page: its 47 settings and the controller's clock source and
    tempo, in a scrolling panel. A person's change is sent at once as one parameter
    message, but only once the page has been filled (by the defaults or a tree of values)
    and never while a transfer runs. What the controller reports is shown without being
    sent back; the widgets that depend on another (the 0V and 1V notes on the pitch mode,
    the transport channels and numbers on the transport mode) follow it however it changed.
*/
class LarkDeviceSettingsV010100
    : public CompactModelSettingsPage<LarkDeviceSettingsV010100,
                                      LarkDevSetV010100Types::LarkDevSetV010100MidiCmd,
                                      LarkDevSetV010100Types::LarkDevSetV010100ElemType,
                                      LarkDevSetV010100Types::LarkDevSetV010100Panel>
{
public:
    LarkDeviceSettingsV010100 (AppEnvironment* appEnvironment, Device* device);

    using CompactModelSettingsPage::getGuiElemMidiValue;
    using CompactModelSettingsPage::updateGuiElementValWithMidiCmd;

    /** By command number, as the shared sequencer code asks. */
    unsigned char getGuiElemMidiValue (int command) { return (unsigned char) getMidiValue (command); }
    void updateGuiElementValWithMidiCmd (int command, unsigned char value, juce::NotificationType notification);

    /** The clock source the controller reports (1 Internal, 2 MIDI, 3 USB, 4 SYNC IN; anything else shows nothing). */
    void showClockSource (int source);

    /** The tempo the controller reports, with one decimal. */
    void showTempo (double bpm);

    /** Enables or shows the widgets that depend on the pitch and transport modes. */
    void applyDependentRules();

    /** Each control that shows a setting, with that setting's key in the device's value tree. */
    std::vector<std::pair<juce::Component*, juce::String>> getShownKeys();

private:
    void widgetChanged (juce::Component&) override;
    void afterSend (const CompactParameter&) override;

    Device* const owner; // not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LarkDeviceSettingsV010100)
};
} // namespace Solvane
