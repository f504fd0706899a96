#pragma once

#include "Chain.h"
#include "Color.h"
#include "Offset.h"
#include "Time.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace Solvane::Beluga
{
class Project;
class Track;

/* The JSON forms of operators, chains, tracks and projects (".belugadev", ".belugacha",
   ".belugatra", ".belugaeff"). Files are outside input: a reader that refuses a value says why
   (naming the operator and the key) and changes nothing. */

juce::var serializeDevice (const Device* device);
juce::var serializeChain (const Chain* chain);
juce::var serializeTrack (const Track* track);
juce::var serializeProject (const Project* project);

/** A new operator from an operator object, or none (no object, an unknown type, or a refused value;
    `error` then says which). */
std::unique_ptr<Device> deserializeDevice (const juce::var& value);
std::unique_ptr<Device> deserializeDevice (const juce::var& value, juce::String& error);

/** A new chain (never none): the operators of an array; unknown types are skipped. A refused value
    gives an empty chain and the reason in `error`. */
std::unique_ptr<Chain> deserializeChain (const juce::var& value);
std::unique_ptr<Chain> deserializeChain (const juce::var& value, juce::String& error);

/** Rebuilds a track from a track object; false (and the track unchanged) when a value is refused. */
bool applyTrackToVarTarget (const juce::var& value, Track* track);
bool applyTrackToVarTarget (const juce::var& value, Track* track, juce::String& error);

/** Reads a project object into a project: stops and replaces its tracks, tempo and macros.
    A value that is not an object, or any refused value, leaves the project as it was. */
bool applyProject (const juce::var& value, Project& project, juce::String& error);

/** A new operator with its defaults by its display name (all 24), or none. */
std::unique_ptr<Device> makeDeviceByName (const juce::String& displayName);

/** The 24 display names in the order of the file table. */
juce::StringArray deviceDisplayNames();

/** File text: JUCE's multi-line JSON with at most 15 decimal places, CR LF line ends, no byte-order mark. */
juce::String toFileText (const juce::var& value);
/** The JSON value of a file's bytes (what the page reads from disk): malformed UTF-8 or brackets
    nested past what the parser can recurse give a void value; a leading byte-order mark is tolerated. */
juce::var parseFileData (const void* data, size_t size);
juce::var parseFileText (const juce::String& text);

namespace serial
{
    juce::var obj();
    void put (juce::var& object, const juce::Identifier& key, const juce::var& value);
    juce::var timeToVar (const Time& time);
    Time varToTime (const juce::var& value);
    juce::var offsetToVar (const Offset& offset);
    Offset varToOffset (const juce::var& value);
    Color unpackColor (int value);
} // namespace serial
} // namespace Solvane::Beluga
