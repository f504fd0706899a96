#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
// Where the Plover's editor leaves the firmware file for its bootloader-mode device, which
// empties it when it starts the upload.
namespace Plover::Firmware
{
    inline juce::String FileLocation;
}

/** The Plover: its identity and device in application mode and in its bootloader mode, and that mode's row. */
const ModelDescriptor& ploverDescriptor();
} // namespace Solvane
