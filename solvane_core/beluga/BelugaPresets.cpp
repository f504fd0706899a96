/*
 * Maps an index of the preset selector to a finished layout: one function gives the names, the
 * other builds the matching adapter and fills in its pads. Names and switch cases are tied
 * together by position only, so an entry added or moved in one needs the same change in the other.
 */
#include "BelugaPresets.h"
#include "CustomModeV010000.h"
#include "FactoryMode1V010000.h"
#include "FactoryMode2V010000.h"
#include "FactoryMode3V010000.h"
#include "BongoModeV010000.h"
#include "BassPerformerV010000.h"
#include "BeatsGlitcherV010000.h"
#include "LogicKeysV010000.h"
#include "LogicDrumGrideV010000.h"

namespace Solvane::Beluga
{
const juce::StringArray& presetNames()
{
    static const juce::StringArray names { "Custom Mode", "Factory Mode 1", "Factory Mode 2", "Factory Mode 3", "Bongo Mode", "Bass Performer", "Beats Glitcher", "Logic Keys", "Logic Drum Grid" };
    return names;
}

std::unique_ptr<BelugaDataAdapter> createPreset (int index)
{
    std::unique_ptr<BelugaDataAdapter> preset;

    switch (index)
    {
        case 1: preset = std::make_unique<FactoryMode1V010000>(); break;
        case 2: preset = std::make_unique<FactoryMode2V010000>(); break;
        case 3: preset = std::make_unique<FactoryMode3V010000>(); break;
        case 4: preset = std::make_unique<BongoModeV010000>(); break;
        case 5: preset = std::make_unique<BassPerformerV010000>(); break;
        case 6: preset = std::make_unique<BeatsGlitcherV010000>(); break;
        case 7: preset = std::make_unique<LogicKeysV010000>(); break;
        case 8: preset = std::make_unique<LogicDrumGrideV010000>(); break;
        // Index 0 lands here along with negative and too large ones, so the result is never null.
        default: preset = std::make_unique<CustomModeV010000>(); break;
    }

    // LogicDrumGrideV010000 has already filled itself in its constructor; this second pass writes
    // the same values.
    preset->restoreData();
    return preset;
}
} // namespace Solvane::Beluga
