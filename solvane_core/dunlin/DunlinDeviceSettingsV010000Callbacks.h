#pragma once

#include "compact/CompactSettingsPageCallbacks.h"

namespace Solvane
{
/** The Dunlin's page hears its widgets through the compact models' listener. */
using DunlinDeviceSettingsV010000Callbacks = CompactSettingsPageCallbacks;
} // namespace Solvane
