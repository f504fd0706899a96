#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The settings of one pad (index 22 to 37): note, switched control, patch change or MMC with their colours, and its name. */
class PadSettingsPanel : public HeronSettingsPanel
{
public:
    PadSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                      const HeronReservedBytes* reserved = nullptr);

    /** The name button, the panel's only button, opens the name dialog. */
    void buttonClicked (juce::Button* button) override;
};
} // namespace Solvane::Heron
