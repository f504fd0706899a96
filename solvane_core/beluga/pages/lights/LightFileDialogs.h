#pragma once

#include <juce_core/juce_core.h>

namespace Solvane::Beluga
{
/** The light-effect files on disk: choosers through the prompts, the extension forced, saves through the
    one writer of a person's files, and every failure told to the person (the caller then changes nothing). */
namespace LightFileDialogs
{
    /** Asks for a file to save (titled `title`, pattern "*" + `extension`, proposing `name` when the
        thing saved has one, else what it is, from the title: "Export Chain" proposes "chain") and writes
        the value's file text to it. False when cancelled or when the
        write failed (the failure is shown). */
    bool saveValue (const juce::String& title, const juce::String& extension, const juce::var& value,
                    const juce::String& name = {});

    /** Asks for a file to open and returns its JSON value; void when cancelled or unreadable (an
        unreadable file or text that is not JSON is shown as an error). */
    juce::var loadValue (const juce::String& title, const juce::String& extension);

    /** Writes the file text the way every person's file is written (UserFileWriter). */
    juce::Result writeValue (const juce::File& file, const juce::var& value);

    /** The JSON value of a file, void when it cannot be read or parsed. */
    juce::var readValue (const juce::File& file, juce::String& error);

    /** Tells the person that a file was refused and why. */
    void showRefusal (const juce::String& title, const juce::String& reason);

    /** Files larger than this are refused unread: no light effect comes near it. */
    constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;
} // namespace LightFileDialogs
} // namespace Solvane::Beluga
