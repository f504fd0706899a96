/*
 * Gives the Siskin code plain functions for building and reading messages, by forwarding to the
 * parameter engine and the 7-in-8 packer with the Siskin's tables and command numbers filled in.
 * No state is kept here; values live in the ParameterState the caller passes.
 */
#include "SiskinMessages.h"

namespace Solvane::Siskin
{
juce::MidiMessage makeParamCommand (Parameter p, const ParameterState* state, bool request)
{
    return Engine::makeParamCommand (p, state, request);
}

bool resolveCommand (std::uint8_t command, const std::uint8_t* data, int length, ParameterState& state,
                     std::vector<Parameter>* taken)
{
    return Engine::resolveCommand (command, data, length, state, taken);
}

juce::MidiMessage createMessage (std::uint8_t command, std::uint8_t value, bool request)
{
    return Engine::createMessage (command, value, request);
}

juce::MidiMessage createMessage (std::uint8_t command, const std::uint8_t* data, std::uint16_t length)
{
    return Engine::createMessage (command, data, length);
}

juce::MidiMessage createSysExMessage (std::uint8_t command, const std::uint8_t* data, std::uint16_t length)
{
    return Engine::createSysExMessage (command, data, length);
}

std::uint16_t data_to_sysex (const std::uint8_t* in, std::uint8_t* out, std::uint16_t length)
{
    return (std::uint16_t) SevenInEight::pack (in, length, out, SevenInEight::packedSize (length));
}

// Unpacking yields fewer bytes than it reads, so the count fits the 8-bit result for any 8-bit
// length.
std::uint8_t sysex_to_data (const std::uint8_t* in, std::uint8_t* out, std::uint8_t length)
{
    return (std::uint8_t) SevenInEight::unpack (in, length, out, SevenInEight::unpackedSize (length));
}

// The literal 0 could also convert to a null pointer; the bool as third argument is what selects
// the overload taking a single value.
juce::MidiMessage ProductRequest()
{
    return createMessage (productCommand, 0, true);
}

juce::MidiMessage RequestBootLoaderMode()
{
    return createMessage (enterBootloaderCommand, 0, true);
}

juce::MidiMessage BootLoaderStatus (bool request)
{
    return createMessage (bootloaderStatusCommand, 0, request);
}

// The mask makes the narrowing to 16 bits explicit: a length of 0x10080 counts as 0x80, or 128
// bytes.
juce::MidiMessage FirmwareUpdateStart (const std::uint8_t* data, int length)
{
    return createSysExMessage (firmwareStartCommand, data, (std::uint16_t) (length & 0xffff));
}

juce::MidiMessage FirmwareUpdateContinue (const std::uint8_t* data, int length)
{
    return createSysExMessage (firmwareContinueCommand, data, (std::uint16_t) (length & 0xffff));
}

juce::MidiMessage FirmwareUpdateEnd (const std::uint8_t* data, int length)
{
    return createSysExMessage (firmwareEndCommand, data, (std::uint16_t) (length & 0xffff));
}
} // namespace Solvane::Siskin
