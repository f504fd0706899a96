#include "SiskinDevice.h"
#include "SiskinDeviceImpV010000.h"

namespace Solvane
{
SiskinDevice::SiskinDevice (SiskinDeviceImp* implementationToOwn)
    : ModelDevice (getModelIdentity (ModelId::siskin), implementationToOwn)
{
}

SiskinDevice::~SiskinDevice() = default;

void SiskinDevice::getDeviceSlotNames (juce::ValueTree& tree)
{
    tree.setProperty ("slot-0", "Working Project", nullptr);
    tree.setProperty ("slots", 1, nullptr);
}

std::unique_ptr<SiskinDeviceImp> SiskinDevice::createImplementation (AppEnvironment* environment)
{
    return std::make_unique<SiskinDeviceImpV010000> (environment);
}
} // namespace Solvane
