#pragma once

#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** The keyboard CV output: pitch CV kind, the note of 0 V or 1 V, and the bend range. */
class KBCVSettingsPanel : public HeronSettingsPanel
{
public:
    KBCVSettingsPanel (int index, AppEnvironment* environment, Device* device, ParameterState* parameterState,
                       const HeronReservedBytes* reserved = nullptr);
};
} // namespace Solvane::Heron
