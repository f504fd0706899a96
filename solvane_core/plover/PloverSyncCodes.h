#pragma once

#include <vector>

namespace Solvane
{
// The codes the Plover's sync job requests or writes, in the order it walks them:
// settings, controller page, Trackloom page and Trackloom tracks.
extern const std::vector<int> settingsSyncCodeV010000;
extern const std::vector<int> controllerSyncCodeV010000;
extern const std::vector<int> trackloomSyncCodeV010000;
extern const std::vector<int> trackSyncCodeV010000;     // command << 8 | track
} // namespace Solvane
