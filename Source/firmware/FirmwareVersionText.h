#pragma once

#include <juce_core/juce_core.h>
#include <optional>

namespace Solvane::Firmware
{
/**
    A version text of two or three dot-separated fields, packed as major << 16 | minor << 8
    | patch. Each field reads as a number up to its first other character ("3b" is 3, "" is 0).
*/
struct FirmwareVersionText
{
    /** No value for fewer than two or more than three fields, or a field outside 0..255:
        such a field would spill into its neighbour or wrap round. */
    static std::optional<int> parse (const juce::String& text);
};
} // namespace Solvane::Firmware
