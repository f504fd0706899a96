#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The settings of one part button (index 18 to 21): note, switched control, patch change or MMC, and its name. */
class PartSettingsPanel : public HeronSettingsPanel
{
public:
    PartSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                       const HeronReservedBytes* reserved = nullptr);

    /** The name button, the panel's only button, opens the name dialog. */
    void buttonClicked (juce::Button* button) override;
};
} // namespace Solvane::Heron
