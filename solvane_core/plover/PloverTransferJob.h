#pragma once

#include "common/WorkerJob.h"

#include <array>
#include <vector>

namespace Solvane
{
/** The job of a Plover preset transfer and, once it ends, its result. */
enum ImportExportStatus
{
    trackloomCurrentPreset = 0,
    trackloomCurrentPage = 1,
    trackloomAllPreset = 2,
    trackloomGlobalData = 3,
    controllerCurrentPreset = 4,
    controllerAllPreset = 5,
    trackloomImport = 6,
    controllerImport = 7,
    transferFinished = 8,
    transferFailed = 9
};

/**
    Exports the Plover's presets into a .syx file or imports such a file, one message
    per 20 ms pass at most. An export sends its request once per expected answer, each
    after the answer to the one before, and keeps every answer, F0 to F7, and writes
    them to the chosen file (UserFileWriter) only when all answers are in. An import
    sends the file's messages one by one, each after the controller asked for the next.
    Each wait is bounded; a failure, a refusal or a wait that runs out says so and leaves
    the chosen file as it was. A whole export says where its file went.
*/
class PloverTransferJob : public WorkerJob
{
public:
    /** For an import the messages come from readPresetFile, checked before anything is sent. */
    PloverTransferJob (AppEnvironment* environment, Device* device, ImportExportStatus job, const juce::File& file,
                       std::vector<juce::MidiMessage> importMessages = {});
    ~PloverTransferJob() override;

    bool tick() override;
    void cancelled() override;
    bool writesToController() const override { return ! isExport(); }
    bool exportsToFile() const override { return isExport(); }
    juce::String describeCancel() const override;
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** An answer with command 04 (the SysEx data without F0 and F7). Answers for the other page are not counted. */
    void answerArrived (const juce::uint8* data, int size);

    ImportExportStatus getJob() const noexcept { return job; }
    ImportExportStatus getResult() const noexcept { return result; }
    bool isOver() const noexcept { return result == transferFinished || result == transferFailed; }
    int getExpected() const noexcept { return expected; }
    int getSent() const noexcept { return sent; }
    juce::uint8 getPageByte() const noexcept { return pageByte; }
    const juce::String& getFailure() const noexcept { return failure; }
    bool isExport() const noexcept { return job <= controllerAllPreset; }

    //==============================================================================
    /** The request, the description and the answers expected of an export job. */
    static int expectedAnswers (ImportExportStatus job) noexcept;
    static juce::uint8 pageByteOf (ImportExportStatus job) noexcept;
    static juce::String descriptionOf (ImportExportStatus job);
    static juce::String titleOf (ImportExportStatus job);

    /** The messages of a preset file for the page byte, or a failure text. Bytes outside messages
        (each from an F0 to the next F7) are skipped. A file is refused whole when it is too large,
        holds no message, ends inside one, or holds any message other than a preset of that page
        (F0 00 6A 3C xx 64 04 <page> ... F7, data bytes only). */
    struct ReadResult
    {
        std::vector<juce::MidiMessage> messages;
        juce::String failure; // empty: the file is good
    };
    static ReadResult readPresetFile (const juce::File& file, juce::uint8 pageByte);
    static ReadResult parsePresetData (const juce::uint8* data, size_t size, juce::uint8 pageByte);

    static constexpr int tickIntervalMs = 20;
    /** Passes without an answer before a transfer gives up (4 s). */
    static constexpr int answerTimeoutTicks = 200;
    /** The largest preset file read: the biggest export is 1536 messages, each well under 1 KiB. */
    static constexpr juce::int64 maxFileSize = 2 * 1024 * 1024;

private:
    bool fail (const juce::String& reason);
    bool finish();
    void sendNext();

    const ImportExportStatus job;
    ImportExportStatus result;
    const juce::File file;
    std::unique_ptr<juce::MemoryOutputStream> output;
    std::vector<juce::MidiMessage> messages;
    int expected = 0;
    juce::uint8 pageByte = 0x0B;
    int sent = 0;
    bool waiting = false;
    bool started = false;
    int waitTicks = 0;
    std::array<juce::uint8, 6> lastAnswer {};
    bool answered = false;
    juce::String failure;
};
} // namespace Solvane
