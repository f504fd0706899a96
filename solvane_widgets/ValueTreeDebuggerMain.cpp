/*
 * Shows a juce::ValueTree in a TreeView above a property panel. setTree() builds one root Item; an
 * Item creates its sub-items when it is opened or when its node's children change. Selecting an
 * Item hands its node to the PropertyEditor, whose editable rows write straight into the tree, and
 * the Item's listener callback then repaints its line. Items point at the one PropertyEditor, and
 * the TreeView at the root Item, without owning them, so the view is detached before a root is
 * destroyed.
 */
#include "ValueTreeDebuggerMain.h"

namespace Solvane
{

//==============================================================================
ValueTreeDebuggerMain::PropertyEditor::PropertyEditor()
{
    noEditValue = "not editable";
}

void ValueTreeDebuggerMain::PropertyEditor::setSource (juce::ValueTree& newTree)
{
    // Deletes the rows bound to the previous node before the new node's rows are built.
    clear();
    tree = newTree;

    juce::Array<juce::PropertyComponent*> properties;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);

        if (tree.getProperty (name).isObject())
        {
            // Object values have no useful text form to type over, so their rows all refer to the
            // one noEditValue and are disabled.
            auto* property = new juce::TextPropertyComponent (noEditValue, name.toString(), 200, false);
            property->setEnabled (false);
            properties.add (property);
        }
        else
        {
            // The Value is bound to the node's property, so an edit changes the tree directly;
            // nullptr means it goes through no UndoManager.
            properties.add (new juce::TextPropertyComponent (tree.getPropertyAsValue (name, nullptr), name.toString(),
                                                             200, false));
        }
    }

    // The panel takes ownership of the raw pointers and deletes them at the next clear().
    addProperties (properties);
}

//==============================================================================
ValueTreeDebuggerMain::Item::Item (PropertyEditor* editor, juce::ValueTree t)
    : propertiesEditor (editor), tree (std::move (t))
{
    tree.addListener (this);
}

ValueTreeDebuggerMain::Item::~Item()
{
    clearSubItems();
}

// Sub-items are created only on opening, so this asks the node itself, not the number of
// sub-items.
bool ValueTreeDebuggerMain::Item::mightContainSubItems()
{
    return tree.getNumChildren() > 0;
}

juce::String ValueTreeDebuggerMain::Item::getUniqueName() const
{
    const auto parent = tree.getParent();
    // The index among its siblings tells an item apart when openness is saved and restored; a node
    // without a parent is "1".
    return parent.isValid() ? juce::String (parent.indexOf (tree)) : juce::String ("1");
}

void ValueTreeDebuggerMain::Item::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen)
        updateSubItems();
}

void ValueTreeDebuggerMain::Item::updateSubItems()
{
    // The openness must be taken before clearSubItems(), which deletes the items it describes.
    // Restoring it reopens sub-items, and each then builds its own children through
    // itemOpennessChanged().
    const std::unique_ptr<juce::XmlElement> openness (getOpennessState());
    clearSubItems();

    for (int i = 0; i < tree.getNumChildren(); ++i)
        addSubItem (new Item (propertiesEditor, tree.getChild (i)));

    if (openness != nullptr)
        restoreOpennessState (*openness);
}

juce::String ValueTreeDebuggerMain::Item::getPropertiesText() const
{
    juce::String text;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        text << " " << name.toString() << "=" << tree.getProperty (name).toString();
    }

    return text;
}

void ValueTreeDebuggerMain::Item::paintItem (juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll (juce::Colours::white);

    const juce::Font font;
    const auto type = tree.getType().toString();

    g.setFont (font);
    g.setColour (juce::Colours::black);
    g.drawText (type, 0, 0, width, height, juce::Justification::centredLeft, false);

    // With a type text 60 pixels wide the properties start at 80; in a width of 300 they get 220,
    // and in a width of 50 jmax gives 0 instead of -30.
    const int propertiesX = (int) (font.getStringWidthFloat (type) + 20.0f);
    g.setColour (juce::Colours::blue);
    g.drawText (getPropertiesText(), propertiesX, 0, juce::jmax (width - propertiesX, 0), height,
                juce::Justification::centredLeft, true);
}

void ValueTreeDebuggerMain::Item::itemSelectionChanged (bool isNowSelected)
{
    if (! isNowSelected || propertiesEditor == nullptr)
        return;

    tree.removeListener (this);
    propertiesEditor->setSource (tree);
    tree.addListener (this);
}

void ValueTreeDebuggerMain::Item::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier&)
{
    // Listeners also hear changes in nodes further down, which are not this item's to draw.
    if (changed != tree)
        return;

    tree.removeListener (this);
    repaintItem();
    tree.addListener (this);
}

void ValueTreeDebuggerMain::Item::treeChildrenChanged (const juce::ValueTree& parent)
{
    // Only the item whose own children changed rebuilds; a change deeper down leaves its sub-items
    // alone.
    if (parent == tree)
        updateSubItems();

    treeHasChanged();
}

void ValueTreeDebuggerMain::Item::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) { treeChildrenChanged (parent); }
void ValueTreeDebuggerMain::Item::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) { treeChildrenChanged (parent); }
void ValueTreeDebuggerMain::Item::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) { treeChildrenChanged (parent); }
void ValueTreeDebuggerMain::Item::valueTreeRedirected (juce::ValueTree& redirected) { treeChildrenChanged (redirected); }
void ValueTreeDebuggerMain::Item::valueTreeParentChanged (juce::ValueTree&) { treeHasChanged(); }

//==============================================================================
ValueTreeDebuggerMain::ValueTreeDebuggerMain()
    : layoutResizer (&layout, 1, false)
{
    // Negative sizes are shares of the whole: minimum, maximum, preferred. At a height of 700 the
    // tree prefers 60% (about 420 pixels), the panel 40%, and the bar stays at 5.
    layout.setItemLayout (0, -0.1, -0.9, -0.6);
    layout.setItemLayout (1, 5, 5, 5);
    layout.setItemLayout (2, -0.1, -0.9, -0.4);

    setSize (1000, 700);
    addAndMakeVisible (treeView);
    addAndMakeVisible (propertyEditor);
    addAndMakeVisible (layoutResizer);
}

ValueTreeDebuggerMain::~ValueTreeDebuggerMain()
{
    treeView.setRootItem (nullptr);
}

void ValueTreeDebuggerMain::resized()
{
    juce::Component* components[] = { &treeView, &layoutResizer, &propertyEditor };
    layout.layOutComponents (components, 3, 0, 0, getWidth(), getHeight(), true, true);
}

void ValueTreeDebuggerMain::setTree (juce::ValueTree newTree)
{
    if (! newTree.isValid())
    {
        treeView.setRootItem (nullptr);
        rootItem.reset();
        propertyEditor.clear();
        tree = {};
        return;
    }

    // The same node given again keeps the items, and with them what is open and selected.
    if (newTree == tree)
        return;

    // A new tree replaces the shown one, so the window always shows what it was last given.
    treeView.setRootItem (nullptr);
    propertyEditor.clear();
    tree = newTree;
    rootItem = std::make_unique<Item> (&propertyEditor, tree);
    treeView.setRootItem (rootItem.get());
}

} // namespace Solvane
