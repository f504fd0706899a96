/*
 * Turns the end of a file job, and the box that told it, into one log line.
 */
#include "FileJobLog.h"

namespace Solvane
{
void FileJobLog::ended (const juce::String& title, const juce::File& file, const juce::String& outcome, const juce::String& boxTitle,
                        const juce::String& boxMessage)
{
    // The double break goes first, else a paragraph gap would leave two spaces.
    const auto words = boxMessage.replace ("\n\n", " ").replace ("\n", " ").trim();
    // A box title is quoted only when it differs from the job's.
    juce::Logger::writeToLog (title + " ended (file \"" + file.getFullPathName() + "\"): " + outcome
                              + (words.isEmpty() ? juce::String() : ": " + (boxTitle == title ? juce::String() : "\"" + boxTitle + "\": ") + words));
}
} // namespace Solvane
