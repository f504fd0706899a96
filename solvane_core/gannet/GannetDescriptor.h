#pragma once

#include "common/ModelDescriptor.h"

namespace Solvane
{
// The Gannet's identity texts. Inline variables: one definition serves every module, and the
// maker's and model's names are built before the texts made from them.
inline const juce::String SOLVANE_GANNET_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_GANNET_NAME = "Gannet";
inline const juce::String SOLVANE_GANNET_MIDI_IN_PORT_PREFIX = SOLVANE_GANNET_PRODUCTOR + " " + SOLVANE_GANNET_NAME;
inline const juce::String SOLVANE_GANNET_MIDI_OUT_PORT_PREFIX = SOLVANE_GANNET_PRODUCTOR + " " + SOLVANE_GANNET_NAME;
inline const juce::String SOLVANE_GANNET_FILE_EXTENTION = ".gannet";

/** The Gannet: its identity and device. */
const ModelDescriptor& gannetDescriptor();
} // namespace Solvane
