#include "ModelIdentity.h"
#include "ModelConstants.h"

#include <array>

namespace Solvane
{
namespace
{
    using R = ImplementationRenewal;

    ModelIdentity row (const juce::String& name, const juce::String& family, const juce::String& inPrefix,
                       const juce::String& outPrefix, const juce::String& pid, const juce::String& extension,
                       R renewal, int responseWaitMs = 5000, int firstResponseWaitMs = 5000,
                       const juce::StringArray& firmwareExtensions = { ".bin" })
    {
        return { name, family, inPrefix, outPrefix, pid, pid, extension, firmwareExtensions,
                 responseWaitMs, firstResponseWaitMs, renewal };
    }

    // Built on first use, so no other module's start-up code can see it half made.
    const std::array<ModelIdentity, numRegisteredModels>& identities()
    {
        static const std::array<ModelIdentity, numRegisteredModels> table {
            row (SOLVANE_LARK_NAME, SOLVANE_LARK_NAME, SOLVANE_LARK_MIDI_IN_PORT_PREFIX, SOLVANE_LARK_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_LARK_FILE_EXTENTION, R::whenVersionDiffers),
            row (SOLVANE_DUNLIN_NAME, SOLVANE_DUNLIN_NAME, SOLVANE_DUNLIN_MIDI_IN_PORT_PREFIX, SOLVANE_DUNLIN_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_DUNLIN_FILE_EXTENTION, R::whenVersionDiffers),
            row (SOLVANE_PETREL_NAME, SOLVANE_PETREL_NAME, SOLVANE_PETREL_MIDI_IN_PORT_PREFIX, SOLVANE_PETREL_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_PETREL_FILE_EXTENTION, R::whenVersionDiffers),
            row (SOLVANE_GANNET_NAME, SOLVANE_GANNET_NAME, SOLVANE_GANNET_MIDI_IN_PORT_PREFIX, SOLVANE_GANNET_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_GANNET_FILE_EXTENTION, R::whenVersionDiffers),
            row (SOLVANE_FINCH_NAME, SOLVANE_FINCH_NAME, SOLVANE_FINCH_MIDI_IN_PORT_PREFIX, SOLVANE_FINCH_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_FINCH_FILE_EXTENTION, R::whenVersionDiffers),
            row ("MARTEN", "MARTEN", "MARTEN", "MARTEN", "pid_128f", ".marten", R::never),
            row ("MARTEN", {}, "MARTEN", "MARTEN", "pid_128e", ".marten", R::never, 30000, 30000),
            row ("ERMINE", "ERMINE", "Harlun ERMINE", "Harlun ERMINE", "pid_1291", ".ermine", R::never),
            row ("ERMINE_BOOTLOADER", {}, "Harlun ERMINE", "Harlun ERMINE", "pid_1290", ".ermine", R::never, 30000, 90000),
            row ("Harlun Plover", "Plover", "Harlun Plover", "Harlun Plover", "pid_12cf", ".plover", R::whenVersionDiffers),
            row ("Harlun Plover", {}, "Harlun Plover", "Harlun Plover", "pid_12ce", ".plover", R::never),
            row ("SISKIN", "SISKIN", "SISKIN", "SISKIN", "pid_129A", ".siskin", R::always),
            row ("SISKIN", {}, "SISKIN", "SISKIN", "pid_1299", ".siskin", R::never),
            row ("HERON", "HERON", "VESTRA HERON", "VESTRA HERON", "pid_12DB", ".heron", R::always),
            row ("HERON", {}, "VESTRA HERON", "VESTRA HERON", "pid_12DA", ".heron", R::never, 5000, 5000, { ".syx" }),
            row ("BELUGA", "BELUGA", "BELUGA", "BELUGA", "pid_12E0", ".beluga", R::always),
            row ("BELUGABoot", "BELUGA", "BELUGABoot", "BELUGABoot", "pid_12E1", ".beluga", R::never, 15000, 5000),
        };
        return table;
    }
} // namespace

const ModelIdentity& getModelIdentity (ModelId model)
{
    return identities()[(size_t) model];
}
} // namespace Solvane
