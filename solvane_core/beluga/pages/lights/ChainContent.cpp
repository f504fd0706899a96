/*
 * Builds and places a horizontal row of device cards between two add buttons. rebuild discards the
 * old components and makes new ones from the item titles, then sizes the row and lays it out.
 * rowWidth and resized share the same spacing, so a change to one needs the other.
 */
#include "ChainContent.h"

namespace Solvane::Beluga
{
int ChainContent::rowWidth() const
{
    // The 72 is 40 before the first card, 24 for the last button and 8 after it. Two cards of 100
    // give 72 + 216 = 288.
    int width = 72;
    for (const auto& card : cards)
        width += card->preferredWidth() + 8;
    return width;
}

void ChainContent::rebuild()
{
    cards.clear();
    addButtons.clear();
    // These are plain pointers into cards, so they must be emptied along with it.
    previews.clear();

    addAddButton (0);
    for (const auto& item : items)
    {
        std::unique_ptr<DeviceControl> card;
        if (item.title == "Preview")
        {
            auto preview = std::make_unique<PreviewControl>();
            preview->onInput = [this] (int position, bool pressed)
            {
                if (onPreviewInput)
                    onPreviewInput (position, pressed);
            };
            previews.push_back (preview.get());
            card = std::move (preview);
        }
        else
        {
            card = std::make_unique<DeviceControl> (item.title);
        }
        addAndMakeVisible (*card);
        cards.push_back (std::move (card));
    }
    addAddButton ((int) items.size());

    // The row only grows here; setSize calls resized only when the size changes, so the next line
    // lays out the new cards in any case.
    setSize (juce::jmax (getWidth(), rowWidth()), juce::jmax (getHeight(), 1));
    resized();
}

void ChainContent::addAddButton (int index)
{
    auto button = std::make_unique<PlusButton>();
    button->strokeWidth = 1.5f;
    button->onClick = [this, index]
    {
        if (onAdd)
            onAdd (index);
    };
    addAndMakeVisible (*button);
    addButtons.push_back (std::move (button));
}

void ChainContent::resized()
{
    auto rowW = rowWidth();
    int rowH = 120;
    for (const auto& card : cards)
        rowH = juce::jmax (rowH, card->preferredHeight());
    auto mx = juce::jmax (0, (getWidth() - rowW) / 2);
    auto my = juce::jmax (0, (getHeight() - rowH) / 2);

    // Before the first rebuild there are no buttons to place.
    if (addButtons.size() < 2)
        return;

    addButtons[0]->setBounds (mx + 8, my + (rowH - 24) / 2, 24, 24);
    auto x = mx + 40;
    for (auto& card : cards)
    {
        auto w = card->preferredWidth();
        auto h = juce::jmin (card->preferredHeight(), rowH);
        // Shorter cards are centred: 120 high in a row of 200 starts 40 below the row's top.
        card->setBounds (x, my + (rowH - h) / 2, w, h);
        x += w + 8;
    }
    addButtons[1]->setBounds (x, my + (rowH - 24) / 2, 24, 24);
}
} // namespace Solvane::Beluga
