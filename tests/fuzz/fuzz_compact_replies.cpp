// Feeds the Petrel's and the Gannet's reply handlers arbitrary messages in every device status:
// nothing may crash, and every value their pages then report must still be a MIDI value. The replies
// reach the pages, made once and reset before every input.
#include "FuzzSupport.h"
#include "gannet/GannetDevice.h"
#include "gannet/GannetDeviceImpV010000.h"
#include "petrel/PetrelDevice.h"
#include "petrel/PetrelDeviceImpV010000.h"

#include <cstdint>
#include <cstdlib>

namespace
{
/** A compact model's device with its page, on the fuzz environment. */
template <typename DeviceType, typename ImpType>
struct FuzzCompact
{
    explicit FuzzCompact (std::vector<juce::uint8> headerToUse) : header (std::move (headerToUse))
    {
        device.getPage (0);
        reset();
    }

    ImpType& imp() { return dynamic_cast<ImpType&> (*device.getImplementation()); }

    /** As a device just connected: its flags and its page at their defaults. */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues();
        environment.sentBytes = 0;
        environment.reports = 0;
        fuzz::settleWidgets (device, widgets);
    }

    juce::String describe() { return fuzz::describe (device) + juce::String (environment.reports) + " reports\n"; }

    /** Byte 0: the device status; byte 1: whether the model's header goes first; the rest: the body,
        cut into several messages at every 0xF7. */
    void feed (const uint8_t* data, size_t size)
    {
        device.setStatus ((Solvane::DeviceStatus) (data[0] % 18));
        const bool withHeader = (data[1] & 1) != 0;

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
            device.addIncomingMidiMessage (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1));
            start = i + 1;
        }

        device.flushIncomingMidi();

        auto& page = imp().getSettingsPage();
        for (int command = 0; command < 0x80; ++command)
            if (page.getMidiValue (command) > 127)
                std::abort();
    }

    FuzzEnvironment environment;
    std::vector<juce::uint8> header;
    DeviceType device { new ImpType (&environment) };
    std::vector<fuzz::WidgetValues> widgets;
};

struct Models
{
    ~Models() { fuzz::deliverPending(); }

    void reset()
    {
        petrel.reset();
        gannet.reset();
        fuzz::deliverPending();
    }

    juce::String describe() { return petrel.describe() + gannet.describe(); }

    fuzz::InputScope scope;
    FuzzCompact<Solvane::PetrelDevice, Solvane::PetrelDeviceImpV010000> petrel { { 0x00, 0x6A, 0x3C, 0x7F, 0x47 } };
    FuzzCompact<Solvane::GannetDevice, Solvane::GannetDeviceImpV010000> gannet { { 0x00, 0x6A, 0x3C, 0x01, 0x4F } };
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<Models> (data, size, [] (Models& models, const uint8_t* bytes, size_t length)
    {
        if (length < 2)
            return;

        models.petrel.feed (bytes, length);
        models.gannet.feed (bytes, length);
        fuzz::deliverPending();
    });
}
