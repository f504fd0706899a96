#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
// The Dunlin's identity texts. Inline variables: one definition serves every module, and the
// maker's and model's names are built before the texts made from them.
inline const juce::String SOLVANE_DUNLIN_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_DUNLIN_NAME = "Dunlin";
inline const juce::String SOLVANE_DUNLIN_MIDI_IN_PORT_PREFIX = SOLVANE_DUNLIN_PRODUCTOR + " " + SOLVANE_DUNLIN_NAME;
inline const juce::String SOLVANE_DUNLIN_MIDI_OUT_PORT_PREFIX = SOLVANE_DUNLIN_PRODUCTOR + " " + SOLVANE_DUNLIN_NAME;
inline const juce::String SOLVANE_DUNLIN_FILE_EXTENTION = ".dunlin";

/** The Dunlin: its identity and device. */
const ModelDescriptor& dunlinDescriptor();
} // namespace Solvane
