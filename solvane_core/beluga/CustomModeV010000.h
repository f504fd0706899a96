#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Custom Mode" preset: the empty layout: every pad without function, grey at rest, green when pressed. */
class CustomModeV010000 : public BelugaDataAdapter
{
public:
    void restoreData() override;
};
} // namespace Solvane
