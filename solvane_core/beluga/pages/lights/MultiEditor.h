#pragma once

#include "ChainEditor.h"
#include "ChainListItem.h"
#include "DeviceEditor.h"
#include "KeyGrid.h"

#include <memory>
#include <vector>

namespace Solvane::Beluga
{
class Multi;

/** A Multi's card body: the Preprocess chain, the mode and the list of chains, and the selected
    chain (with its routed keys in Key mode). */
class MultiEditor : public DeviceEditor
{
public:
    explicit MultiEditor (Multi* multi);
    ~MultiEditor() override;

    void rebuild();
    void syncSelection();
    void relayout();
    void selectChain (int index);
    void addChain();

    void postRemoveChain (int index);
    void postChainCommand (int index, const juce::String& item);
    void removeChainNow (int index);
    void runChainCommand (int index, const juce::String& item);

    void paint (juce::Graphics&) override;
    void resized() override;
    int preferredWidth() const override { return prefWidth; }
    int preferredHeight() const override { return prefHeight; }

    Multi* multi = nullptr;
    int selectedChain = -1;
    int prefWidth = 200;
    int prefHeight = 140;
    int preprocessSeparatorX = 0;
    int chainSeparatorX = 0;
    bool chainShown = false;
    juce::Label preprocessLabel;
    ActivityDot preprocessDot;
    ChainEditor preprocessEditor { nullptr };
    juce::ComboBox modeBox;
    std::vector<std::unique_ptr<ChainListItem>> items;
    PlusButton addButton;
    ChainEditor chainEditor { nullptr };
    KeyGrid keyGrid;
    juce::Label routeKeysLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiEditor)
};
} // namespace Solvane::Beluga
