#pragma once

#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <functional>
#include <memory>
#include <vector>

namespace Solvane
{
class WorkerThread;

/** How a model's bootloader answers the blocks of an upload. */
enum class BootloaderAnswers
{
    statusOnModelMessage, // any message of the model sets FIRMWARE_UPDATING again
    readAnswerResults,    // 05 size answer, 01/02 block answers, 03 end answer with a result byte
    forwardBlockAnswers,  // 01, 02, 03 go to the upload job
    forwardAll            // every message of the model goes to the upload job
};

/**
    Everything in which the models' bootloader modes differ: their framing, their product request
    and reply, their status reply, how they answer an upload, where the handed-over firmware
    file waits and which job uploads it. Each model's descriptor holds its own.
*/
struct BootloaderRow
{
    const char* logName;                      // the implementation's name in the log
    juce::String pageName;                    // empty: the device default
    std::vector<int> header;                  // required leading bytes; -1 takes any value
    int commandIndex;                         // where the command byte is
    int minimumCommandLength;                 // messages shorter than this are not looked into
    std::vector<juce::uint8> productRequest;
    std::vector<juce::uint8> uploadPreamble;  // sent before an upload starts; empty: nothing
    std::vector<juce::uint8> restartAfterUpload; // sent when the end block is accepted; empty: nothing
    int productReplyLength;
    int productReplyCommand;
    int bootloaderVersionAt;                  // three bytes each
    int firmwareVersionAt;
    int statusIndex;                          // byte of the 't' status reply; -1: not handled
    BootloaderAnswers answers;
    bool answersResetCounter;                 // each answer restarts the hub's count
    juce::String* fileLocation;
    juce::String filePattern;

    using UploadFactory = std::function<std::unique_ptr<WorkerThread> (AppEnvironment*, Device*, const juce::String&)>;
    using AnswerForwarder = std::function<void (WorkerThread&, const juce::uint8*, int)>;

    UploadFactory createUpload;               // empty: this model's upload has not landed
    AnswerForwarder forwardAnswer;            // for the forwarding kinds

    // The log lines of the earlier devices, kept so that logs read as they did: "<name>::getPage"
    // for every page request, and "Creating <name> Page idx = n" for a page-name request where set.
    const char* pageLogName = nullptr;        // null: no page log lines
    bool logsPageNameRequests = false;

    bool matchesHeader (const juce::uint8* data, int size) const noexcept;
};
} // namespace Solvane
