#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
// The Lark's identity texts. Inline variables: one definition serves every module, and the
// maker's and model's names are built before the texts made from them.
inline const juce::String SOLVANE_LARK_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_LARK_NAME = "Lark";
inline const juce::String SOLVANE_LARK_MIDI_IN_PORT_PREFIX = SOLVANE_LARK_PRODUCTOR + " " + SOLVANE_LARK_NAME;
inline const juce::String SOLVANE_LARK_MIDI_OUT_PORT_PREFIX = SOLVANE_LARK_PRODUCTOR + " " + SOLVANE_LARK_NAME;
inline const juce::String SOLVANE_LARK_FILE_EXTENTION = "." + SOLVANE_LARK_NAME; // keeps the capital letter

/** The Lark: its identity and device. */
const ModelDescriptor& larkDescriptor();
} // namespace Solvane
