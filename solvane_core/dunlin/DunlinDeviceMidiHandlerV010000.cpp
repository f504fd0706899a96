/*
 * Assembles Dunlin message bodies from the fixed header, a command and, when writing, a value.
 */
#include "DunlinDeviceMidiHandlerV010000.h"

#include <cstring>

namespace Knobwerk
{
juce::MidiMessage DunlinDeviceMidiHandlerV010000::CreateMessage (unsigned char command, unsigned char value, bool request)
{
    unsigned char body[7];
    std::memcpy (body, base_msg, sizeof (base_msg));
    body[5] = command;
    // SysEx data bytes have seven bits, so 200 would go out as 72.
    body[6] = (unsigned char) (value & 0x7f);
    // A request ends after the command; the value byte is left out.
    return juce::MidiMessage::createSysExMessage (body, request ? 6 : 7);
}

juce::MidiMessage DunlinDeviceMidiHandlerV010000::ProductRequest()
{
    return CreateMessage (productInformationCommand, 0, true);
}
} // namespace Knobwerk
