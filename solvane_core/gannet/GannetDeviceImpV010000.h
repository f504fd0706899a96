#pragma once

#include "GannetClasses.h"
#include "GannetDeviceSettingsV010000.h"
#include "compact/CompactModelImp.h"

namespace Solvane
{
/**
    The Gannet's implementation for firmware protocol 1.0.0: the compact models'
    shared handling with the Gannet's page and threads. The Gannet sends no
    reports: a longer message only answers a waiting request.
*/
class GannetDeviceImpV010000 : public CompactModelImp<GannetDeviceImp, GannetDeviceSettingsV010000, GannetSyncThreadV010000,
                                                      GannetFirmwareUpdateThreadV010000, GannetBootloaderThreadV010000>
{
public:
    explicit GannetDeviceImpV010000 (AppEnvironment* environment);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GannetDeviceImpV010000)
};
} // namespace Solvane
