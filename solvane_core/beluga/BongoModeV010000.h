#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Bongo Mode" preset: two quadrants of drum notes, each pair of columns one note and colour. */
class BongoModeV010000 : public BelugaDataAdapter
{
public:
    void restoreData() override;
    int getDefaultChannel() override { return 1; }
};
} // namespace Solvane
