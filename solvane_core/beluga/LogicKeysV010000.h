#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Logic Keys" preset: four one-octave strips in column pairs, octaves 6 down to 3. */
class LogicKeysV010000 : public BelugaDataAdapter
{
public:
    void restoreData() override;
    int getDefaultChannel() override { return 1; }
};
} // namespace Solvane
