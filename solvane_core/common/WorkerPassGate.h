#pragma once

#include <functional>

namespace Solvane
{
/**
    A seam for tests that run jobs against simulated controllers. A job counts its time-outs in
    passes, so a pass taken while an answer is still on its way (a busy machine delays it) counts
    toward giving up on that answer. A gate installed here is asked before every pass of every
    worker job, on the worker's thread with the message thread locked; while it says no, the pass
    waits and nothing of the job moves. The application installs none.
*/
class WorkerPassGate
{
public:
    using Gate = std::function<bool()>;

    /** Installs the gate; an empty one removes it. Message thread. */
    static void set (Gate gate);

    /** True when no gate is installed or the installed one lets the pass go. */
    static bool letsPassGo();

    /** Worker threads whose job runs (from the start of their first pass to the end of their last): a test
        that steps the hub lets each of them take its pass before the hub's next tick. Any thread. */
    static int getNumRunning() noexcept;

    /** Kept by each worker thread while its job runs. */
    struct Running
    {
        Running() noexcept;
        ~Running();
        Running (const Running&) = delete;
        Running& operator= (const Running&) = delete;
    };
};
} // namespace Solvane
