#include "GroupEditor.h"

#include "../../lights/Group.h"
#include "ChainCommands.h"
#include "LightCardColours.h"

namespace Solvane::Beluga
{
GroupEditor::GroupEditor (Group* edited) : group (edited)
{
    addChildComponent (chainEditor);
    addButton.strokeWidth = 1.5f;
    addButton.onClick = [this] { addChain(); };
    addAndMakeVisible (addButton);
    chainEditor.onChanged = [this] { relayout(); };
    selectedChain = group != nullptr ? group->selectedChain : -1;
    rebuild();
}

GroupEditor::~GroupEditor()
{
    // The chains' hooks refer to the items weakly; nothing else to undo.
}

void GroupEditor::rebuild()
{
    items.clear();
    const int n = group != nullptr ? (int) group->chains.size() : 0;
    for (int i = 0; i < n; ++i)
    {
        auto item = std::make_unique<ChainListItem> ("Chain " + juce::String (i + 1));
        auto& chain = *group->chains[(size_t) i];
        item->onClick = [this, i] { selectChain (i); };
        item->onClose = [this, i] { postRemoveChain (i); };
        juce::Component::SafePointer<ChainListItem> safeItem (item.get());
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

    if (selectedChain < 0)
        selectedChain = 0;
    if (selectedChain >= n)
        selectedChain = juce::jmax (0, n - 1);
    if (group != nullptr)
        group->selectedChain = selectedChain;
    updateSelectionFlags();

    chainEditor.chain = (group != nullptr && selectedChain < n) ? group->chains[(size_t) selectedChain].get() : nullptr;
    chainEditor.rebuild();
    relayout();
}

void GroupEditor::updateSelectionFlags()
{
    for (size_t k = 0; k < items.size(); ++k)
    {
        items[k]->selected = (int) k == selectedChain;
        items[k]->repaint();
    }
}

void GroupEditor::selectChain (int index)
{
    selectedChain = index;
    if (group != nullptr)
        group->selectedChain = index;
    updateSelectionFlags();
    const bool valid = group != nullptr && index >= 0 && index < (int) group->chains.size();
    chainEditor.chain = valid ? group->chains[(size_t) index].get() : nullptr;
    chainEditor.rebuild();
    relayout();
}

void GroupEditor::addChain()
{
    if (group == nullptr)
        return;
    group->chains.push_back (std::make_unique<Chain>());
    group->rewire();
    selectedChain = (int) group->chains.size() - 1;
    rebuild();
}

void GroupEditor::postRemoveChain (int index)
{
    juce::Component::SafePointer<GroupEditor> safe (this);
    juce::MessageManager::callAsync ([safe, index]
    {
        if (safe != nullptr)
            safe->removeChainNow (index);
    });
}

void GroupEditor::removeChainNow (int index)
{
    if (group == nullptr || index < 0 || index >= (int) group->chains.size())
        return;
    group->removeChain (index);
    selectedChain = index == 0 ? 0 : index - 1;
    rebuild();
}

void GroupEditor::postChainCommand (int index, const juce::String& item)
{
    juce::Component::SafePointer<GroupEditor> safe (this);
    juce::MessageManager::callAsync ([safe, index, item]
    {
        if (safe != nullptr)
            safe->runChainCommand (index, item);
    });
}

void GroupEditor::runChainCommand (int index, const juce::String& item)
{
    if (! chainMenuAction (group, index, item))
        return;
    if (item == "Duplicate" || item == "Paste")
        selectedChain = index + 1;
    rebuild();
}

void GroupEditor::relayout()
{
    const int n = (int) items.size();
    int newW, newH;
    if (n == 0)
    {
        chainEditor.setVisible (false);
        addButton.setBounds (getLocalBounds().withSizeKeepingCentre (24, 24));
        newW = 160;
        newH = 120;
    }
    else
    {
        chainEditor.setVisible (true);
        for (int k = 0; k < n; ++k)
            items[(size_t) k]->setBounds (4, 4 + 30 * k, 100, 26);
        addButton.setBounds (42, 4 + 30 * n, 24, 24);
        const int listBottom = 4 + 30 * n + 28;
        auto area = chainEditor.areaSize();
        const int total = juce::jmax (area.y + 8, listBottom);
        chainEditor.setBounds (116, 4, area.x, total - 8);
        newW = area.x + 130;
        newH = total;
    }

    if (newW != prefWidth || newH != prefHeight)
    {
        prefWidth = newW;
        prefHeight = newH;
        if (onSizeChanged)
            onSizeChanged();
    }
    repaint();
}

void GroupEditor::resized()
{
    relayout();
}

void GroupEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF2A2A2A));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    if (group != nullptr && ! group->chains.empty())
    {
        g.setColour (LightCardColours::titleLine);
        g.drawVerticalLine (108, 4.0f, (float) (juce::jmax (prefHeight, 44) - 4));
    }
}
} // namespace Solvane::Beluga
