#pragma once

#include <juce_core/juce_core.h>
#include <vector>

namespace Solvane::Plover
{
/** The pages that show the Plover's values, by page index. */
enum PageIndex
{
    trackloomPage = 0,
    controllerPage = 1,
    deviceSettingsPage = 2
};

/**
    One value the editor keeps for the Plover: its code (the command byte; for a track
    setting command << 8 | track; for the value beside a track's MIDI control, that
    code + 0x10), its project key, its page, how its texts map to wire values, the
    description its messages carry and its default. A value without choices is a
    number within minimum and maximum.
*/
struct Parameter
{
    int code;
    juce::String key;
    int page;
    juce::StringArray choices; // empty: a number
    juce::Array<int> values;   // the wire value of each choice
    juce::String description;
    int defaultValue;          // a wire value
    int minimum = 0, maximum = 127;

    bool isNumber() const noexcept { return choices.isEmpty(); }
    bool isValidValue (int value) const noexcept;
    /** The choice for a wire value; empty when none has it. */
    juce::String textOf (int value) const;
    /** The wire value of a choice; -1 when the text is none of them. */
    int valueOf (const juce::String& text) const;
};

/** Every value, in the order project files write them: Trackloom, controller, device settings. */
const std::vector<Parameter>& parameters();

/** nullptr for a code that no value has. */
const Parameter* findParameter (int code);

/** Track codes. */
inline constexpr int trackCode (int command, int track) noexcept { return (command << 8) | track; }
inline constexpr int sliderOffset = 0x10;
inline constexpr int numTracks = 4;

/** The choice lists the port settings show in an operating mode (0 USB, 1 STDL, 2 MIXED). */
juce::StringArray clockOutPortChoicesForMode (int operatingMode);
juce::StringArray trackPortChoicesForMode (int operatingMode);
/** The MIDI output-port choices in an operating mode. */
juce::StringArray outputPortChoicesForMode (int operatingMode);
/** The thru destinations a thru source offers (0 OFF: none but "OFF"). */
juce::StringArray thruDestinationChoicesForSource (int source);

//==============================================================================
/** The per-control settings of the 50 controls (16 buttons, 32 encoder buttons, 2 foot switches). */
inline constexpr int numControls = 50;
inline constexpr int firstControlCommand = 0x31;
inline constexpr int lastControlCommand = 0x38;
inline constexpr int numControlCommands = lastControlCommand - firstControlCommand + 1;

/** 33, 34, 35 and 37 carry signed 16-bit values. */
bool isWideControlCommand (int command) noexcept;
/** "Controller Type" and the like: the description of an edit of that command. */
juce::String controlCommandDescription (int command);
/** "Button 1" to "Button 16", "Encoder Button 1" to "Encoder Button 32", "Foot Switch 1", "Foot Switch 2". */
juce::String controlName (int control);
} // namespace Solvane::Plover
