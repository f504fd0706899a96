#pragma once

#include "PloverDeviceSettingsV010000Panel.h"
#include "PloverPageView.h"

namespace Solvane
{
/**
    Page 2 of the Plover: operating mode, MIDI through source and destination (the destinations
    follow the source), the foot switches, the LED luminosity and the factory reset.
*/
class PloverDeviceSettingsV010000 : public PloverPageView
{
public:
    explicit PloverDeviceSettingsV010000 (PloverDeviceImpV010000& imp);
    ~PloverDeviceSettingsV010000() override;

    PloverDeviceSettingsV010000Panel& getPanel() noexcept { return settingsPanel; }

    /** Widget of each value: code, component name. */
    static const std::vector<std::pair<int, const char*>>& getBindings();

    /** Placed in the editor while the Plover is ready, the page stops the Trackloom: its settings
        are changed only while it does not play. */
    void parentHierarchyChanged() override;

private:
    void buttonClicked (juce::Button*) override;
    void ploverValueChanged (int code, int value, PloverState::Origin origin) override;
    void showDestinationChoices();
    void showValue (int code) override;

    PloverDeviceSettingsV010000Panel settingsPanel { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverDeviceSettingsV010000)
};
} // namespace Solvane
