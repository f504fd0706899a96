#pragma once

#include "UserPrompts.h"

#include <vector>

namespace Solvane
{
class Device;

/**
    The project file a device's load writes, from File > Load until the job that writes it ends, so that the
    log line of its end names the file beside the controller and the outcome, with the boxes the load raised
    before its job began (what the file held that is not written). Message thread, or under the message lock.
*/
class ProjectLoadLog
{
public:
    struct Load
    {
        juce::String path;
        std::vector<UserPrompts::BoxText> told; // raised before the job began
    };

    /** A load of this file into the device is about to start; one begun before and never ended is forgotten. */
    static void begin (const Device* device, const juce::String& path, std::vector<UserPrompts::BoxText> toldBefore = {});

    /** The boxes the device's load under way raised before its job began; none when no load is under way. */
    static std::vector<UserPrompts::BoxText> toldBefore (const Device* device);

    /** The device's load under way, which is then no longer under way; an empty path when none is. */
    static Load take (const Device* device);
};
} // namespace Solvane
