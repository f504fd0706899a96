#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Factory Mode 2" preset: a piano keyboard over four pairs of rows, octaves 5 to 8. */
class FactoryMode2V010000 : public BelugaDataAdapter
{
public:
    void restoreData() override;
    int getDefaultChannel() override { return 1; }
};
} // namespace Solvane
