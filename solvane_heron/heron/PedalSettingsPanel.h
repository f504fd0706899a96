#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The pedal input's channel, function and option. */
class PedalSettingsPanel : public HeronSettingsPanel
{
public:
    PedalSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                        const HeronReservedBytes* reserved = nullptr);
};
} // namespace Solvane::Heron
