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

        fuzz::feedCutAtF7 (dunlin.device, withHeader ? std::vector<juce::uint8> { 0x00, 0x6A, 0x3C, 0x7F, 0x48 } : std::vector<juce::uint8> {}, bytes, 2, length);
        dunlin.settle();

        auto& page = dunlin.imp().getSettingsPage();
        for (int command = 0; command < 0x80; ++command)
            if (page.getGuiElemMidiValue ((Solvane::DunlinDeviceSettingsV010000::MidiCmd) command) > 127)
                std::abort();
    });
}
