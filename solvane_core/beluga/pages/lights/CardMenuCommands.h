#pragma once

#include <juce_core/juce_core.h>

namespace Solvane::Beluga
{
class Chain;
class ChainContent;

/* The commands of an operator card's title menu, shared by the page and the chain editors inside
   containers: each owner decides when they run and rebuilds its row after those that ask for it. */

/** Whether the command changes the chain's order (an operator added, removed or replaced): the
    row must then be rebuilt, which deletes the card whose menu asked. */
bool cardMenuCommandChangesChain (const juce::String& text);

/** Runs the command on operator `index` of the chain that `content` shows (Copy, Mute, Unmute and
    Export in place; the others through the chain commands). True when the row must be rebuilt: after
    every order-changing command but an Import that yielded no operator, even one that found nothing
    to do at a stale index. */
bool runCardMenuCommand (Chain* chain, ChainContent& content, int index, const juce::String& text);
} // namespace Solvane::Beluga
