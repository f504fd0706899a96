#pragma once

#include "ChainListEditor.h"
#include "KeyGrid.h"

namespace Solvane::Beluga
{
class Multi;

/** A Multi's card body: the Preprocess chain, the mode and the list of chains, and the selected
    chain (with its routed keys in Key mode). */
class MultiEditor : public ChainListEditor
{
public:
    explicit MultiEditor (Multi* multi);
    ~MultiEditor() override;

    void rebuild() override;
    void syncSelection();
    void relayout() override;
    void selectChain (int index) override;

    void paint (juce::Graphics&) override;

    Multi* multi = nullptr;
    int preprocessSeparatorX = 0;
    int chainSeparatorX = 0;
    bool chainShown = false;
    juce::Label preprocessLabel;
    ActivityDot preprocessDot;
    ChainEditor preprocessEditor { nullptr };
    juce::ComboBox modeBox;
    KeyGrid keyGrid;
    juce::Label routeKeysLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiEditor)
};
} // namespace Solvane::Beluga
