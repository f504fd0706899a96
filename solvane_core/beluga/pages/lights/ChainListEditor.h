#pragma once

#include "ChainEditor.h"
#include "ChainListItem.h"
#include "DeviceEditor.h"

#include <memory>
#include <vector>

namespace Solvane::Beluga
{
class Group;

/** What the Group's and the Multi's card bodies share: the list of the container's chains (one item
    each, with the add button and the commands that change the list) and the view of the selected
    chain. An item's close button and menu post their commands: the rebuild deletes the item. */
class ChainListEditor : public DeviceEditor
{
public:
    /** The preferred size is the one a new editor of this kind reports until it is laid out. */
    ChainListEditor (Group* container, int initialWidth, int initialHeight);
    ~ChainListEditor() override;

    /** Rebuilds the list and the chain view from the container. */
    virtual void rebuild() = 0;
    /** Lays the editor out and reports a new preferred size. */
    virtual void relayout() = 0;
    virtual void selectChain (int index) = 0;

    void addChain();

    void resized() override;
    int preferredWidth() const override { return prefWidth; }
    int preferredHeight() const override { return prefHeight; }

    /** What an item's close button and menu post; they run while the editor lives. */
    void postRemoveChain (int index);
    void postChainCommand (int index, const juce::String& item);
    void removeChainNow (int index);
    void runChainCommand (int index, const juce::String& item);

    int selectedChain = -1;
    int prefWidth = 0;
    int prefHeight = 0;
    std::vector<std::unique_ptr<ChainListItem>> items;
    ChainEditor chainEditor { nullptr };
    PlusButton addButton;

protected:
    /** One item per chain of the container, in order, wired to its chain and to this editor. */
    void rebuildItems();
    /** Writes `selectedChain` into the container, marks its item and shows that chain (none when
        it is out of range). */
    void showSelectedChain();

private:
    Group* container = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChainListEditor)
};
} // namespace Solvane::Beluga
