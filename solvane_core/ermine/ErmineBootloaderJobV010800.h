#pragma once

#include "compact/CompactWorkerJob.h"

namespace Solvane
{
/**
    Asks the Ermine, every fifth pass (500 ms), to restart into its bootloader. It
    reads no reply and sets no status: it runs until the implementation stops it
    (the controller left for its bootloader) or the person cancels it, which makes
    the controller ready again.
*/
class ErmineBootloaderJobV010800 : public CompactWorkerJob
{
public:
    ErmineBootloaderJobV010800 (AppEnvironment* environment, Device* device, const CompactModel& model);

    bool tick() override;
    void cancelled() override;

    int getRequestsSent() const noexcept { return sent; }

    static constexpr int passesPerRequest = 5;

private:
    int pass = 0;
    int sent = 0;
};
} // namespace Solvane
