#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The settings of one fader (index 9 to 17) as a fader or as a drawbar, and its name. */
class FaderSettingsPanel : public HeronSettingsPanel
{
public:
    FaderSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                        const HeronReservedBytes* reserved = nullptr);

    /** The name button, the panel's only button, opens the name dialog. */
    void buttonClicked (juce::Button* button) override;
};
} // namespace Solvane::Heron
