#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/** What a job's progress window says it does, and for which controller. */
struct ShownJob
{
    juce::String title;      // "Syncing..."; empty when the window is no job's
    juce::String controller; // 'The Marten on port "Harlun Marten"'; empty for a job of no controller
    bool cancellable = false; // its window has a Cancel button (and Escape cancels it)

    /** The job whose progress window this is (WorkerThread keeps the register of jobs). Message thread. */
    static ShownJob of (const juce::Component* window);
};
} // namespace Solvane
