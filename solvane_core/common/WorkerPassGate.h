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
};
} // namespace Solvane
