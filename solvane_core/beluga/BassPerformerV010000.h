#pragma once

#include "BelugaDataAdapter.h"

namespace Solvane
{
/** The "Bass Performer" preset: a scale keyboard, faders and buttons for playing bass lines. */
class BassPerformerV010000 : public BelugaDataAdapter
{
public:
    void restoreData() override;
    int getDefaultChannel() override { return 1; }
};
} // namespace Solvane
