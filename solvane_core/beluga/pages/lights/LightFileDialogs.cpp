/*
 * Saves and loads light effects as JSON text files. Saving passes from a chooser to writeValue(),
 * loading from a chooser to readValue(), which reports failure as a void value plus an error text.
 * Both dialog functions log how the job ended and show the reason for a failure, while a cancelled
 * chooser returns early with no log entry and no message.
 */
#include "LightFileDialogs.h"

#include "../../lights/LightFiles.h"
#include "SaveFileChooser.h"
#include "FileJobLog.h"
#include "UserFileWriter.h"
#include "UserPrompts.h"

namespace Solvane::Beluga
{
namespace LightFileDialogs
{
    static juce::File documents()
    {
        return SaveFileChooser::existingFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    }

    void showRefusal (const juce::String& title, const juce::String& reason)
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, title, reason, "OK");
    }

    juce::Result writeValue (const juce::File& file, const juce::var& value)
    {
        return UserFileWriter::writeText (file, toFileText (value));
    }

    juce::var readValue (const juce::File& file, juce::String& error)
    {
        if (! file.existsAsFile())
        {
            error = "The file \"" + file.getFullPathName() + "\" does not exist.";
            return {};
        }
        // The size is tested before loading, so an oversized file never reaches memory. A file of
        // exactly maxFileBytes still passes.
        if (file.getSize() > maxFileBytes)
        {
            error = "The file \"" + file.getFileName() + "\" is too large to be a light effect.";
            return {};
        }
        juce::MemoryBlock data;
        if (! file.loadFileAsData (data))
        {
            error = "The file \"" + file.getFileName() + "\" could not be read.";
            return {};
        }
        auto value = parseFileData (data.getData(), data.getSize());
        // Void is the only failure signal, so a caller tests the value; on success the error text
        // is left as it was passed in.
        if (value.isVoid())
            error = "The file \"" + file.getFileName() + "\" is not a light-effect file (no readable JSON).";
        return value;
    }

    // Callers that pass no name rely on "Export " in the title: fromFirstOccurrenceOf() returns an
    // empty string when the text is absent, and the proposal is then empty.
    bool saveValue (const juce::String& title, const juce::String& extension, const juce::var& value,
                    const juce::String& name)
    {
        // Without a name of its own, what is exported is proposed by what it is ("Export Chain": "chain").
        const auto proposed = name.trim().isNotEmpty() ? name : title.fromFirstOccurrenceOf ("Export ", false, false).toLowerCase();
        const auto file = SaveFileChooser::choose (title, documents(), extension, SaveFileChooser::Naming::replaceAny, proposed);
        // A default File means the chooser was cancelled, which returns false just as a failed
        // write does.
        if (file == juce::File())
            return false;
        const auto written = writeValue (file, value);
        if (written.wasOk())
        {
            FileJobLog::ended (title, file, "finished");
            return true;
        }
        const auto reason = "The file \"" + file.getFullPathName() + "\" could not be written: " + written.getErrorMessage() + ".";
        FileJobLog::ended (title, file, "refused, nothing was saved", title, reason);
        showRefusal (title, reason);
        return false;
    }

    juce::var loadValue (const juce::String& title, const juce::String& extension)
    {
        auto file = UserPrompts::get().chooseFileToOpen (title, documents(), "*" + extension);
        if (file == juce::File())
            return {};
        juce::String error;
        auto value = readValue (file, error);
        // On success the error is still empty here, because readValue() fills it only on its
        // failure paths.
        FileJobLog::ended (title, file, value.isVoid() ? "refused, nothing was loaded" : "finished", title, error);
        if (value.isVoid())
            showRefusal (title, error);
        return value;
    }
} // namespace LightFileDialogs
} // namespace Solvane::Beluga
