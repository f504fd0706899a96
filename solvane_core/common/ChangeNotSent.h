#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
/**
    The one box that tells the person a change of theirs did not go to the controller: its message would also
    carry values not known (never read from it), which it would overwrite with values nobody chose. One box
    however many steps a drag makes; the log names the values. Every page whose edit is held back so says it
    here. Message thread only.
*/
class ChangeNotSent
{
public:
    /** Logs why (what: the change's key and the keys not known), and raises the box. howToKnow: what makes the
        values known, as a sentence's end ("read them"); the read by default. */
    static void tell (const juce::String& change, const juce::StringArray& notKnown, const juce::String& howToKnow = {},
                      const juce::String& whatNotKnown = {});

    /** What the box says of that many values not known. whatNotKnown names them where they are not all settings
        ("the track's CC number"); by default they are counted as settings ("1 setting"). */
    static juce::String describe (int notKnown, const juce::String& howToKnow = {}, const juce::String& whatNotKnown = {});

    static constexpr const char* title = "Change Not Sent";
};
} // namespace Solvane
