/*
 * Converts between a control's name and the eight consecutive character parameters that hold it;
 * storing trims and upper-cases the text before checking it, and sends the group only after all
 * eight are written.
 */
#include "HeronControlName.h"

namespace Solvane
{
using namespace Heron;

juce::String HeronControlName::read (const ParameterState& state, Parameter first)
{
    juce::String name;

    for (int i = 0; i < length; ++i)
    {
        const auto code = state.getValue ((Parameter) (first + i));

        // Codes 75, 73, 67, 75, 0 read as "KICK"; padding spaces are kept.
        if (code < 32 || code > 126)
            break;

        name += juce::String::charToString ((juce::juce_wchar) code);
    }

    return name;
}

bool HeronControlName::isAcceptable (const juce::String& trimmedName)
{
    // An empty name passes, and store then writes eight spaces.
    if (trimmedName.length() > length)
        return false;

    for (auto t = trimmedName.getCharPointer(); ! t.isEmpty(); ++t)
    {
        const auto c = *t;
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');

        if (! ascii && c != '_' && c != ' ')
            return false;
    }

    return true;
}

bool HeronControlName::store (ParameterState& state, Parameter first, const juce::String& name, AppEnvironment* environment,
                              const HeronReservedBytes* reserved, ValuesOrigin* origin)
{
    const auto text = name.trim().toUpperCase();

    // All eight parameters must exist, so the last valid first one is numParameters - 8.
    if (! isAcceptable (text) || (int) first < 0 || (int) first + length > numParameters)
        return false;

    // Eight characters stored, then the group sent once.
    auto edit = makeEdit (environment, &state, reserved, origin);

    for (int i = 0; i < length; ++i)
        edit.store ((Parameter) (first + i), i < text.length() ? (int) text[i] : ' ');

    edit.send (first);
    return true;
}
} // namespace Solvane
