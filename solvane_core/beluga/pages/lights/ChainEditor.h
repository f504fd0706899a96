#pragma once

#include "ChainContent.h"

namespace Solvane::Beluga
{
class Chain;

/** One chain inside a container: its row of cards with their editors, the add buttons, the card
    commands and the live wiring. Size changes travel up through `onChanged`. */
class ChainEditor : public juce::Component
{
public:
    explicit ChainEditor (Chain* chain);
    ~ChainEditor() override;

    void rebuild();
    void layout();
    void wireCards();
    void addDeviceAt (int index, const juce::String& name);
    void deleteDevice (int index);

    /** A card's title-menu command; structural ones are posted and run while this editor lives. */
    void handleCardCommand (int index, const juce::String& item);

    /** Runs a card command now (what the posted form calls). */
    void runCardCommand (int index, const juce::String& item);

    /** The chain area a container gives this editor: 60 x 56 when empty (or no chain), 72 x 120 for
        operators without cards yet, else the row's width and its tallest card (at least 120). */
    juce::Point<int> areaSize (juce::Point<int> emptySize = { 60, 56 }) const;

    void resized() override;

    std::function<void()> onChanged;
    std::function<void (int, bool)> onPreviewInput;
    Chain* chain = nullptr;
    juce::Viewport viewport;
    ChainContent content;
    PlusButton addButton;

private:
    void changed();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChainEditor)
};
} // namespace Solvane::Beluga
