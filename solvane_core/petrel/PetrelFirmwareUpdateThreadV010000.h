#pragma once

#include "compact/CompactFirmwareUpdateThread.h"

namespace Solvane
{
/** Runs the firmware upload of the Petrel behind its progress window. */
class PetrelFirmwareUpdateThreadV010000 : public CompactFirmwareUpdateThread
{
public:
    PetrelFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path,
                                     const juce::String& title);
};
} // namespace Solvane
