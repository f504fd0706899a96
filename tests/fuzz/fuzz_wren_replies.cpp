// Feeds the Wren's reply handler arbitrary messages in every device status: nothing may crash,
// nothing it sends may carry a byte that is no data byte, and every value the page then reports
// must still be a MIDI value (the output channel with nothing selected aside). The replies reach both
// pages, made once and reset before every input.
#include "FuzzSupport.h"
#include "wren/WrenDevice.h"
#include "wren/WrenDeviceImpV010000.h"
#include "wren/WrenSyncCodes.h"

#include <cstdint>
#include <cstdlib>

namespace
{
/** A hub that checks every message sent. */
class CheckingEnvironment : public FuzzEnvironment
{
public:
    void sendToMidiOutputs (const juce::MidiMessage& message, const juce::String&) override
    {
        if (message.isSysEx())
            for (int i = 0; i < message.getSysExDataSize(); ++i)
                if (message.getSysExData()[i] > 0x7F)
                    std::abort();
    }
};

/** A Wren whose syncs are only counted: a reset's reply asks for one, and a sync's thread brings
    a progress window the fuzzer's display cannot show. */
struct CountingWren : public Solvane::WrenDevice
{
    using WrenDevice::WrenDevice;
    void sync() override { ++syncs; }
    int syncs = 0;
};

struct FuzzWren
{
    FuzzWren()
    {
        device.getPage (0);
        device.getPage (1);
        reset();
    }

    ~FuzzWren() { fuzz::deliverPending(); }

    /** As a device just connected: its flags and both pages at their defaults, no sync asked for. */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues(); // the settings page's defaults too
        device.syncs = 0;
        environment.reports = 0;
        fuzz::settleWidgets (device, widgets);
    }

    juce::String describe()
    {
        return fuzz::describe (device) + juce::String (device.syncs) + " syncs " + juce::String (environment.reports) + " reports\n";
    }

    Solvane::WrenDeviceImpV010000& imp() { return dynamic_cast<Solvane::WrenDeviceImpV010000&> (*device.getImplementation()); }

    fuzz::InputScope scope;
    CheckingEnvironment environment;
    CountingWren device { new Solvane::WrenDeviceImpV010000 (&environment) };
    std::vector<fuzz::WidgetValues> widgets;
};

void feed (FuzzWren& wren, const uint8_t* data, size_t size)
{
    if (size < 2)
        return;

    // Byte 0: the device status; byte 1: whether the Wren's header goes first; the rest: the body,
    // cut into several messages at every 0xF7.
    wren.device.setStatus ((Solvane::DeviceStatus) (data[0] % 18));
    const bool withHeader = (data[1] & 1) != 0;

    size_t start = 2;
    for (size_t i = 2; i <= size; ++i)
    {
        if (i < size && data[i] != 0xF7)
            continue;

        std::vector<juce::uint8> body;
        if (withHeader)
            body.assign ({ 0x00, 0x6A, 0x3C, 0x7F, 0x40 });
        body.insert (body.end(), data + start, data + i);
        body.push_back (0); // a pointer for an empty body; not part of the message
        wren.device.addIncomingMidiMessage (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1));
        start = i + 1;
    }

    wren.device.flushIncomingMidi();
    fuzz::deliverPending();

    auto& page = wren.imp().getSettingsPage();
    for (int command = 0x07; command < 0x80; ++command)
        if (command != 0x16 && page.getGuiElemMidiValue (command) > 127)
            std::abort();

    for (int entry : Solvane::WrenGuiV010000_codes)
    {
        const auto value = page.getValueToWrite (entry);
        if (! value.isVoid() && ((int) value < 0 || (int) value > 127))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzWren> (data, size, feed);
}
