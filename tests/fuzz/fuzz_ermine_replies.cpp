// Feeds the Ermine's two reply handlers (its application and its bootloader) arbitrary messages in
// every device status: nothing may crash, the knob and preset tables must hold MIDI bytes only, and no grid may
// hold more notes than the controller can.
#include "FuzzSupport.h"
#include "ermine/ErmineBootloaderDevice.h"
#include "ermine/ErmineBootloaderDeviceImpV010800.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"

#include <cstdint>
#include <cstdlib>

namespace
{
struct FuzzErmine
{
    FuzzErmine()
    {
        juce::Logger::setCurrentLogger (&logger);
        device.getPage (0);
        device.getPage (1);
        device.setDefaultValues();
    }

    Solvane::ErmineDeviceImpV010800& imp() { return dynamic_cast<Solvane::ErmineDeviceImpV010800&> (*device.getImplementation()); }

    juce::ScopedJuceInitialiser_GUI juce;
    NullLogger logger;
    FuzzEnvironment environment;
    Solvane::ErmineDevice device { new Solvane::ErmineDeviceImpV010800 (&environment) };
    Solvane::ErmineBootloaderDevice bootloader { new Solvane::ErmineBootloaderDeviceImpV010800 (&environment) };
    int inputs = 0;
};

const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F };
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static FuzzErmine ermine;

    if (size < 2)
        return 0;

    // Byte 0: the status (a sync or update would start threads; those statuses stay out); byte 1: which
    // handler, and whether the Ermine's header goes first; the rest: bodies, cut at every 0xF7.
    auto status = (Solvane::DeviceStatus) (data[0] % 18);
    if (status == Solvane::DEVICE_SYNCING)
        status = Solvane::DEVICE_READY;

    Solvane::Device& target = (data[1] & 2) != 0 ? (Solvane::Device&) ermine.bootloader : (Solvane::Device&) ermine.device;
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

    if (++ermine.inputs % 64 == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    for (auto b : ermine.imp().getSettingsPage().knobValues)
        if (b > 127)
            std::abort();

    for (auto b : ermine.imp().getSettingsPage().channelPresets)
        if (b > 127)
            std::abort();

    auto& sequencer = ermine.imp().getSequencerPage();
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
