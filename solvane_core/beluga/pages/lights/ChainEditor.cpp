#include "ChainEditor.h"

#include "../../lights/Chain.h"
#include "../../lights/LightFiles.h"
#include "ChainCardWiring.h"
#include "DeviceAddMenu.h"
#include "DeviceCommands.h"

namespace Solvane::Beluga
{
ChainEditor::ChainEditor (Chain* shownChain) : chain (shownChain)
{
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (false, true, false, false);
    viewport.setScrollBarThickness (8);
    addChildComponent (viewport);

    addButton.strokeWidth = 1.5f;
    addChildComponent (addButton);
    juce::Component::SafePointer<ChainEditor> safe (this);
    addButton.onClick = [this, safe]
    {
        showDeviceAddMenu (&addButton, [safe] (const juce::String& name)
        {
            if (safe != nullptr)
                safe->addDeviceAt (0, name);
        });
    };
    content.onAdd = [this, safe] (int index)
    {
        showDeviceAddMenu (&content, [safe, index] (const juce::String& name)
        {
            if (safe != nullptr)
                safe->addDeviceAt (index, name);
        });
    };
    content.onPreviewInput = [this] (int position, bool pressed)
    {
        if (onPreviewInput)
            onPreviewInput (position, pressed);
    };
    rebuild();
}

ChainEditor::~ChainEditor()
{
    viewport.setViewedComponent (nullptr, false);
}

void ChainEditor::rebuild()
{
    if (chain == nullptr || chain->devices.empty())
    {
        content.items.clear();
        content.rebuild();
        viewport.setVisible (false);
        addButton.setVisible (true);
        layout();
        return;
    }
    viewport.setVisible (true);
    addButton.setVisible (false);
    content.items.clear();
    for (auto& op : chain->devices)
        content.items.push_back ({ op->displayName });
    content.rebuild();
    wireCards();
    layout();
}

void ChainEditor::layout()
{
    if (chain == nullptr || chain->devices.empty())
    {
        addButton.setBounds (getLocalBounds().withSizeKeepingCentre (24, 24));
        return;
    }
    viewport.setBounds (getLocalBounds());
    auto vw = viewport.getMaximumVisibleWidth(), vh = viewport.getMaximumVisibleHeight();
    int rowH = 120;
    for (auto& card : content.cards)
        rowH = juce::jmax (rowH, card->preferredHeight());
    content.setSize (juce::jmax (1, vw, content.rowWidth()), juce::jmax (vh, rowH));
    content.resized();
}

juce::Point<int> ChainEditor::areaSize (juce::Point<int> emptySize) const
{
    if (chain == nullptr || chain->devices.empty())
        return emptySize;
    if (content.cards.empty())
        return { 72, 120 };
    int rowH = 120;
    for (auto& card : content.cards)
        rowH = juce::jmax (rowH, card->preferredHeight());
    return { content.rowWidth(), rowH };
}

void ChainEditor::resized()
{
    layout();
}

void ChainEditor::changed()
{
    if (onChanged)
        onChanged();
}

void ChainEditor::wireCards()
{
    if (chain == nullptr)
        return;
    auto count = juce::jmin (chain->devices.size(), content.cards.size());
    for (size_t i = 0; i < count; ++i)
    {
        auto& card = *content.cards[i];
        auto& op = *chain->devices[i];
        attachCard (card, op);
        auto index = (int) i;
        card.onClose = [this, index] { deleteDevice (index); };
        card.onMenuAction = [this, index] (const juce::String& item) { handleCardCommand (index, item); };
        auto* opPtr = &op;
        card.onCollapse = [this, opPtr] (bool isCollapsed)
        {
            opPtr->collapsed = isCollapsed;
            layout();
            changed();
        };
        card.onSizeChanged = [this]
        {
            layout();
            changed();
        };
    }
    wirePreviewCards (*chain, content.previews);
}

void ChainEditor::addDeviceAt (int index, const juce::String& name)
{
    if (chain == nullptr)
        return;
    auto op = makeDeviceByName (name);
    if (op == nullptr)
        return;
    chain->insert (juce::jlimit (0, (int) chain->devices.size(), index), std::move (op));
    rebuild();
    changed();
}

void ChainEditor::deleteDevice (int index)
{
    if (chain == nullptr || index < 0 || index >= (int) chain->devices.size())
        return;
    chain->devices.erase (chain->devices.begin() + index);
    chain->reroute();
    rebuild();
    changed();
}

void ChainEditor::handleCardCommand (int index, const juce::String& item)
{
    const bool inRange = chain != nullptr && index >= 0 && index < (int) chain->devices.size();
    if (item == "Copy")
    {
        if (inRange)
            deviceClipboard() = chain->devices[(size_t) index]->clone (PurposeType::Clipboard);
        return;
    }
    if (item == "Mute" || item == "Unmute")
    {
        if (! inRange)
            return;
        chain->devices[(size_t) index]->enabled = item == "Unmute";
        if (index < (int) content.cards.size())
            content.cards[(size_t) index]->setMuted (item == "Mute");
        return;
    }
    if (item == "Export")
    {
        if (inRange)
            exportDeviceToFile (chain->devices[(size_t) index].get());
        return;
    }

    // Structural: the rebuild deletes the card whose menu is still running, so it runs later.
    juce::Component::SafePointer<ChainEditor> safe (this);
    juce::MessageManager::callAsync ([safe, index, item]
    {
        if (safe != nullptr)
            safe->runCardCommand (index, item);
    });
}

void ChainEditor::runCardCommand (int index, const juce::String& item)
{
    if (chain == nullptr || index < 0)
        return;
    if (item == "Import")
    {
        auto op = importDeviceFromFile();
        if (op == nullptr)
            return;
        chain->insert (juce::jmin ((int) chain->devices.size(), index + 1), std::move (op));
    }
    else if (item == "Cut")
        cutDevice (chain, index);
    else if (item == "Duplicate")
        duplicateDevice (chain, index);
    else if (item == "Paste")
        pasteDeviceAfter (chain, index);
    else if (item == "Replace")
        replaceDeviceWithClipboard (chain, index);
    else if (item == "Group" || item == "Multi" || item == "Choke")
        wrapDeviceInContainer (chain, index, item.toLowerCase());
    else
        return;
    rebuild();
    changed();
}
} // namespace Solvane::Beluga
