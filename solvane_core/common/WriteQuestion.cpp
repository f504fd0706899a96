/*
 * Ties a prompt, file chooser or log line to the one controller it concerns. The wording helpers
 * start from nameInSentence, which gives an empty string without a device, and the caller's text
 * then stands unchanged. confirm and chooseFileToOpen pass the finished text to UserPrompts, while
 * a refusal and logEnded write log lines of one shape: the write, the controller in brackets, then
 * the outcome.
 */
#include "WriteQuestion.h"

#include "Device.h"
#include "SyncEnding.h"
#include "UnreadWriteGuard.h"

namespace Solvane
{
juce::String WriteQuestion::nameInSentence (Device* device)
{
    if (device == nullptr)
        return {};
    // Lowers the first letter alone, so "The Ermine" reads "the Ermine" mid-sentence and the port
    // name keeps its capitals.
    const auto named = SyncEnding::describeController (*device);
    return named.substring (0, 1).toLowerCase() + named.substring (1);
}

juce::String WriteQuestion::questionFor (Device* device, const juce::String& question)
{
    const auto name = nameInSentence (device);
    return name.isEmpty() ? question : "For " + name + ":\n\n" + question;
}

juce::String WriteQuestion::chooserTitleFor (Device* device, const juce::String& title)
{
    const auto name = nameInSentence (device);
    // Trailing blanks go first, so "Choose a file " still gets a single space before "into".
    return name.isEmpty() ? title : title.trimEnd() + " into " + name;
}

// True means go on, not that someone agreed: it also comes back without a box when the guard
// blocks writes to the device. A null device skips the guard and is still asked about.
bool WriteQuestion::confirm (Device* device, UserPrompts::Icon icon, const juce::String& title, const juce::String& question,
                             const juce::String& okText, const juce::String& cancelText)
{
    // A controller that takes no write is not asked about one: the send path refuses it and says why.
    if (device != nullptr && UnreadWriteGuard::blocksWritesTo (*device))
        return true;

    if (UserPrompts::get().showOkCancelBox (icon, title, questionFor (device, question), okText, cancelText))
        return true;

    // Refused at its question: no job starts, so the log's line for this write's end is written here.
    const bool namesTheWrite = okText != "OK" && okText != "Yes";
    const auto controller = device != nullptr ? SyncEnding::describeController (*device) : juce::String();
    // An okText of "Restore" logs "Restore ended", while "OK" or "Yes" logs "Write ended".
    juce::Logger::writeToLog ((namesTheWrite ? okText : juce::String ("Write")) + " ended"
                              + (controller.isEmpty() ? juce::String() : " (" + controller + ")")
                              + ": refused, nothing was written: answered \"" + cancelText + "\" to "
                              + (title.isEmpty() ? juce::String() : "\"" + title + "\": ")
                              + question.replace ("\n\n", " ").replace ("\n", " ").trim());
    return false;
}

void WriteQuestion::logEnded (Device* device, const juce::String& write, const juce::String& outcome, const juce::String& boxTitle,
                              const juce::String& boxMessage)
{
    const auto controller = device != nullptr ? SyncEnding::describeController (*device) : juce::String();
    // Double breaks are replaced before single ones, so a blank line becomes one space, not two.
    const auto words = boxMessage.replace ("\n\n", " ").replace ("\n", " ").trim();
    juce::Logger::writeToLog (write + " ended" + (controller.isEmpty() ? juce::String() : " (" + controller + ")") + ": " + outcome
                              + (boxTitle.isEmpty() ? juce::String() : ": \"" + boxTitle + "\"")
                              + (words.isEmpty() ? juce::String() : ": " + words));
}

juce::File WriteQuestion::chooseFileToOpen (Device* device, const juce::String& title, const juce::File& initial,
                                            const juce::String& patterns)
{
    return UserPrompts::get().chooseFileToOpen (chooserTitleFor (device, title), initial, patterns);
}
} // namespace Solvane
