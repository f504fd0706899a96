/*
 * Carries out the menu commands on a group's list of chains and moves chains through the clipboard
 * and files. Chains travel as serialized values, so Copy, Cut, Export and Duplicate start from
 * serializeChain, and whatever comes in passes chainFromValue before the group is touched. After
 * an insertion or replacement the group is rewired. The clipboard is shared by all callers in the
 * program.
 */
#include "ChainCommands.h"

#include "../../lights/Group.h"
#include "../../lights/LightFiles.h"
#include "LightFileDialogs.h"

namespace Solvane::Beluga
{
juce::var& chainClipboard()
{
    static juce::var clip;
    return clip;
}

std::unique_ptr<Chain> chainFromValue (const juce::var& value, juce::String& error)
{
    if (! value.isArray())
    {
        error = "The file holds no chain of effects.";
        return nullptr;
    }
    // The error text decides the outcome: a chain returned along with an error is dropped.
    auto chain = deserializeChain (value, error);
    if (error.isNotEmpty())
        return nullptr;
    return chain;
}

static bool insertChain (Group& group, int index, std::unique_ptr<Chain> chain)
{
    if (chain == nullptr)
        return false;
    // An index equal to the size appends: duplicating the last of three chains passes 3, which is
    // within 0 to 3.
    index = juce::jlimit (0, (int) group.chains.size(), index);
    group.chains.insert (group.chains.begin() + index, std::move (chain));
    group.rewire();
    return true;
}

bool chainMenuAction (Group* group, int index, const juce::String& item)
{
    if (group == nullptr || index < 0 || index >= (int) group->chains.size())
        return false;
    auto* chain = group->chains[(size_t) index].get();
    juce::String error;

    if (item == "Copy")
    {
        // A false result means the caller's view needs no rebuild, not that the command failed.
        chainClipboard() = serializeChain (chain);
        return false;
    }
    if (item == "Export")
    {
        exportChainToFile (chain);
        return false;
    }
    if (item == "Mute" || item == "Unmute")
    {
        chain->enabled = item == "Unmute";
        return true;
    }
    if (item == "Cut")
    {
        // Serialize first, because the chain pointer must not be used once removeChain has run.
        chainClipboard() = serializeChain (chain);
        group->removeChain (index);
        return true;
    }
    // The round trip through a value gives the group a separate chain that shares no devices with
    // the original.
    if (item == "Duplicate")
        return insertChain (*group, index + 1, chainFromValue (serializeChain (chain), error));
    // A clipboard that was never filled is void, not an array, so chainFromValue refuses it and
    // nothing is inserted.
    if (item == "Paste")
        return insertChain (*group, index + 1, chainFromValue (chainClipboard(), error));
    if (item == "Replace")
    {
        auto replacement = chainFromValue (chainClipboard(), error);
        if (replacement == nullptr)
            return false;
        // The old chain is destroyed by this assignment, which is why the replacement is parsed
        // and checked beforehand.
        group->chains[(size_t) index] = std::move (replacement);
        group->rewire();
        return true;
    }
    if (item == "Import")
    {
        auto value = importChainVarFromFile();
        // A cancelled dialog and an unreadable file both end here without a message; only a value
        // that was read but refused shows one.
        if (value.isVoid())
            return false;
        auto imported = chainFromValue (value, error);
        if (imported == nullptr)
        {
            LightFileDialogs::showRefusal ("Import Chain", error);
            return false;
        }
        return insertChain (*group, index + 1, std::move (imported));
    }
    return false;
}

void exportChainToFile (const Chain* chain)
{
    if (chain != nullptr)
        LightFileDialogs::saveValue ("Export Chain", ".belugacha", serializeChain (chain));
}

juce::var importChainVarFromFile()
{
    return LightFileDialogs::loadValue ("Import Chain", ".belugacha");
}
} // namespace Solvane::Beluga
