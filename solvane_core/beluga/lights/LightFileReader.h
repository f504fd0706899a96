#pragma once

#include <juce_core/juce_core.h>

namespace Solvane::Beluga
{
/** The value checks of the light-effect file readers. Files are outside input: a number that is
    not finite, a value outside what the editors can set, a list longer than kMaxEntries or
    nesting deeper than kMaxDepth is refused with a message naming the operator and the key; the
    first refusal is kept and everything read after it is ignored by the callers. A missing key
    takes the given default. */
class LightFileReader
{
public:
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxEntries = 1024;

    bool ok() const { return error.isEmpty(); }
    const juce::String& getError() const { return error; }

    /** Names the operator (its display name) whose keys are read next. */
    void setSubject (const juce::String& name) { subject = name; }
    const juce::String& getSubject() const { return subject; }

    /** Records a refusal (only the first one is kept); always false. */
    bool fail (const juce::String& key, const juce::String& problem);

    /** Containers and chains nest; false (and a refusal) beyond kMaxDepth. */
    bool enter (const juce::String& key);
    void leave() { --depth; }
    int getDepth() const { return depth; }

    int readInt (const juce::var& object, const juce::Identifier& key, int minimum, int maximum, int fallback);
    /** An int whose out-of-range values are replaced (steps, offsets), not refused. */
    int readMendedInt (const juce::var& object, const juce::Identifier& key, int minimum, int maximum, int fallback, int replacement);
    double readDouble (const juce::var& object, const juce::Identifier& key, double minimum, double maximum, double fallback);
    bool readBool (const juce::var& object, const juce::Identifier& key, bool fallback);

    /** A packed colour r << 16 | g << 8 | b; channels are masked later, values outside 0..0xFFFFFF refused. */
    int readColourValue (const juce::var& value, const juce::String& key);
    int readColour (const juce::var& object, const juce::Identifier& key, int fallback);

    /** The array under key: null when missing; a refusal when it is no array or too long. */
    const juce::Array<juce::var>* readArray (const juce::var& object, const juce::Identifier& key, int maxEntries = kMaxEntries);

    /** A number as a double, false for anything that is not a number. */
    static bool numberOf (const juce::var& value, double& number);

private:
    bool readNumber (const juce::var& object, const juce::Identifier& key, double& number);

    juce::String error;
    juce::String subject;
    int depth = 0;
};
} // namespace Solvane::Beluga
