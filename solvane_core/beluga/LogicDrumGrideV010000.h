#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Logic Drum Grid" preset: 64 drum notes rising up each column and from the right column to the left. */
class LogicDrumGrideV010000 : public BelugaDataAdapter
{
public:
    LogicDrumGrideV010000();
    void restoreData() override;
    int getDefaultChannel() override { return 1; }
};
} // namespace Solvane
