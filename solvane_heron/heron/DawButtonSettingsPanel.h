#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The DAW buttons Quant, View and Hold; every row always shows. */
class DawButtonSettingsPanel : public HeronSettingsPanel
{
public:
    DawButtonSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                            const HeronReservedBytes* reserved = nullptr);
};
} // namespace Solvane::Heron
