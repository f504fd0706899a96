#pragma once

#include "LarkDeviceMidiHandlerV010000.h"

namespace Solvane
{
/**
    The Lark's message builders of protocol 1.1.0: the first protocol's builders, which it
    keeps, and one builder per setting, each the request form (command only) or the set
    form (command and value) of its command.
*/
class LarkDeviceMidiHandlerV010100 : public LarkDeviceMidiHandlerV010000
{
public:
#define SOLVANE_LARK_SETTING(name, command) static juce::MidiMessage name (unsigned char value, bool request);
#include "LarkSettingBuilders.inc"
#undef SOLVANE_LARK_SETTING

    /** The controller reports these itself (status report); the editor never sets them. Empty SysEx. */
    static juce::MidiMessage Status_Status_SynchMode (unsigned char value, bool request);
    static juce::MidiMessage Status_Status_BPM (unsigned char value, bool request);

    static juce::MidiMessage RequestBootLoaderMode();
    static juce::MidiMessage SeqStepRatchet (unsigned char sequence, unsigned char step, unsigned char ratchet, bool request);
};
} // namespace Solvane
