/*
 * Ties the shared settings page to the Petrel by giving its base the Petrel's model and parameter
 * table.
 */
#include "PetrelDeviceSettingsV010000.h"
#include "PetrelModelV010000.h"
#include "PetrelParameterTableV010000.h"

namespace Solvane
{
PetrelDeviceSettingsV010000::PetrelDeviceSettingsV010000 (AppEnvironment* environment, Device* device)
    : CompactModelSettingsPage (*this, environment, device, petrelModelV010000(), PetrelParameterTableV010000::table())
{
}
} // namespace Solvane
