#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
// Where the Ermine's editor leaves the firmware file for its bootloader-mode device, which
// empties it when it starts the upload.
namespace Ermine::Firmware
{
    inline juce::String FileLocation;
}

/** The Ermine: its identity and device in application mode and in its bootloader mode, and that mode's row. */
const ModelDescriptor& ermineDescriptor();
} // namespace Solvane
