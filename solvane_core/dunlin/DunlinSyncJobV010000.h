#pragma once

#include "DunlinWorkerJobV010000.h"

#include <vector>

namespace Solvane
{
/**
    Reads every setting from the Dunlin (read mode, a sync) or writes the page's
    values to it (write mode, an update). Acts while the device is DEVICE_SYNCING:
    first asks whether the controller runs its application, then transfers one
    identifier per pass in the sync-code order. Read mode waits for each answer (or
    the hub's answer timeout); write mode sends one identifier every pass.
*/
class DunlinSyncJobV010000 : public DunlinWorkerJobV010000
{
public:
    DunlinSyncJobV010000 (AppEnvironment* environment, Device* device, bool readMode);

    bool tick() override;
    void cancelled() override;

    bool isReadMode() const noexcept { return readMode; }
    int getStep() const noexcept { return step; }

    /** The identifiers this job transfers, in order. Display-only ones are read, never written. */
    const std::vector<int>& getIdentifiers() const noexcept { return identifiers; }

    static constexpr int statusTries = 3;

private:
    void transfer (int identifier);

    int step = 0; // 0 status check, 1 transfer, 4 and 5 closing
    const bool readMode;
    std::vector<int> identifiers;
    size_t next = 0;
    int tries = statusTries;
    bool requestSent = false;
    int count = 0;
    int total = 0;
};
} // namespace Solvane
