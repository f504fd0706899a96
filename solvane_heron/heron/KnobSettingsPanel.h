#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The settings of one knob (index 0 to 8): its mode, name, and the channel and CC of each mode. */
class KnobSettingsPanel : public HeronSettingsPanel
{
public:
    KnobSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                       const HeronReservedBytes* reserved = nullptr);

    /** The name button, the panel's only button, opens the name dialog. */
    void buttonClicked (juce::Button* button) override;
};
} // namespace Solvane::Heron
