#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Factory Mode 3" preset: notes 36 up in two halves of four columns, each from the bottom row up. */
class FactoryMode3V010000 : public BelugaDataAdapter
{
public:
    void restoreData() override;
    int getDefaultChannel() override { return 1; }
};
} // namespace Solvane
