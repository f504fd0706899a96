#pragma once

#include "ChainContent.h"

#include <functional>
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

/** The row's cards made anew, one per operator of the chain (none for a null chain), titled with
    the operators' display names; true when there is any. */
bool fillChainRow (ChainContent& content, const Chain* chain);

/** What the owner of a row does when one of its cards asks: remove operator i, run a title-menu
    command on operator i, lay the row out again (a card collapsed, expanded or changed its size). */
struct ChainCardHandlers
{
    std::function<void (int)> close;
    std::function<void (int, const juce::String&)> menu;
    std::function<void()> relayout;
};

/** `attachCard` for every card of the row with its operator, and the cards' callbacks: a collapse
    is kept in the operator; everything else goes to the handlers. */
void wireChainCards (ChainContent& content, Chain& chain, const ChainCardHandlers& handlers);

/** The k-th Preview operator of the chain draws into the k-th preview card. */
void wirePreviewCards (Chain& chain, const std::vector<PreviewControl*>& previews);
} // namespace Solvane::Beluga
