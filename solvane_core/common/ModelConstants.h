#pragma once

#include <juce_core/juce_core.h>

namespace Solvane
{
// Identity texts of the models that describe themselves through named constants.
// Inline variables: one definition serves every module, and within this header the
// maker's and model's names are built before the texts made from them.

inline const juce::String SOLVANE_DUNLIN_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_DUNLIN_NAME = "Dunlin";
inline const juce::String SOLVANE_DUNLIN_MIDI_IN_PORT_PREFIX = SOLVANE_DUNLIN_PRODUCTOR + " " + SOLVANE_DUNLIN_NAME;
inline const juce::String SOLVANE_DUNLIN_MIDI_OUT_PORT_PREFIX = SOLVANE_DUNLIN_PRODUCTOR + " " + SOLVANE_DUNLIN_NAME;
inline const juce::String SOLVANE_DUNLIN_FILE_EXTENTION = ".dunlin";

inline const juce::String SOLVANE_LARK_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_LARK_NAME = "Lark";
inline const juce::String SOLVANE_LARK_MIDI_IN_PORT_PREFIX = SOLVANE_LARK_PRODUCTOR + " " + SOLVANE_LARK_NAME;
inline const juce::String SOLVANE_LARK_MIDI_OUT_PORT_PREFIX = SOLVANE_LARK_PRODUCTOR + " " + SOLVANE_LARK_NAME;
inline const juce::String SOLVANE_LARK_FILE_EXTENTION = "." + SOLVANE_LARK_NAME; // keeps the capital letter

inline const juce::String SOLVANE_PETREL_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_PETREL_NAME = "Petrel";
inline const juce::String SOLVANE_PETREL_MIDI_IN_PORT_PREFIX = SOLVANE_PETREL_PRODUCTOR + " " + SOLVANE_PETREL_NAME;
inline const juce::String SOLVANE_PETREL_MIDI_OUT_PORT_PREFIX = SOLVANE_PETREL_PRODUCTOR + " " + SOLVANE_PETREL_NAME;
inline const juce::String SOLVANE_PETREL_FILE_EXTENTION = ".petrel";

inline const juce::String SOLVANE_GANNET_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_GANNET_NAME = "Gannet";
inline const juce::String SOLVANE_GANNET_MIDI_IN_PORT_PREFIX = SOLVANE_GANNET_PRODUCTOR + " " + SOLVANE_GANNET_NAME;
inline const juce::String SOLVANE_GANNET_MIDI_OUT_PORT_PREFIX = SOLVANE_GANNET_PRODUCTOR + " " + SOLVANE_GANNET_NAME;
inline const juce::String SOLVANE_GANNET_FILE_EXTENTION = ".gannet";

inline const juce::String SOLVANE_FINCH_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_FINCH_NAME = "Finch";
inline const juce::String SOLVANE_FINCH_MIDI_IN_PORT_PREFIX = SOLVANE_FINCH_PRODUCTOR + " " + SOLVANE_FINCH_NAME;
inline const juce::String SOLVANE_FINCH_MIDI_OUT_PORT_PREFIX = SOLVANE_FINCH_PRODUCTOR + " " + SOLVANE_FINCH_NAME;
inline const juce::String SOLVANE_FINCH_FILE_EXTENTION = ".finch";

// The Wren's ports carry the model name alone, without the maker's word.
inline const juce::String SOLVANE_WREN_PRODUCTOR = "Harlun";
inline const juce::String SOLVANE_WREN_NAME = "WREN";
inline const juce::String SOLVANE_WREN_BOOTLOADER_NAME = "WREN_BOOTLOADER";
inline const juce::String SOLVANE_WREN_MIDI_IN_PORT_PREFIX = SOLVANE_WREN_NAME;
inline const juce::String SOLVANE_WREN_MIDI_OUT_PORT_PREFIX = SOLVANE_WREN_NAME;
inline const juce::String SOLVANE_WREN_FILE_EXTENTION = ".hex";
inline const juce::String SOLVANE_WREN_FWFILES_EXTENTION = ".syx";
inline const juce::String SOLVANE_WREN_BOOTLOADER_MODE_PID = "pid_1292";
inline const juce::String SOLVANE_WREN_PID = "pid_1293";

// Where a model's implementation leaves the firmware file for the model's
// bootloader-mode device, which empties it when it starts the upload.
namespace MARTEN::Firmware
{
    inline juce::String FileLocation;
}

namespace Ermine::Firmware
{
    inline juce::String FileLocation;
}

namespace Plover::Firmware
{
    inline juce::String FileLocation;
}

namespace Siskin::Firmware
{
    inline juce::String FileLocation;
}

namespace Heron::Firmware
{
    inline juce::String FileLocation;
}

namespace Beluga::Firmware
{
    inline juce::String FileLocation;
}
} // namespace Solvane
