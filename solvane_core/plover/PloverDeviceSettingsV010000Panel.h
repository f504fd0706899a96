#pragma once

#include "PloverPanel.h"

namespace Solvane
{
/** The widgets of the Plover's Device Settings page: operating mode, MIDI through, foot switches,
    LED luminosity and the factory reset. */
class PloverDeviceSettingsV010000Panel : public PloverPanel
{
public:
    explicit PloverDeviceSettingsV010000Panel (PloverPanelListener& pageCallbacks);
    ~PloverDeviceSettingsV010000Panel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverDeviceSettingsV010000Panel)
};
} // namespace Solvane
