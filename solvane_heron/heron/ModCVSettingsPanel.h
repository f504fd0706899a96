#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The MOD CV output's source and voltage. */
class ModCVSettingsPanel : public HeronSettingsPanel
{
public:
    ModCVSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                        const HeronReservedBytes* reserved = nullptr);
};
} // namespace Solvane::Heron
