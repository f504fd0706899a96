#pragma once

#include <juce_core/juce_core.h>
#include <vector>

/** Writes small ZIP archives (stored entries) with chosen names and Unix modes, which the
    framework's own builder cannot set. */
struct TestZip
{
    struct Entry
    {
        juce::String name;
        juce::String content;
        juce::uint32 unixMode = 0100644; // regular file, rw-r--r--
    };

    static constexpr juce::uint32 executable = 0100755;
    static constexpr juce::uint32 folder = 040755;
    static constexpr juce::uint32 link = 0120777;

    static juce::MemoryBlock make (const std::vector<Entry>& entries);
};
