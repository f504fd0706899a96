#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Factory Mode 1" preset: notes 48 up from the top left pad, one colour per quadrant. */
class FactoryMode1V010000 : public BelugaDataAdapter
{
public:
    void restoreData() override;
    int getDefaultChannel() override { return 10; }
};
} // namespace Solvane
