#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    The log line of the end of a job that reads or writes a file the person chose, without a controller (a Beluga
    preset or light effect exported or imported), in the grammar of every job's end: 'Export Beluga Preset ended
    (file "/home/me/a.beluga"): finished', or the outcome and the box that told it.
*/
class FileJobLog
{
public:
    static void ended (const juce::String& title, const juce::File& file, const juce::String& outcome,
                       const juce::String& boxTitle = {}, const juce::String& boxMessage = {});
};
} // namespace Solvane
