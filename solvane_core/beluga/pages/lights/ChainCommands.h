#pragma once

#include <juce_core/juce_core.h>

namespace Solvane::Beluga
{
class Chain;
class Group;

/** The chain clipboard: a snapshot of one chain's operators (an array), void until the first Copy or Cut. */
juce::var& chainClipboard();

/** A chain-list command on the group's chain at `index`; true when the list of chains or a chain's
    mute state changed (the caller then rebuilds its view). Stale indices do nothing. */
bool chainMenuAction (Group* group, int index, const juce::String& item);

/** Asks for a ".belugacha" file and writes the chain's operators to it. */
void exportChainToFile (const Chain* chain);

/** Asks for a ".belugacha" file and returns its JSON value; void when cancelled or unreadable. */
juce::var importChainVarFromFile();

/** A chain's operators from a clipboard or file value: null with the reason in `error` when the value
    is not an array or any operator in it is refused. */
std::unique_ptr<Chain> chainFromValue (const juce::var& value, juce::String& error);
} // namespace Solvane::Beluga
