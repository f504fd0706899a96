#pragma once

#include "AppEnvironment.h"
#include "Device.h"
#include "ModelIdentity.h"

#include <memory>

namespace Solvane
{
struct BootloaderRow;

/**
    All that the hub and the shared layers learn of one controller model, kept in the model's
    own folder: its identity in application mode (pictures included), the device the hub builds
    for it, and, for a model with a bootloader mode, that mode's identity, device and row.
*/
struct ModelDescriptor
{
    using DeviceFactory = std::unique_ptr<Device> (*) (AppEnvironment*);

    const ModelIdentity& application;
    DeviceFactory makeDevice;

    // All three stay empty for a model without a bootloader mode.
    const ModelIdentity* bootloader = nullptr;
    DeviceFactory makeBootloaderDevice = nullptr;
    const BootloaderRow* bootloaderRow = nullptr;
};

/** A device around a fresh implementation, as most models' factories make it. */
template <typename DeviceClass, typename ImpClass>
std::unique_ptr<Device> makeModelDevice (AppEnvironment* environment)
{
    auto implementation = std::make_unique<ImpClass> (environment);
    return std::make_unique<DeviceClass> (implementation.release());
}
} // namespace Solvane
