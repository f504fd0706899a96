#pragma once

#include "beluga/pages/BelugaProgramPageV010000.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"

/** How the hub's job tests reach the parts of a model that run its jobs. */
namespace HubJobReach
{
inline Solvane::PloverDeviceImpV010000& ploverImp (Solvane::Device& device)
{
    return dynamic_cast<Solvane::PloverDeviceImpV010000&> (*dynamic_cast<Solvane::PloverDevice&> (device).getImplementation());
}

inline bool ploverTransferRuns (Solvane::Device& device)
{
    auto* thread = ploverImp (device).getTransferThread();
    return thread != nullptr && thread->isThreadRunning();
}

/** The Program Mode page, whose Save buttons store the LEDs in a slot; it takes the store's answers. */
inline Solvane::BelugaProgramPageV010000& programPage (Solvane::Device& device)
{
    return dynamic_cast<Solvane::BelugaProgramPageV010000&> (*device.getPage (1));
}
} // namespace HubJobReach
