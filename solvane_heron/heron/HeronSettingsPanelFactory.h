#pragma once

#include "HeronHotspots.h"
#include "HeronSettingsPanel.h"

namespace Solvane::Heron
{
/** Makes the settings panel of a hotspot; the caller owns it. */
using SettingsPanelMaker = HeronSettingsPanel* (*) (int index, AppEnvironment*, Device*, ParameterState*, const HeronReservedBytes*);

/** Entry j makes the panel of hotspot j, given j as its index. */
extern const SettingsPanelMaker settingsPanelFactory[numHotspots];
} // namespace Solvane::Heron
