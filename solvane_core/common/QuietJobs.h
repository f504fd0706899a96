#pragma once

#include <juce_core/juce_core.h>
#include <functional>

namespace Solvane
{
class Device;

/**
    Worker jobs launched without their progress windows, and shown them later. The hub reads a controller it
    has told the person stopped answering again at every round of dropping and finding it; a window each round
    would take the keys from the box that says so, hold it back and put it up again, and say nothing new. Such a
    read runs unseen until the controller answers, when what it does is news again and its window comes up.
    Message thread.
*/
class QuietJobs
{
public:
    /** While one that is quiet lives, the jobs launched run without their windows. */
    class Scope
    {
    public:
        explicit Scope (bool quiet);
        ~Scope();

    private:
        const bool quiet;
        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    static bool launchesQuietly();

    /** A job of the device launched quietly: how its window comes up, once it is asked for. */
    static void add (const void* job, const Device* device, std::function<void()> showWindow);

    /** The job has gone: its window is never asked for. */
    static void remove (const void* job);

    /** The windows of the device's jobs launched quietly come up now (those of jobs still running). */
    static void showWindowsOf (const Device* device);
};
} // namespace Solvane
