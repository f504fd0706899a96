/*
 * Declares a settings panel whose constructor sets everything up; it overrides nothing, so later
 * behaviour is the base class's.
 */
#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The gate output's level. */
class GateSettingsPanel : public HeronSettingsPanel
{
public:
    GateSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                       const HeronReservedBytes* reserved = nullptr);
};
} // namespace Solvane::Heron
