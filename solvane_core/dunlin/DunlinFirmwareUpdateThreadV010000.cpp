#include "DunlinFirmwareUpdateThreadV010000.h"

namespace Solvane
{
DunlinFirmwareUpdateThreadV010000::DunlinFirmwareUpdateThreadV010000 (AppEnvironment* environment, Device* device,
                                                                      const juce::String& path, const juce::String& title)
    : DunlinWorkerThreadV010000 (title, false, std::make_unique<DunlinFirmwareUpdateJobV010000> (environment, device, path))
{
}
} // namespace Solvane
