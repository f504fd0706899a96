#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
class Device;

/**
    The project file a device's load writes, from File > Load until the job that writes it ends, so that the
    log line of its end names the file beside the controller and the outcome. Message thread, or under the
    message lock.
*/
class ProjectLoadLog
{
public:
    /** A load of this file into the device is about to start; one begun before and never ended is forgotten. */
    static void begin (const Device* device, const juce::String& path);

    /** The file of the device's load under way, which is then no longer under way; empty when none is. */
    static juce::String take (const Device* device);
};
} // namespace Solvane
