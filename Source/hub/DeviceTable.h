#pragma once

#include "common/AppEnvironment.h"
#include "common/Device.h"
#include "common/ModelDescriptor.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Solvane
{
/** Builds the hub's registered devices, each around its current implementation. */
class DeviceTable
{
public:
    /** The 17 devices in table order: each model in application mode, its bootloader mode right after it. */
    static std::vector<std::unique_ptr<Device>> create (AppEnvironment* environment);

    /** As above, each device built with the environment environmentForNext makes for it, called once per device
        in table order. */
    static std::vector<std::unique_ptr<Device>> create (const std::function<AppEnvironment* ()>& environmentForNext);

    /** The models in table order, each through its descriptor (what the simulated controllers list). */
    static const std::vector<const ModelDescriptor*>& models();

    /** The name and product the update service knows a device's model by: its application's, whichever mode the
        controller runs (a bootloader mode's own name or empty product would ask for firmware of no model). */
    static std::pair<juce::String, juce::String> updateServiceNames (const juce::String& deviceName, const juce::String& familyName);
};
} // namespace Solvane
