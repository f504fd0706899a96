// Feeds the Beluga's reply routing arbitrary messages while an upload waits and the program page
// listens: nothing may crash or read past a message, and only 10..20 may acknowledge the upload. The
// replies reach the program page, made once and reset before every input.
#include "FuzzSupport.h"
#include "beluga/BelugaCustomJob.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/CustomModeV010000.h"

#include <cstdint>
#include <cstdlib>

namespace
{
/** A Beluga with its program page: made once, reset before every input (the page costs far more to
    make than an input costs to handle). */
struct FuzzBeluga
{
    FuzzBeluga()
    {
        fuzz::useQuietPrompts();
        device.getPage (0);
        reset();
    }

    ~FuzzBeluga() { fuzz::deliverPending(); }

    /** As a device just connected: its flags and its pages at their defaults, nobody listening. */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues();
        device.programReplies = nullptr;
        device.controllerInput = nullptr;
        environment.sentBytes = 0;
        environment.reports = 0;
        fuzz::settleWidgets (device, widgets);
    }

    juce::String describe() { return fuzz::describe (device) + juce::String (environment.reports) + " reports\n"; }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    Solvane::BelugaDevice device { new Solvane::BelugaDeviceImpV010000 (&environment) };
    std::vector<fuzz::WidgetValues> widgets;
};

void feed (FuzzBeluga& beluga, const uint8_t* data, size_t size)
{
    auto& device = beluga.device;
    Solvane::CustomModeV010000 layout;
    layout.restoreData();
    Solvane::BelugaCustomJob job (&beluga.environment, &device, &layout);
    job.tick();

    int programReplies = 0;
    device.programReplies = [&] (const juce::uint8* body, int length)
    {
        if (length < 8 || body[7] < 0x67 || body[7] > 0x73)
            std::abort();
        ++programReplies;
    };
    device.controllerInput = [] (const juce::MidiMessage& m)
    {
        if (m.isSysEx())
            std::abort();
    };

    // Byte 0 picks whether the Beluga header goes first; the rest are bodies cut at every 0xF7.
    if (size >= 1)
    {
        const bool withHeader = (data[0] & 1) != 0;
        const std::vector<juce::uint8> header { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F };
        size_t start = 1;

        for (size_t i = 1; i <= size; ++i)
        {
            if (i < size && data[i] != 0xF7)
                continue;

            std::vector<juce::uint8> body;
            if (withHeader)
                body = header;
            body.insert (body.end(), data + start, data + i);
            body.push_back (0); // a pointer for an empty body; not part of the message
            const bool wasWaiting = job.isWaiting();
            const int length = (int) body.size() - 1;
            auto message = juce::MidiMessage::createSysExMessage (body.data(), length);
            device.getImplementation()->processIncomingMidi (message);

            const bool acknowledges = length >= 8 && body[7] >= 0x10 && body[7] <= 0x20 && body[0] == 0x00 && body[1] == 0x6A
                                      && body[2] == 0x3C && body[3] == 0x00 && body[4] == 0x01 && body[5] == 0x6D;
            if (wasWaiting && ! acknowledges && ! job.isWaiting())
                std::abort();

            if (! job.isWaiting())
                job.tick();

            start = i + 1;
        }

        // A stray note goes to the pads' handler, never to the upload.
        auto note = juce::MidiMessage::noteOn (1, 81, (juce::uint8) 100);
        device.getImplementation()->processIncomingMidi (note);
    }

    // The callbacks hold this input's locals.
    device.programReplies = nullptr;
    device.controllerInput = nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzBeluga> (data, size, feed);
}
