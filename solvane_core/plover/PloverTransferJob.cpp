/*
 * Moves presets between the controller and a file as a small state machine. Each call of tick
 * either sends one message, waits for its answer or ends the job, while answerArrived records the
 * answer that the next tick judges. An export gathers its answers in memory and finish writes them
 * to the file in one go; an import sends messages that parsePresetData has already checked. Both
 * fail and finish set the result, after which isOver makes tick and answerArrived do nothing.
 */
#include "PloverTransferJob.h"
#include "PloverMessages.h"
#include "common/UserFileWriter.h"
#include "common/UserPrompts.h"

#include <algorithm>

namespace Solvane
{
using namespace Plover;

// Members are initialised in the order the class declares them, so job and messages are already
// set when expected is worked out from them. The count is read from the member because
// importMessages has been moved from.
PloverTransferJob::PloverTransferJob (AppEnvironment* environmentToUse, Device* deviceToUse, ImportExportStatus jobToRun,
                                      const juce::File& fileToUse, std::vector<juce::MidiMessage> importMessages)
    : WorkerJob (environmentToUse, deviceToUse),
      job (jobToRun),
      result (jobToRun),
      file (fileToUse),
      messages (std::move (importMessages)),
      expected (isExport() ? expectedAnswers (jobToRun) : (int) messages.size()),
      pageByte (pageByteOf (jobToRun))
{
    statusText = titleOf (job);
}

PloverTransferJob::~PloverTransferJob() = default;

// For an export this is also the number of requests sent, so too low a number would save a cut
// file as a whole one. Imports get 0 here; the constructor takes their message count instead.
int PloverTransferJob::expectedAnswers (ImportExportStatus job) noexcept
{
    switch (job)
    {
        case trackloomCurrentPreset: return 8;
        case trackloomCurrentPage: return 128;
        case trackloomAllPreset: return 1536;
        case trackloomGlobalData: return 2;
        case controllerCurrentPreset: return 8;
        case controllerAllPreset: return 512;
        default: return 0;
    }
}

// Every value that is not a controller job, the two result values included, falls to the Trackloom
// page.
juce::uint8 PloverTransferJob::pageByteOf (ImportExportStatus job) noexcept
{
    return (job == controllerCurrentPreset || job == controllerAllPreset || job == controllerImport) ? controllerPageMode
                                                                                                     : trackloomPageMode;
}

juce::String PloverTransferJob::descriptionOf (ImportExportStatus job)
{
    switch (job)
    {
        case trackloomCurrentPreset: return "Export Trackloom Current Preset";
        case trackloomCurrentPage: return "Export Trackloom Current Page";
        case trackloomAllPreset: return "Export Trackloom All Preset";
        case trackloomGlobalData: return "Export Trackloom Global Data";
        case controllerCurrentPreset: return "Export Controller Current Preset";
        case controllerAllPreset: return "Export Controller All Preset";
        case trackloomImport: return "Import Trackloom Preset";
        case controllerImport: return "Import Controller Preset";
        default: return {};
    }
}

juce::String PloverTransferJob::titleOf (ImportExportStatus job)
{
    const bool trackloom = pageByteOf (job) == trackloomPageMode;
    const bool importing = job == trackloomImport || job == controllerImport;
    return juce::String (importing ? "Import " : "Export ") + (trackloom ? "Trackloom" : "Controller") + " Presets";
}

//==============================================================================
PloverTransferJob::ReadResult PloverTransferJob::parsePresetData (const juce::uint8* data, size_t size, juce::uint8 page)
{
    // Collects messages until the data ends or the first failure stops the loop; the failure text
    // decides at the end whether they are kept.
    ReadResult r;
    size_t i = 0;

    while (i < size)
    {
        // Bytes outside a message (a line end, a note left by another program) are skipped.
        if (data[i] != 0xF0)
        {
            ++i;
            continue;
        }

        // A message runs from its F0 to the next F7.
        size_t end = i + 1;
        // A second F0 does not start a new message here. It ends up inside the body, where the
        // test for bytes of 0x80 and above refuses the file.
        while (end < size && data[end] != 0xF7)
            ++end;

        if (end >= size)
        {
            r.failure = "The file ends inside a message.";
            break;
        }

        // The body leaves out F0 and F7, as answerArrived gets its data too. With F0 at 0 and F7
        // at 9 the body has 8 bytes, the stored message 10, and the search goes on at 10.
        const auto* body = data + i + 1;
        const auto bodySize = (int) (end - i - 1);

        // Only the controller's own preset messages of this page go back to it, data bytes inside.
        if (bodySize < 7 || ! isPloverMessage (body, bodySize) || body[commandIndex] != presetData || body[6] != page
            || std::any_of (body, body + bodySize, [] (juce::uint8 b) { return b >= 0x80; }))
        {
            r.failure = "The file holds a message that is not a preset of this page.";
            break;
        }

        r.messages.push_back (juce::MidiMessage (data + i, (int) (end - i + 1)));
        i = end + 1;
    }

    if (r.failure.isEmpty() && r.messages.empty())
        r.failure = "The file holds no preset.";

    // Good messages found before a bad one are dropped too, so a caller never gets part of a file.
    if (r.failure.isNotEmpty())
        r.messages.clear();

    return r;
}

PloverTransferJob::ReadResult PloverTransferJob::readPresetFile (const juce::File& f, juce::uint8 page)
{
    ReadResult r;

    if (! f.existsAsFile())
    {
        r.failure = "The file cannot be found.";
        return r;
    }

    // Tested before loading, so an oversized file is never read into memory. The limit of
    // 2,097,152 bytes leaves each of 1536 messages about 1365 bytes.
    if (f.getSize() > maxFileSize)
    {
        r.failure = "The file is too large to be a preset file.";
        return r;
    }

    juce::MemoryBlock bytes;
    if (! f.loadFileAsData (bytes))
    {
        r.failure = "The file cannot be read.";
        return r;
    }

    return parsePresetData (static_cast<const juce::uint8*> (bytes.getData()), bytes.getSize(), page);
}

//==============================================================================
void PloverTransferJob::answerArrived (const juce::uint8* data, int size)
{
    // An answer for the other page, or cut before its page byte, does not count.
    if (data == nullptr || size < 7 || data[commandIndex] != presetData || data[6] != pageByte || isOver() || ! waiting || answered)
        return;

    // The copy starts at the command byte, so lastAnswer[2] is the byte two after it. Bytes a
    // short answer lacks stay 0, which tick reads neither as a refused export nor as "next" or
    // "end".
    lastAnswer.fill (0);
    for (int i = 0; i < 6 && commandIndex + i < size; ++i)
        lastAnswer[(size_t) i] = data[commandIndex + i];
    answered = true;

    // The data comes without its F0 and F7; they are put back so that parsePresetData can find the
    // messages when the file is imported.
    if (isExport() && output != nullptr)
    {
        const juce::uint8 f0 = 0xF0, f7 = 0xF7;
        output->write (&f0, 1);
        output->write (data, (size_t) size);
        output->write (&f7, 1);
    }
}

// Returns false so that tick can end with "return fail (...)". False from tick means the job is
// over, not that it failed: finish returns false as well.
bool PloverTransferJob::fail (const juce::String& reason)
{
    failure = reason;
    result = transferFailed;
    output.reset();

    juce::Logger::writeToLog ("PloverImportExportThreadV010000 " + reason);
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, isExport() ? "Cannot Export Presets" : "Cannot Import Presets",
                                            reason, "OK");
    return false;
}

bool PloverTransferJob::finish()
{
    // Set before the file is written; if writing fails, fail turns the result into transferFailed.
    result = transferFinished;
    progress = 1.0;

    if (! isExport())
        return false;

    // The chosen file is replaced only by a whole export.
    const auto written = UserFileWriter::write (file, output->getData(), output->getDataSize());
    output.reset();
    if (written.failed())
        return fail ("The presets could not be written to " + file.getFullPathName() + ": " + written.getErrorMessage() + ".");

    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, titleOf (job),
                                            "The presets were saved to " + file.getFullPathName() + ": all " + juce::String (expected)
                                                + (expected == 1 ? " message" : " messages") + " the controller sent.",
                                            "OK");
    return false;
}

void PloverTransferJob::sendNext()
{
    // The wait is set up before the message goes out, because answerArrived ignores an answer
    // while waiting is false or answered is still true.
    answered = false;
    lastAnswer.fill (0);
    waitTicks = 0;
    waiting = true;

    if (isExport())
    {
        // Trackloom and controller exports share these commands. The page is not passed on here;
        // it is checked on each answer.
        const auto command = job == trackloomGlobalData ? exportGlobalData
                           : (job == trackloomCurrentPage ? exportCurrentPage
                           : ((job == trackloomAllPreset || job == controllerAllPreset) ? exportAllPreset : exportCurrentPreset));
        send (CreateMessage ((juce::uint8) command, 0, true), descriptionOf (job));
    }
    else
    {
        // The count of messages sent is also the index of the next one, so it goes up only after
        // the send.
        send (messages[(size_t) sent], descriptionOf (job));
    }

    ++sent;
}

// An export of 2 messages runs like this: the first pass sends, a later pass takes the answer, the
// pass after that sends the second request, and once its answer is taken one more pass finishes.
bool PloverTransferJob::tick()
{
    if (isOver())
        return false;

    if (! started)
    {
        started = true;

        if (isExport())
        {
            // Said before the controller is asked, though the file is written only at the end.
            if (const auto place = UserFileWriter::check (file); place.failed())
                return fail ("The file " + file.getFullPathName() + " cannot be written: " + place.getErrorMessage() + ".");
            output = std::make_unique<juce::MemoryOutputStream>();
        }
        else if (messages.empty())
        {
            return fail ("The file holds no preset.");
        }

        sendNext();
        setProgress (sent, expected);
        return true;
    }

    if (waiting)
    {
        if (! answered)
        {
            // 200 passes of 20 ms make 4 seconds. The last message sent has no answer yet, hence
            // sent - 1: with 3 of 8 sent, the text says 2 of 8.
            if (++waitTicks >= answerTimeoutTicks)
                return fail ("The controller stopped answering after " + juce::String (sent - 1) + " of "
                             + juce::String (expected) + " messages."
                             + (isExport() ? juce::String()
                                           : " It holds the presets of those messages, not the rest of the file. "
                                             "Import the file again to write it whole."));
            return true;
        }

        waiting = false;

        if (isExport())
        {
            if (lastAnswer[5] >= 0x10)
                return fail ("The controller refused the export.");
        }
        else if (lastAnswer[2] == 2 || (lastAnswer[2] == 1 && sent >= expected))
        {
            // "End", or "next" once nothing is left: every message was taken.
            return finish();
        }
        else if (lastAnswer[2] != 1)
        {
            // Neither "next" nor "end": keep waiting for one of them.
            waiting = true;
            // waitTicks is left as it is, so such an answer does not restart the time limit.
            answered = false;
            return true;
        }

        setProgress (sent, expected);
        return true;
    }

    if (sent >= expected)
        return isExport() ? finish() : fail ("The controller did not confirm the end of the import.");

    sendNext();
    setProgress (sent, expected);
    return true;
}

juce::String PloverTransferJob::describeCancel() const
{
    // A message still waiting for its answer does not count: with 5 sent and the fifth unanswered,
    // 4 were received.
    if (isExport())
    {
        const int received = waiting && ! answered ? sent - 1 : sent;
        return "Exporting stopped after " + juce::String (juce::jmax (0, received)) + " of " + juce::String (expected)
               + " messages: nothing was saved, and " + file.getFullPathName() + " was left as it was.";
    }

    // Counted the same way: with 5 sent and the fifth unanswered, 4 were taken and the text names
    // message 5.
    const int taken = waiting && ! answered ? sent - 1 : sent;
    return "Importing stopped at message " + juce::String (taken + 1) + " of " + juce::String (expected)
           + ": the controller holds the presets of the messages before it, not the rest of the file. "
             "Import the file again to write it whole.";
}

void PloverTransferJob::cancelled()
{
    // A cancelled export leaves the chosen file as it was.
    output.reset();
    // Makes isOver true, so late answers are ignored. No message box is shown and the failure text
    // stays empty.
    result = transferFailed;
}
} // namespace Solvane
