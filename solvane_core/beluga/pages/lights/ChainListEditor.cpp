/*
 * Keeps a container's list of chains, the selected index and the view of the selected chain in
 * step. Adding, removing or running a command changes the container first, adjusts selectedChain,
 * then calls the derived class's rebuild. rebuildItems and showSelectedChain are the two steps
 * offered to it for that. Item callbacks carry the index they were built with, so the items must
 * be rebuilt whenever the list changes.
 */
#include "ChainListEditor.h"

#include "../../lights/Group.h"
#include "ChainCommands.h"
#include "PostWhileAlive.h"

namespace Solvane::Beluga
{
ChainListEditor::ChainListEditor (Group* edited, int initialWidth, int initialHeight)
    : prefWidth (initialWidth), prefHeight (initialHeight), container (edited)
{
    addButton.strokeWidth = 1.5f;
    addButton.onClick = [this] { addChain(); };
    chainEditor.onChanged = [this] { relayout(); };
    // Starts from the selection stored in the container, so a new editor shows the same chain as
    // the last one; -1 means none.
    selectedChain = container != nullptr ? container->selectedChain : -1;
}

ChainListEditor::~ChainListEditor()
{
    // The chain view outlives the derived editor's relayout.
    chainEditor.onChanged = nullptr;
}

void ChainListEditor::resized()
{
    relayout();
}

void ChainListEditor::rebuildItems()
{
    items.clear();
    const int n = container != nullptr ? (int) container->chains.size() : 0;
    for (int i = 0; i < n; ++i)
    {
        auto item = std::make_unique<ChainListItem> ("Chain " + juce::String (i + 1));
        auto& chain = *container->chains[(size_t) i];
        item->onClick = [this, i] { selectChain (i); };
        // Posted, because removing the chain leads to a rebuild that deletes the very item whose
        // button is calling.
        item->onClose = [this, i] { postRemoveChain (i); };
        juce::Component::SafePointer<ChainListItem> safeItem (item.get());
        // This hook lives in the chain and can outlast the item, so it checks the weak pointer
        // before flashing.
        chain.activityHook = [safeItem] (const SignalList&)
        {
            if (safeItem != nullptr)
                safeItem->dot.flash();
        };
        item->setMuted (! chain.enabled);
        item->onMenuAction = [this, i] (const juce::String& text) { postChainCommand (i, text); };
        addAndMakeVisible (*item);
        items.push_back (std::move (item));
    }
}

void ChainListEditor::showSelectedChain()
{
    // Stored as it stands, even when out of range; the check below only governs what is shown.
    if (container != nullptr)
        container->selectedChain = selectedChain;
    for (size_t k = 0; k < items.size(); ++k)
    {
        items[k]->selected = (int) k == selectedChain;
        items[k]->repaint();
    }
    const bool valid = container != nullptr && selectedChain >= 0 && selectedChain < (int) container->chains.size();
    chainEditor.chain = valid ? container->chains[(size_t) selectedChain].get() : nullptr;
    // Also needed for a null chain, as it clears the old cards and brings back the add button.
    chainEditor.rebuild();
}

void ChainListEditor::addChain()
{
    if (container == nullptr)
        return;
    container->chains.push_back (std::make_unique<Chain>());
    container->rewire();
    // The new chain is at the end, so its index is the new size less one.
    selectedChain = (int) container->chains.size() - 1;
    rebuild();
}

void ChainListEditor::postRemoveChain (int index)
{
    postWhileAlive (this, [index] (ChainListEditor& editor) { editor.removeChainNow (index); });
}

void ChainListEditor::removeChainNow (int index)
{
    // The command was posted, so the list may have shrunk since the click; a stale index is
    // ignored.
    if (container == nullptr || index < 0 || index >= (int) container->chains.size())
        return;
    container->removeChain (index);
    // Selects the chain before the removed one: removing 2 selects 1, and removing 0 selects 0. If
    // that was the last chain, 0 is out of range and showSelectedChain shows none.
    selectedChain = index == 0 ? 0 : index - 1;
    rebuild();
}

void ChainListEditor::postChainCommand (int index, const juce::String& item)
{
    postWhileAlive (this, [index, item] (ChainListEditor& editor) { editor.runChainCommand (index, item); });
}

void ChainListEditor::runChainCommand (int index, const juce::String& item)
{
    if (! chainMenuAction (container, index, item))
        return;
    // Both insert right after their source, so duplicating chain 1 selects the copy at 2. The
    // commands not listed here keep the selected index.
    if (item == "Duplicate" || item == "Paste")
        selectedChain = index + 1;
    rebuild();
}
} // namespace Solvane::Beluga
