#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{

/**
    The value-tree debugger's content: the tree above, one line per node with its
    type and properties, and below a property panel that edits the selected node.
*/
class ValueTreeDebuggerMain : public juce::Component
{
public:
    /** Edits the properties of one node; object values are shown but not editable. */
    class PropertyEditor : public juce::PropertyPanel
    {
    public:
        PropertyEditor();
        void setSource (juce::ValueTree& tree);

    private:
        juce::Value noEditValue;
        juce::ValueTree tree;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PropertyEditor)
    };

    /** One node of the shown tree; follows the node's changes. */
    class Item : public juce::TreeViewItem,
                 public juce::ValueTree::Listener
    {
    public:
        Item (PropertyEditor* editor, juce::ValueTree tree);
        ~Item() override;

        bool mightContainSubItems() override;
        juce::String getUniqueName() const override;
        void itemOpennessChanged (bool isNowOpen) override;
        void paintItem (juce::Graphics&, int width, int height) override;
        void itemSelectionChanged (bool isNowSelected) override;

        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
        void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) override;
        void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override;
        void valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) override;
        void valueTreeParentChanged (juce::ValueTree&) override;
        void valueTreeRedirected (juce::ValueTree&) override;

        /** The text drawn after the node's type: " name=value" for every property. */
        juce::String getPropertiesText() const;
        const juce::ValueTree& getTree() const noexcept { return tree; }

    private:
        void updateSubItems();
        void treeChildrenChanged (const juce::ValueTree& parent);

        PropertyEditor* propertiesEditor;
        juce::ValueTree tree;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Item)
    };

    ValueTreeDebuggerMain();
    ~ValueTreeDebuggerMain() override;

    void resized() override;

    /** Shows a tree; an invalid tree empties the view. A different valid tree replaces the shown one. */
    void setTree (juce::ValueTree newTree);

    juce::TreeView& getTreeView() noexcept { return treeView; }
    PropertyEditor& getPropertyEditor() noexcept { return propertyEditor; }
    const juce::ValueTree& getTree() const noexcept { return tree; }

private:
    std::unique_ptr<Item> rootItem;
    juce::ValueTree tree;
    juce::TreeView treeView;
    PropertyEditor propertyEditor;
    juce::StretchableLayoutManager layout;
    juce::StretchableLayoutResizerBar layoutResizer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTreeDebuggerMain)
};

} // namespace Solvane
