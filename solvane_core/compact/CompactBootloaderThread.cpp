/*
 * Wraps a new CompactBootloaderJob in a worker thread whose window title comes from the model.
 */
#include "CompactBootloaderThread.h"

namespace Solvane
{
CompactBootloaderThread::CompactBootloaderThread (AppEnvironment* environment, Device* device, const CompactModel& model)
    : CompactWorkerThread (model.bootloaderWindowTitle(), true, std::make_unique<CompactBootloaderJob> (environment, device, model))
{
}
} // namespace Solvane
