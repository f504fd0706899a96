/*
 * Adds a generated builder for each listed setting, the bootloader request and the step ratchet to
 * the first protocol's messages.
 */
#include "LarkDeviceMidiHandlerV010100.h"

namespace Solvane
{
// Each entry of the included list expands to one method, whose name the class must also declare.
#define SOLVANE_LARK_SETTING(name, command) \
    juce::MidiMessage LarkDeviceMidiHandlerV010100::name (unsigned char value, bool request) \
    { \
        return CreateMessage (command, value, request); \
    }
#include "LarkSettingBuilders.inc"
#undef SOLVANE_LARK_SETTING

// Both ignore their arguments and return a default-made message that carries no command.
juce::MidiMessage LarkDeviceMidiHandlerV010100::Status_Status_SynchMode (unsigned char, bool) { return {}; }
juce::MidiMessage LarkDeviceMidiHandlerV010100::Status_Status_BPM (unsigned char, bool) { return {}; }

juce::MidiMessage LarkDeviceMidiHandlerV010100::RequestBootLoaderMode()
{
    return CreateMessage (SequencerMessages::enterBootloader, 0, true);
}

juce::MidiMessage LarkDeviceMidiHandlerV010100::SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet,
                                                                bool request)
{
    return messages().SeqStepRatchet (sequence, step, ratchet, request);
}
} // namespace Solvane
