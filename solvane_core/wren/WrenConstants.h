#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
// The Wren's identity texts. Inline variables: one definition serves every module, and the
// model's name is built before the texts made from it.
// Its ports carry the model name alone, without the maker's word.
inline const juce::String SOLVANE_WREN_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_WREN_NAME = "WREN";
inline const juce::String SOLVANE_WREN_BOOTLOADER_NAME = "WREN_BOOTLOADER";
inline const juce::String SOLVANE_WREN_MIDI_IN_PORT_PREFIX = SOLVANE_WREN_NAME;
inline const juce::String SOLVANE_WREN_MIDI_OUT_PORT_PREFIX = SOLVANE_WREN_NAME;
inline const juce::String SOLVANE_WREN_FILE_EXTENTION = ".hex";
inline const juce::String SOLVANE_WREN_FWFILES_EXTENTION = ".syx";
inline const juce::String SOLVANE_WREN_BOOTLOADER_MODE_PID = "pid_1292";
inline const juce::String SOLVANE_WREN_PID = "pid_1293";
} // namespace Solvane
