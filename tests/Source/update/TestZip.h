#pragma once

#include <juce_core/juce_core.h>
#include <vector>

/** Writes small ZIP archives with chosen names, Unix modes and declared sizes, which the
    framework's own builder cannot set. Entries are stored, or deflated on request. */
struct TestZip
{
    struct Entry
    {
        juce::String name;
        juce::String content;
        juce::uint32 unixMode = 0100644; // regular file, rw-r--r--
        bool deflated = false;
        juce::int64 declaredSize = -1; // the uncompressed size the archive states; -1: the true one
    };

    static constexpr juce::uint32 executable = 0100755;
    static constexpr juce::uint32 folder = 040755;
    static constexpr juce::uint32 link = 0120777;

    static juce::MemoryBlock make (const std::vector<Entry>& entries);
};
