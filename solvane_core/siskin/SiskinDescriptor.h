#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
// Where the Siskin's editor leaves the firmware file for its bootloader-mode device, which
// empties it when it starts the upload.
namespace Siskin::Firmware
{
    inline juce::String FileLocation;
}

/** The Siskin: its identity and device in application mode and in its bootloader mode, and that mode's row. */
const ModelDescriptor& siskinDescriptor();
} // namespace Solvane
