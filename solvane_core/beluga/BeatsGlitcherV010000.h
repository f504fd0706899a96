#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Beats Glitcher" preset: two faders, rows of stepped buttons and a drum grid. */
class BeatsGlitcherV010000 : public BelugaDataAdapter
{
public:
    void restoreData() override;
    int getDefaultChannel() override { return 1; }
};
} // namespace Solvane
