/*
 * Carries out a card's menu command on the chain and tells the caller whether its row of cards is
 * out of date. Commands that leave the order alone return false, and Mute updates the existing
 * card directly.
 */
#include "CardMenuCommands.h"

#include "../../lights/Chain.h"
#include "ChainContent.h"
#include "DeviceCommands.h"

namespace Solvane::Beluga
{
bool cardMenuCommandChangesChain (const juce::String& text)
{
    // Matching is exact, including case; a new order-changing command needs an entry here and a
    // branch below.
    return juce::StringArray { "Import", "Cut", "Duplicate", "Paste", "Replace", "Group", "Multi", "Choke" }.contains (text);
}

bool runCardMenuCommand (Chain* chain, ChainContent& content, int index, const juce::String& text)
{
    if (chain == nullptr)
        return false;
    const bool inRange = index >= 0 && index < (int) chain->devices.size();

    if (text == "Copy")
    {
        // A clone goes to the clipboard, so the chain keeps its own operator.
        if (inRange)
            deviceClipboard() = chain->devices[(size_t) index]->clone (PurposeType::Clipboard);
        return false;
    }
    if (text == "Mute" || text == "Unmute")
    {
        if (! inRange)
            return false;
        chain->devices[(size_t) index]->enabled = text == "Unmute";
        // The row may hold fewer cards than the chain has operators.
        if (index < (int) content.cards.size())
            content.cards[(size_t) index]->setMuted (text == "Mute");
        return false;
    }
    if (text == "Export")
    {
        if (inRange)
            exportDeviceToFile (chain->devices[(size_t) index].get());
        return false;
    }
    if (text == "Import")
    {
        auto op = importDeviceFromFile();
        if (op == nullptr)
            return false;
        // Goes right after the card: index 1 of 3 gives 2, while a stale 7 gives 3, the end.
        chain->insert (juce::jmin ((int) chain->devices.size(), index + 1), std::move (op));
        return true;
    }

    if (text == "Cut")
        cutDevice (chain, index);
    else if (text == "Duplicate")
        duplicateDevice (chain, index);
    else if (text == "Paste")
        pasteDeviceAfter (chain, index);
    else if (text == "Replace")
        replaceDeviceWithClipboard (chain, index);
    else if (text == "Group" || text == "Multi" || text == "Choke")
        wrapDeviceInContainer (chain, index, text.toLowerCase());
    else
        return false;
    return true;
}
} // namespace Solvane::Beluga
