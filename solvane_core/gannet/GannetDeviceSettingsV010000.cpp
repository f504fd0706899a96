/*
 * Joins the Gannet's model and parameter table in the shared settings page; *this is passed before
 * this class's own construction.
 */
#include "GannetDeviceSettingsV010000.h"
#include "GannetModelV010000.h"
#include "GannetParameterTableV010000.h"

namespace Solvane
{
GannetDeviceSettingsV010000::GannetDeviceSettingsV010000 (AppEnvironment* environment, Device* device)
    : CompactModelSettingsPage (*this, environment, device, gannetModelV010000(), GannetParameterTableV010000::table())
{
}
} // namespace Solvane
