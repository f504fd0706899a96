#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
// The Finch's identity texts. Inline variables: one definition serves every module, and the
// maker's and model's names are built before the texts made from them.
inline const juce::String SOLVANE_FINCH_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_FINCH_NAME = "Finch";
inline const juce::String SOLVANE_FINCH_MIDI_IN_PORT_PREFIX = SOLVANE_FINCH_PRODUCTOR + " " + SOLVANE_FINCH_NAME;
inline const juce::String SOLVANE_FINCH_MIDI_OUT_PORT_PREFIX = SOLVANE_FINCH_PRODUCTOR + " " + SOLVANE_FINCH_NAME;
inline const juce::String SOLVANE_FINCH_FILE_EXTENTION = ".finch";

/** The Finch: its identity and device. */
const ModelDescriptor& finchDescriptor();
} // namespace Solvane
