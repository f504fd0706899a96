// Feeds the Marten's two reply handlers (its application and its bootloader) arbitrary messages in
// every device status: nothing may crash, the knob table must hold MIDI bytes only, and no grid may
// hold more notes than the controller can.
#include "FuzzSupport.h"
#include "marten/MartenBootloaderDevice.h"
#include "marten/MartenBootloaderDeviceImpV010400.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"

#include <cstdint>
#include <cstdlib>

namespace
{
struct FuzzMarten
{
    FuzzMarten()
    {
        juce::Logger::setCurrentLogger (&logger);
        device.getPage (0);
        device.getPage (1);
        device.setDefaultValues();
    }

    Solvane::MartenDeviceImpV010400& imp() { return dynamic_cast<Solvane::MartenDeviceImpV010400&> (*device.getImplementation()); }

    juce::ScopedJuceInitialiser_GUI juce;
    NullLogger logger;
    FuzzEnvironment environment;
    Solvane::MartenDevice device { new Solvane::MartenDeviceImpV010400 (&environment) };
    Solvane::MartenBootloaderDevice bootloader { new Solvane::MartenBootloaderDeviceImpV010400 (&environment) };
    int inputs = 0;
};

const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F };
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static FuzzMarten marten;

    if (size < 2)
        return 0;

    // Byte 0: the status (a sync or update would start threads; those statuses stay out); byte 1: which
    // handler, and whether the Marten's header goes first; the rest: bodies, cut at every 0xF7.
    auto status = (Solvane::DeviceStatus) (data[0] % 18);
    if (status == Solvane::DEVICE_SYNCING)
        status = Solvane::DEVICE_READY;

    Solvane::Device& target = (data[1] & 2) != 0 ? (Solvane::Device&) marten.bootloader : (Solvane::Device&) marten.device;
    target.setStatus (status);
    const bool withHeader = (data[1] & 1) != 0;

    size_t start = 2;
    for (size_t i = 2; i <= size; ++i)
    {
        if (i < size && data[i] != 0xF7)
            continue;

        std::vector<juce::uint8> body;
        if (withHeader)
            body = header;
        for (size_t j = start; j < i; ++j)
            body.push_back ((juce::uint8) (data[j] & 0x7F)); // SysEx carries seven bits
        body.push_back (0);
        auto message = juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1);

        // Restore replies would start a sync thread: the parser's own cases are what is fuzzed here.
        if (! (withHeader && body.size() > 8 && (body[7] == 0x76 || body[7] == 0x7D)))
            target.addIncomingMidiMessage (message);
        start = i + 1;
    }

    target.flushIncomingMidi();

    if (++marten.inputs % 64 == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    for (auto b : marten.imp().getSettingsPage().knobTable)
        if (b > 127)
            std::abort();

    auto& sequencer = marten.imp().getSequencerPage();
    for (int s = 0; s < 8; ++s)
    {
        auto& grid = sequencer.getGrid (s);
        if (grid.getNumNotes() > 512)
            std::abort();

        for (int i = 0; i < grid.getNumNotes(); ++i)
            if (grid.getNoteLenAt (grid.getNoteAt (i)->start) > 8)
                std::abort();

        // Keep the grids small enough for the fuzzer's pace.
        if (grid.getNumNotes() > 256)
            grid.removeAllNotes (false);
    }

    return 0;
}
