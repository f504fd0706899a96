#pragma once

#include "DeviceEditor.h"

#include <memory>

namespace Solvane::Beluga
{
class Device;

/** The editor for an operator, chosen by its type id; none for a type without an editor of its own
    (its card then keeps the default size with an empty body; a Preview has its own card). */
std::unique_ptr<DeviceEditor> makeDeviceEditor (Device* op);
} // namespace Solvane::Beluga
