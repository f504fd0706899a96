#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
// The Petrel's identity texts. Inline variables: one definition serves every module, and the
// maker's and model's names are built before the texts made from them.
inline const juce::String SOLVANE_PETREL_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_PETREL_NAME = "Petrel";
inline const juce::String SOLVANE_PETREL_MIDI_IN_PORT_PREFIX = SOLVANE_PETREL_PRODUCTOR + " " + SOLVANE_PETREL_NAME;
inline const juce::String SOLVANE_PETREL_MIDI_OUT_PORT_PREFIX = SOLVANE_PETREL_PRODUCTOR + " " + SOLVANE_PETREL_NAME;
inline const juce::String SOLVANE_PETREL_FILE_EXTENTION = ".petrel";

/** The Petrel: its identity and device. */
const ModelDescriptor& petrelDescriptor();
} // namespace Solvane
