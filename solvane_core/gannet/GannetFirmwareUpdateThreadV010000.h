#pragma once

#include "compact/CompactFirmwareUpdateThread.h"

namespace Solvane
{
/** Runs the firmware upload of the Gannet behind its progress window. */
class GannetFirmwareUpdateThreadV010000 : public CompactFirmwareUpdateThread
{
public:
    GannetFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path,
                                     const juce::String& title);
};
} // namespace Solvane
