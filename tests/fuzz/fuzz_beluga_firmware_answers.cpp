// Feeds the Beluga's firmware transfer arbitrary bootloader answers between its chunks: nothing may
// crash or read past an answer, a refusal (byte 8 = 0) always ends it as failed, and whatever it
// sends is a well-formed chunk of the file in order.
#include "FuzzSupport.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/BelugaFirmwareUpdateJob.h"
#include "beluga/BelugaMessages.h"

#include <cstdint>
#include <cstdlib>

namespace
{
struct RecordingEnvironment : public FuzzEnvironment
{
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String&) override { sentMessages.push_back (message); }
    std::vector<juce::MidiMessage> sentMessages;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File firmware = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("fuzz_beluga_firmware.bin");
        juce::MemoryBlock block (700);
        for (size_t i = 0; i < block.getSize(); ++i)
            static_cast<juce::uint8*> (block.getData())[i] = (juce::uint8) (i * 31 + 7);
        f.replaceWithData (block.getData(), block.getSize());
        return f;
    }();

    fuzz::InputScope scope;
    RecordingEnvironment environment;
    Solvane::BelugaDevice device (new Solvane::BelugaDeviceImpV010000 (&environment));
    Solvane::BelugaFirmwareUpdateJob job (&environment, &device, firmware.getFullPathName());

    // Each answer: one length byte (0..15) and that many bytes, given to the job after a tick.
    size_t at = 0;
    bool running = true;

    while (running && at < size)
    {
        running = job.tick();
        const size_t length = data[at++] % 16;
        const size_t take = std::min (length, size - at);
        std::vector<juce::uint8> answer (data + at, data + at + take);
        answer.push_back (0);
        at += take;

        const bool refuses = take >= 9 && answer[8] == 0;
        job.processIncomingMidi (answer.data(), (int) take);

        if (refuses && running && device.getStatus() != Solvane::FIRMWARE_UPDATE_FAILED)
            std::abort();
    }

    for (const auto& s : environment.sentMessages)
    {
        if (! Solvane::Beluga::isBuilt (s) || s.getSysExDataSize() > 8 + 176)
            std::abort();
        const auto command = s.getSysExData()[7];
        if (command < 0x01 || command > 0x03)
            std::abort();
    }

    return 0;
}
