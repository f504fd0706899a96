#pragma once

#include "BelugaDataAdapter.h"

#include <memory>

namespace Solvane::Beluga
{
/** The built-in presets in the order of the page's preset selector. */
const juce::StringArray& presetNames();

/** The preset of that selector index with its layout filled in; index 0 for any index outside the list. */
std::unique_ptr<BelugaDataAdapter> createPreset (int index);
} // namespace Solvane::Beluga
