#pragma once

#include "HeronMessages.h"
#include "common/AppEnvironment.h"

namespace Solvane
{
/**
    The name of a knob, fader, part or pad: eight character parameters from the
    control's first one, codes 32 to 126. A typed name is trimmed, checked
    (ASCII letters, digits, "_" and space only, so what the controller stores is
    what the person sees), turned to upper case and padded with spaces.
*/
class HeronControlName
{
public:
    static constexpr int length = 8;

    /** The name as stored: the codes from the first onwards, up to the first outside 32 to 126. */
    static juce::String read (const Heron::ParameterState& state, Heron::Parameter first);

    /** Whether a trimmed name may be stored: at most eight ASCII letters, digits, "_" or spaces. */
    static bool isAcceptable (const juce::String& trimmedName);

    /** Stores an acceptable name (upper case, padded with spaces) and sends the control's group once.
        Returns false, storing and sending nothing, for a name that is not acceptable. With the
        device's values origin the name counts as the person's, and the group is not sent while it
        carries values never read. */
    static bool store (Heron::ParameterState& state, Heron::Parameter first, const juce::String& name,
                       AppEnvironment* environment, const Heron::HeronReservedBytes* reserved, ValuesOrigin* origin = nullptr);
};
} // namespace Solvane
