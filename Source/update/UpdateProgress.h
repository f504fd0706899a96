#pragma once

#include <juce_core/juce_core.h>

/**
    What a download or install job sees of the window that shows its progress: a
    fraction (negative for "busy"), a status line, and whether the person cancelled.
    Jobs call it from their worker thread; implementations must be thread-safe.
*/
class UpdateProgress
{
public:
    virtual ~UpdateProgress() = default;

    virtual bool shouldExit() = 0;
    virtual void setProgress (double fraction) = 0;
    virtual void setStatusMessage (const juce::String& message) = 0;
};
