#pragma once

#include "BootloaderRow.h"
#include "common/ModelDescriptor.h"

namespace Solvane
{
/**
    A model with a bootloader mode in one piece: both identities, the mode's row and the descriptor
    that points at them. Each such model keeps one, built on first use in its descriptor function,
    so the descriptor's references stay good for the life of the program.
*/
struct BootloaderModelParts
{
    BootloaderModelParts (ModelIdentity applicationToUse, ModelIdentity bootloaderToUse, BootloaderRow rowToUse,
                          ModelDescriptor::DeviceFactory makeDevice, ModelDescriptor::DeviceFactory makeBootloaderDevice);

    const ModelIdentity application;
    const ModelIdentity bootloader;
    const BootloaderRow row;
    const ModelDescriptor descriptor;

    JUCE_DECLARE_NON_COPYABLE (BootloaderModelParts)
};
} // namespace Solvane
