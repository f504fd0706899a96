// Feeds the Dunlin's reply handler arbitrary messages in every device status: nothing may crash,
// and every value the page then reports must still be a MIDI value.
// It drives the input through the pages, made once and reset before every input.
#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return fuzz::runReused<FuzzDunlin> (data, size, [] (FuzzDunlin& dunlin, const uint8_t* bytes, size_t length)
    {
        if (length < 2)
            return;

        // Byte 0: the device status; byte 1: whether the Dunlin's header goes first; the rest: the body,
        // cut into several messages at every 0xF7.
        dunlin.device.setStatus ((Solvane::DeviceStatus) (bytes[0] % 18));
        const bool withHeader = (bytes[1] & 1) != 0;

        size_t start = 2;
        for (size_t i = 2; i <= length; ++i)
        {
            if (i < length && bytes[i] != 0xF7)
                continue;

            std::vector<juce::uint8> body;
            if (withHeader)
                body.assign ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48 });
            body.insert (body.end(), bytes + start, bytes + i);
            body.push_back (0); // a pointer for an empty body; not part of the message
            dunlin.device.addIncomingMidiMessage (juce::MidiMessage::createSysExMessage (body.data(), (int) body.size() - 1));
            start = i + 1;
        }

        dunlin.device.flushIncomingMidi();
        dunlin.settle();

        auto& page = dunlin.imp().getSettingsPage();
        for (int command = 0; command < 0x80; ++command)
            if (page.getGuiElemMidiValue ((Solvane::DunlinDeviceSettingsV010000::MidiCmd) command) > 127)
                std::abort();
    });
}
