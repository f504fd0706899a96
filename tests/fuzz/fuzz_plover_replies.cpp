// Feeds the Plover's reply handling arbitrary messages in every device status, with a preset export
// and a sync waiting for answers: nothing may crash or read past a message, and every value the
// replies leave is one its setting can take. The replies reach the three pages, through the state
// they follow.
#include "PloverFuzzSupport.h"
#include "plover/PloverSyncJob.h"
#include "plover/PloverTransferJob.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace
{
void feed (FuzzPloverWithPages& plover, const uint8_t* data, size_t size)
{
    if (size < 2)
        return;

    // An export left by an earlier input is not there for this one.
    const auto exportFile = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("fuzz_plover_" + juce::String ((int) getpid()) + ".syx");
    exportFile.deleteFile();

    // Byte 0: the device status; byte 1: bit 0 the Plover header first, bits 1-3 the transfer job;
    // the rest: the bodies, cut into several messages at every 0xF7.
    auto status = (Solvane::DeviceStatus) (data[0] % 18);
    // A factory-reset answer starts a sync, whose progress window needs a display: while a sync runs it does not.
    if (std::find (data + 2, data + size, (uint8_t) 0x7A) != data + size)
        status = Solvane::DEVICE_SYNCING;
    const bool withHeader = (data[1] & 1) != 0;
    const auto job = (Solvane::ImportExportStatus) ((data[1] >> 1) % 8);

    auto& device = plover.device;
    device.setStatus (Solvane::DEVICE_SYNCING);

    Solvane::PloverTransferJob transfer (&plover.environment, &device, job, exportFile,
                                         { juce::MidiMessage::createSysExMessage (std::array<juce::uint8, 8> { 0, 0x6A, 0x3C, 0x7F, 0x64, 4, 0x0B, 0 }.data(), 8) });
    transfer.tick(); // sends its first message and waits for an answer

    Solvane::PloverSyncJob sync (&plover.environment, &device, plover.imp().getState(), (data[1] & 0x10) != 0);
    sync.tick(); // asks for the bootloader status
    device.setStatus (status);

    const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
    size_t start = 2;
    for (size_t i = 2; i <= size; ++i)
    {
        if (i < size && data[i] != 0xF7)
            continue;

        std::vector<juce::uint8> body;
        if (withHeader)
            body = header;
        body.insert (body.end(), data + start, data + i);
        body.push_back (0); // a pointer for an empty body; not part of the message
        const auto message = juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1);
        device.addIncomingMidiMessage (message);
        transfer.answerArrived (message.getSysExData(), message.getSysExDataSize());
        start = i + 1;
    }

    device.flushIncomingMidi();
    transfer.tick();
    transfer.cancelled();
    sync.tick();

    if (! ploverValuesValid (plover.imp().getState()))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzPloverWithPages> (data, size, feed);
}
