#pragma once

#include "Device.h"

/**
    A project file: the selected controller's values as one binary value-tree stream
    whose root has the type "root", with the model's file extension. The root also
    names the model it was written for, so a file of another model is recognised;
    files without that name (older ones) are taken as they are.
*/
class ProjectFile
{
public:
    static const juce::Identifier rootType;      // "root"
    static const juce::Identifier modelProperty; // the model's name on the root

    /** Larger files are refused before they are read into memory. */
    static constexpr juce::int64 maxFileSize = 64 * 1024 * 1024;

    /** The file's bytes: the device's current values in a marked "root" tree, without those whose origin
        is not known (never read, loaded or set). */
    static juce::MemoryBlock create (Solvane::Device& device);

    /** Writes the device's values to the file. The data go to a temporary file beside
        it that then replaces the file, so a failed write leaves the old file intact. */
    static juce::Result save (Solvane::Device& device, const juce::File& file);

    /** Reads a file written for the device's model. On success the tree holds the
        values exactly as the device wrote them; on failure it stays untouched and
        the result holds a message for the user. */
    static juce::Result load (const juce::File& file, Solvane::Device& device, juce::ValueTree& tree);

    /** As load, from bytes already read; fileName is only used in messages. */
    static juce::Result parse (const juce::MemoryBlock& data, const juce::String& fileName,
                               const juce::String& modelName, juce::ValueTree& tree);
};
