/*
 * Sets up the shared settings page with the Dunlin's model and parameter table, which supply
 * everything specific to it.
 */
#include "DunlinDeviceSettingsV010000.h"
#include "DunlinModelV010000.h"
#include "DunlinParameterTableV010000.h"

namespace Solvane
{
DunlinDeviceSettingsV010000::DunlinDeviceSettingsV010000 (AppEnvironment* environment, Device* device)
    : CompactModelSettingsPage (*this, environment, device, dunlinModelV010000(), DunlinParameterTableV010000::table())
{
}
} // namespace Solvane
