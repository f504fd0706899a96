/*
 * Shows one chain as a scrollable row of cards, or a single centred add button when there is
 * nothing to show. Each edit to the chain follows the same path: change it, rebuild the row, then
 * tell the container through onChanged. rebuild refills and rewires the cards before layout
 * measures them. The chain is not owned, so whoever replaces it must set the pointer and call
 * rebuild.
 */
#include "ChainEditor.h"

#include "../../lights/Chain.h"
#include "CardMenuCommands.h"
#include "ChainCardWiring.h"
#include "DeviceAddMenu.h"
#include "DeviceCommands.h"
#include "PostWhileAlive.h"

namespace Solvane::Beluga
{
ChainEditor::ChainEditor (Chain* shownChain) : chain (shownChain)
{
    // The false leaves ownership with this editor, where content is a plain member.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (false, true, false, false);
    viewport.setScrollBarThickness (8);
    addChildComponent (viewport);

    addButton.strokeWidth = 1.5f;
    addChildComponent (addButton);
    juce::Component::SafePointer<ChainEditor> safe (this);
    // The menu may answer after this editor is gone, so its callback goes through the weak
    // pointer. An empty chain can only take a device at index 0.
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
    // content is declared after viewport and so destroyed before it; detach it while both still
    // exist.
    viewport.setViewedComponent (nullptr, false);
}

void ChainEditor::rebuild()
{
    const bool shown = fillChainRow (content, chain);
    viewport.setVisible (shown);
    addButton.setVisible (! shown);
    if (shown)
        wireCards();
    layout();
}

void ChainEditor::layout()
{
    // Only the add button is placed here, as rebuild has hidden the viewport.
    if (chain == nullptr || chain->devices.empty())
    {
        addButton.setBounds (getLocalBounds().withSizeKeepingCentre (24, 24));
        return;
    }
    // The bounds come first because the visible size read next depends on them.
    viewport.setBounds (getLocalBounds());
    auto vw = viewport.getMaximumVisibleWidth(), vh = viewport.getMaximumVisibleHeight();
    int rowH = 120;
    for (auto& card : content.cards)
        rowH = juce::jmax (rowH, card->preferredHeight());
    // Filling at least the visible area lets the row centre itself: a row of 288 in a view of 400
    // makes the content 400 wide, with 56 on each side.
    content.setSize (juce::jmax (1, vw, content.rowWidth()), juce::jmax (vh, rowH));
    // A card can change its preferred size while the content size stays the same, and then setSize
    // alone would not move the cards.
    content.resized();
}

juce::Point<int> ChainEditor::areaSize (juce::Point<int> emptySize) const
{
    if (chain == nullptr || chain->devices.empty())
        return emptySize;
    // Devices without cards count as a bare row, so the container still reserves the minimum
    // space.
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
    wireChainCards (content, *chain,
                    { [this] (int index) { deleteDevice (index); },
                      [this] (int index, const juce::String& item) { handleCardCommand (index, item); },
                      [this]
                      {
                          // The cards are placed at their new sizes before the container hears of
                          // it, as its own layout may ask for areaSize.
                          layout();
                          changed();
                      } });
    wirePreviewCards (*chain, content.previews);
}

void ChainEditor::addDeviceAt (int index, const juce::String& name)
{
    // A refused insertion leaves the cards as they are and reports nothing.
    if (! insertDeviceByName (chain, index, name))
        return;
    rebuild();
    changed();
}

void ChainEditor::deleteDevice (int index)
{
    if (! removeDevice (chain, index))
        return;
    rebuild();
    changed();
}

void ChainEditor::handleCardCommand (int index, const juce::String& item)
{
    // Commands that leave the chain alone delete no card, so they can run at once and need no
    // rebuild.
    if (! cardMenuCommandChangesChain (item))
    {
        runCardMenuCommand (chain, content, index, item);
        return;
    }
    // The rebuild deletes the card whose menu is still running, so it runs later.
    postWhileAlive (this, [index, item] (ChainEditor& editor) { editor.runCardCommand (index, item); });
}

void ChainEditor::runCardCommand (int index, const juce::String& item)
{
    // False means that the chain did not change, so the existing cards stay.
    if (! runCardMenuCommand (chain, content, index, item))
        return;
    rebuild();
    changed();
}
} // namespace Solvane::Beluga
