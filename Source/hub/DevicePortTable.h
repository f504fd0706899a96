#pragma once

#include "Device.h"

/**
    The registered devices' names, MIDI port prefixes and product identifiers, in the order
    of the device table, and the search for a row's ports among the ports the system lists.
*/
class DevicePortTable
{
public:
    /** Appends the row of the next device of the table. */
    void add (Solvane::Device& device);

    /** 0: the names, 1: the input prefixes, 2: the output prefixes; null for anything else. */
    juce::StringArray* getInfo (int which);

    /** The row's name; empty for a row that does not exist. */
    juce::String getName (int row) const { return names[row]; }

    /** The first row of that name, or -1. */
    int indexOfName (const juce::String& name) const { return names.indexOf (name); }

    /** The first input that matches the row whose output list also has a match, and that match;
        false, leaving both untouched, when no pair exists. */
    bool findPorts (int row, const juce::Array<juce::MidiDeviceInfo>& inputs, const juce::Array<juce::MidiDeviceInfo>& outputs,
                    const juce::MidiDeviceInfo*& input, const juce::MidiDeviceInfo*& output) const;

private:
    static bool portMatches (const juce::String& portName, const juce::String& prefix, const juce::String& pid);

    juce::StringArray inputPids, outputPids, inputPrefixes, outputPrefixes, names;
};
