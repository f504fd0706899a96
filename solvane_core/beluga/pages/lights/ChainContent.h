#pragma once

#include "DeviceControl.h"
#include "PlusButton.h"
#include "PreviewControl.h"

#include <memory>
#include <vector>

namespace Solvane::Beluga
{
/** A chain shown as a row of cards in signal order, with an add button before the first card and
    after the last. The owner fills `items`, calls `rebuild` and wires the cards. */
class ChainContent : public juce::Component
{
public:
    struct CardInfo
    {
        juce::String title;
    };

    ChainContent() = default;

    void rebuild();
    void resized() override;
    void addAddButton (int index);

    /** The row's width for its cards: 72 plus each card's width and 8. */
    int rowWidth() const;

    std::function<void (int)> onAdd;
    std::function<void (int, bool)> onPreviewInput;
    std::vector<CardInfo> items;
    std::vector<std::unique_ptr<DeviceControl>> cards;
    std::vector<std::unique_ptr<PlusButton>> addButtons;
    std::vector<PreviewControl*> previews;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChainContent)
};
} // namespace Solvane::Beluga
