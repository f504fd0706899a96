/*
 * Keeps one table of bootloader rows and finds them by model. The table is built on first use and
 * lives until the program ends. Both public functions work on that same table, so an upload put in
 * with setBootloaderUpload() also shows through a reference that getBootloaderRow() gave out
 * earlier. The small functions at the top are what the rows store to build an upload thread or to
 * pass an answer on to it.
 */
#include "BootloaderRow.h"
#include "common/ModelConstants.h"
#include "compact/CompactWorkerThread.h"
#include "ermine/ErmineFirmwareUpdateJobV010800.h"
#include "marten/MartenFirmwareUpdateJobV010400.h"
#include "marten/MartenModelV010400.h"
#include "plover/PloverFirmwareUpdateJob.h"
#include "siskin/SiskinFirmwareUpdateThreadV010000.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;

    // The caller owns the returned thread, which in turn owns the job.
    std::unique_ptr<WorkerThread> martenUpload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<CompactWorkerThread> (
            "Firmware Update", false,
            std::make_unique<MartenFirmwareUpdateJobV010400> (environment, device, martenWorkerModelV010400(), path));
    }

    std::unique_ptr<WorkerThread> ermineUpload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<CompactWorkerThread> ("Firmware Update", false,
                                                      std::make_unique<ErmineFirmwareUpdateJobV010800> (environment, device, path));
    }

    // This thread class takes the path itself instead of wrapping a job built here. siskinAnswer()
    // counts on getting exactly this type.
    std::unique_ptr<WorkerThread> siskinUpload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<SiskinFirmwareUpdateThreadV010000> (environment, device, path);
    }

    std::unique_ptr<WorkerThread> ploverUpload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<WorkerThread> ("Firmware Update", false,
                                               std::make_unique<PloverFirmwareUpdateJob> (environment, device, path));
    }

    // The cast is not checked at run time, so the thread has to be one that siskinUpload() made.
    // The row pairs the two; whoever replaces one has to replace the other as well.
    void siskinAnswer (WorkerThread& thread, const juce::uint8* data, int size)
    {
        static_cast<SiskinFirmwareUpdateThreadV010000&> (thread).processIncomingMidi (data, size);
    }

    // The rows of the six bootloader modes; the upload jobs of the other models join as they land.
    std::vector<BootloaderRow>& rows()
    {
        // Values go to members by position, and the offsets in a row have to agree with each
        // other. Marten's header has 7 entries, so its command is byte 7 and a message needs 8
        // bytes to hold it. Its product reply is 14 bytes long: the bootloader version takes bytes
        // 8 to 10 and the firmware version 11 to 13. Heron gives 9 for both, so both versions come
        // out as the same number.
        static std::vector<BootloaderRow> table {
            { ModelId::martenBootloader, "MartenBootloaderDeviceImpV010400", {},
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, -1 }, 7, 8,
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x00 }, {}, {},
              14, 0x00, 8, 11, 8, A::statusOnModelMessage, false,
              &MARTEN::Firmware::FileLocation, "*.bin", martenUpload, {} },
            { ModelId::ermineBootloader, "ErmineBootloaderDeviceImpV010800", "firmware update",
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, -1 }, 7, 8,
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x00 }, {}, {},
              14, 0x00, 8, 11, 8, A::statusOnModelMessage, true,
              &Ermine::Firmware::FileLocation, "*.bin", ermineUpload, {} },
            { ModelId::ploverBootloader, "BootloaderDeviceImpV010000", {},
              { 0x00, 0x6A, 0x3C, -1, 0x64 }, 5, 6,
              { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x00 }, { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x77 },
              { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x0D },
              12, 0x00, 6, 9, 6, A::ploverCommands, true,
              &Plover::Firmware::FileLocation, "*.bin", ploverUpload, {} },
            { ModelId::siskinBootloader, "SiskinBootloaderDeviceImpV010000", "firmware update",
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, -1 }, 7, 8,
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x00 }, {}, {},
              14, 0x00, 8, 11, -1, A::forwardBlockAnswers, true,
              &Siskin::Firmware::FileLocation, "*.bin", siskinUpload, siskinAnswer },
            { ModelId::heronBootloader, "HeronBootloaderDeviceImpV010000", "firmware update",
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, -1 }, 7, 12,
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x08, 0x00 }, {}, {},
              12, 0x09, 9, 9, -1, A::forwardAll, true,
              &Heron::Firmware::FileLocation, "*.syx", {}, {} },
            { ModelId::belugaBootloader, "BelugaBootloaderDeviceImpV010000", "firmware update",
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, -1 }, 7, 8,
              { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00 }, {}, {},
              14, 0x00, 8, 11, -1, A::forwardBlockAnswers, true,
              &Beluga::Firmware::FileLocation, "*.bin", {}, {} },
        };
        // Handed out as changeable for setBootloaderUpload(). No row is added or removed after the
        // table is built, which keeps references to its rows valid.
        return table;
    }
} // namespace

const BootloaderRow& getBootloaderRow (ModelId model)
{
    for (auto& row : rows())
        if (row.model == model)
            return row;
    // A model without a row gets the first one, Marten's, because a reference has to refer to
    // something. The table must therefore not be empty.
    return rows().front();
}

// Replaces both functions of the row together, so an empty forwardAnswer clears the one that was
// there. A model without a row changes nothing.
void setBootloaderUpload (ModelId model, BootloaderRow::UploadFactory createUpload, BootloaderRow::AnswerForwarder forwardAnswer)
{
    for (auto& row : rows())
    {
        if (row.model == model)
        {
            // Moving empties the arguments, so the loop must end with the first row that matches.
            row.createUpload = std::move (createUpload);
            row.forwardAnswer = std::move (forwardAnswer);
            return;
        }
    }
}
} // namespace Solvane
