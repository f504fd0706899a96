#pragma once

#include "WrenConstants.h"
#include "common/ModelDescriptor.h"

namespace Solvane
{
/** The Wren's identity: its name, ports, product id, file extensions and its one slot. */
const ModelIdentity& wrenIdentity();

/** The Wren: its identity and device, and its bootloader mode (the device table does not list them yet). */
const ModelDescriptor& wrenDescriptor();
} // namespace Solvane
