#pragma once

#include "compact/CompactFirmwareUpdateThread.h"

namespace Solvane
{
/** Runs the firmware upload of the Finch behind its progress window. */
class FinchFirmwareUpdateThreadV010000 : public CompactFirmwareUpdateThread
{
public:
    FinchFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device, const juce::String& path,
                                      const juce::String& title);
};
} // namespace Solvane
