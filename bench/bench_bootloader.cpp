// Bootloader modes and the upgrade-file builder: wall time of a 64 KiB Marten upload against a
// simulated bootloader that answers at once, beside the least its worker's ticks allow (128 blocks
// of 512 bytes, one tick each); and the build of a 4 MiB upgrade file with the cipher beside a plain
// copy of the same file. Needs a display for the worker's (unshown) progress window: run it under xvfb-run.
#include "SimBootloaderController.h"
#include "UserPrompts.h"
#include "XServerAtoms.h"
#include "bootloader/BootloaderDisplay.h"
#include "marten/MartenDescriptor.h"
#include "compact/CompactWorkerThread.h"
#include "firmware/UpgradeFileWriter.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
// Answers every prompt without showing a window: message boxes keep only their title, the question
// is declined and the choosers return an empty file. The upload benchmark reads that title to
// learn that a job has ended.
class CountingPrompts : public Solvane::UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String& title, const juce::String&, const juce::String&) override { last = title; }
    void showMessageBox (Icon, const juce::String& title, const juce::String&, const juce::String&) override { last = title; }
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseDirectory (const juce::String&, const juce::File&) override { return {}; }

    juce::String last;
};

using bench::QuietLog;

void BM_MartenUpload64K (benchmark::State& state)
{
    const int tickMs = bench::tickMs ((int) state.range (0));
    constexpr int size = 64 * 1024;

    juce::ScopedJuceInitialiser_GUI juce;
    CountingPrompts prompts;
    QuietLog log;
    // These setters receive pointers to locals of this function, so both must be set back to null
    // before it returns.
    Solvane::UserPrompts::setInstance (&prompts);
    juce::Logger::setCurrentLogger (&log);
    Solvane::CompactWorkerThread::setTickIntervalMs (tickMs);

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-bootloader-" + juce::Uuid().toString());
    folder.createDirectory();
    setenv ("SOLVANE_USB_ROOT", folder.getChildFile ("usb").getFullPathName().toRawUTF8(), 1);
    const auto image = folder.getChildFile ("fw.bin");
    {
        juce::MemoryBlock data (size);
        // 31 is odd, so the pattern runs through all 256 byte values and then repeats: byte 9 is
        // 279 - 256 = 23, and byte 256 is 0 again. Each 512-byte block therefore has the same
        // content.
        for (int i = 0; i < size; ++i)
            static_cast<char*> (data.getData())[i] = (char) (i * 31);
        image.replaceWithData (data.getData(), data.getSize());
    }

    {
        // The hub is declared after the simulator, so it is destroyed first, and both are gone
        // before the folder is deleted.
        SimBootloaderController sim (folder, SimBootloaderController::row ("Marten"));
        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder), nullptr, false);
        auto& bootloader = *hub.getDevice (6);
        hub.tick();
        // A skip set before the loop makes it run zero times, while the cleanup at the end of the
        // function still happens; an early return would bypass it.
        if (! bench::runUntil ([&] { return bootloader.getStatus() == Solvane::DEVICE_READY; }, 20000, &hub))
            state.SkipWithError ("the bootloader did not answer");

        for (auto _ : state)
        {
            // Without this, the title left by the previous upload would end the next wait at once.
            prompts.last.clear();
            Solvane::MARTEN::Firmware::FileLocation = image.getFullPathName();
            const auto start = juce::Time::getMillisecondCounterHiRes();
            // triggerClick only posts the click, so the upload starts once runUntil dispatches
            // messages. The first title to arrive ends the wait, and any other than the expected
            // one counts as a failure.
            dynamic_cast<Solvane::BootloaderDisplay*> (bootloader.getPage (0))->getUpdateButton().triggerClick();
            if (! bench::runUntil ([&] { return prompts.last.isNotEmpty(); }, 600000, &hub) || prompts.last != "Device Update Result")
            {
                state.SkipWithError ("the upload did not succeed");
                break;
            }
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
            // Waiting for the bootloader to be ready again comes after the time is recorded, so it
            // is not part of the result.
            bench::runUntil ([&] { return bootloader.getStatus() == Solvane::DEVICE_READY; }, 20000, &hub);
        }
        // With a 10 ms tick this is 65536 / 512 = 128 blocks, or 1280 ms.
        state.counters["floor_ms"] = (size / 512) * tickMs;
    }

    folder.deleteRecursively();
    unsetenv ("SOLVANE_USB_ROOT");
    Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    juce::Logger::setCurrentLogger (nullptr);
    Solvane::UserPrompts::setInstance (nullptr);
}
BENCHMARK (BM_MartenUpload64K)->Arg (10)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);

// Owns a temporary folder with a 4 MiB image for one benchmark run; the destructor removes the
// folder with everything written into it.
struct BuildFiles
{
    BuildFiles()
    {
        folder.createDirectory();
        juce::MemoryBlock data (4 * 1024 * 1024);
        // The shifted term adds one every 4096 bytes, so neighbouring 4 KiB stretches differ: byte
        // 0 is 0 and byte 4096 is 1.
        for (size_t i = 0; i < data.getSize(); ++i)
            data[i] = (char) (i * 131 + (i >> 12));
        image.replaceWithData (data.getData(), data.getSize());
    }

    ~BuildFiles() { folder.deleteRecursively(); }

    // Must stay above image, whose initialiser uses it.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench-builder-" + juce::Uuid().toString());
    juce::File image = folder.getChildFile ("fw.bin");
};

void BM_BuildUpgradeFile4MiB (benchmark::State& state)
{
    BuildFiles files;
    Solvane::Firmware::UpgradeFileWriter::Request request;
    request.imagePath = files.image.getFullPathName();
    request.firmwareVersion = "1.2.3";
    request.productVersion = "4.5";
    // Argument 0 builds without the cipher and 1 with it; the rest of the request is the same.
    request.useCipher = state.range (0) != 0;
    request.keyText = "4E 7A 2D C5 93 6F 5B D8 37 A2 5C E1 48 F4 9B 66";

    for (auto _ : state)
        if (! Solvane::Firmware::UpgradeFileWriter::build (request).ok)
            state.SkipWithError ("the build failed");
    // Counts bytes of the source image, as the plain copy does, so the two rates can be compared
    // directly.
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) files.image.getSize());
}
BENCHMARK (BM_BuildUpgradeFile4MiB)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_PlainCopy4MiB (benchmark::State& state)
{
    BuildFiles files;
    const auto copy = files.folder.getChildFile ("copy.bin");
    // From the second iteration on, the copy replaces the one made before.
    for (auto _ : state)
        files.image.copyFileTo (copy);
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) files.image.getSize());
}
BENCHMARK (BM_PlainCopy4MiB)->Unit (benchmark::kMillisecond);
} // namespace

SOLVANE_BENCH_MAIN()
