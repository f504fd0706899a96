#pragma once

#include "DeviceControl.h"
#include "PreviewControl.h"

#include <vector>

namespace Solvane::Beluga
{
class Chain;
class Device;

/* The live wiring between operators and their cards, shared by the page and the chain editors.
   The hooks left in engine objects refer to cards weakly: a card deleted by a rebuild is skipped. */

/** Muted state, activity hook, editor (from `makeDeviceEditor`) and collapse state of one card. The
    card's `onCollapse` and `onSizeChanged` are left to the owner. */
void attachCard (DeviceControl& card, Device& op);

/** The k-th Preview operator of the chain draws into the k-th preview card. */
void wirePreviewCards (Chain& chain, const std::vector<PreviewControl*>& previews);
} // namespace Solvane::Beluga
