#pragma once

#include "ChainEditor.h"
#include "ChainListItem.h"
#include "DeviceEditor.h"

#include <memory>
#include <vector>

namespace Solvane::Beluga
{
class Group;

/** A Group's card body: its chains as a list on the left, the selected chain's cards on the right. */
class GroupEditor : public DeviceEditor
{
public:
    explicit GroupEditor (Group* group);
    ~GroupEditor() override;

    void rebuild();
    void relayout();
    void selectChain (int index);
    void addChain();

    /** What an item's close button and menu post; they run while the editor lives. */
    void postRemoveChain (int index);
    void postChainCommand (int index, const juce::String& item);
    void removeChainNow (int index);
    void runChainCommand (int index, const juce::String& item);

    void paint (juce::Graphics&) override;
    void resized() override;
    int preferredWidth() const override { return prefWidth; }
    int preferredHeight() const override { return prefHeight; }

    Group* group = nullptr;
    int selectedChain = -1;
    int prefWidth = 160;
    int prefHeight = 120;
    std::vector<std::unique_ptr<ChainListItem>> items;
    ChainEditor chainEditor { nullptr };
    PlusButton addButton;

private:
    void updateSelectionFlags();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GroupEditor)
};
} // namespace Solvane::Beluga
