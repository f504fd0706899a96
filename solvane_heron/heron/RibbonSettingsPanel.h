#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The ribbon as pitch bend, theremin or MOD source. */
class RibbonSettingsPanel : public HeronSettingsPanel
{
public:
    RibbonSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                         const HeronReservedBytes* reserved = nullptr);
};
} // namespace Solvane::Heron
