#pragma once

#include "DunlinWorkerThreadV010000.h"
#include "compact/CompactFirmwareUpdateThread.h"

namespace Solvane
{
/** Runs the firmware upload of the Dunlin behind its progress window. */
class DunlinFirmwareUpdateThreadV010000 : public CompactFirmwareUpdateThread
{
public:
    DunlinFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path,
                                       const juce::String& title);
};
} // namespace Solvane
