/*
 * Tests the value tree debugger window: a tree view above a property panel, both fed by one
 * juce::ValueTree. A ValueTree is a handle to shared data, so the tests change their own copy and
 * look for the effect in the view, or edit in the panel and read the result from the tree.
 * Sub-items are examined after the root item has been opened.
 */
#include "ShellFixture.h"
#include "ValueTreeDebugger.h"

using Solvane::ValueTreeDebugger;
using Solvane::ValueTreeDebuggerMain;

namespace
{
juce::ValueTree makeTree()
{
    juce::ValueTree root ("Device");
    root.setProperty ("name", "Dunlin", nullptr);
    root.setProperty ("slot", 3, nullptr);

    juce::ValueTree page ("Page");
    page.setProperty ("index", 0, nullptr);
    // An object has no text form to edit, which gives the property panel a value it must lock.
    page.setProperty ("blob", juce::var (new juce::DynamicObject()), nullptr);
    root.appendChild (page, nullptr);
    root.appendChild (juce::ValueTree ("Page"), nullptr);
    return root;
}

ValueTreeDebuggerMain::Item& itemAt (juce::TreeViewItem* item)
{
    return *dynamic_cast<ValueTreeDebuggerMain::Item*> (item);
}
} // namespace

TEST (ValueTreeDebugger, OpensAsAWindowShowingTheTree)
{
    auto tree = makeTree();
    ValueTreeDebugger debugger (tree);

    EXPECT_EQ (debugger.getName(), "Value Tree Debugger");
    EXPECT_TRUE (debugger.isVisible());
    EXPECT_TRUE (debugger.isOnDesktop());
    auto& main = debugger.getMain();
    EXPECT_EQ (main.getBounds().getWidth(), 1000);
    EXPECT_EQ (main.getBounds().getHeight(), 700);

    // Tree above, a 5-pixel bar, the property panel below.
    auto& view = main.getTreeView();
    EXPECT_EQ (view.getY(), 0);
    // The bar's 5 pixels come off first: 0.6 * 695 = 417, give or take 2 for rounding.
    EXPECT_NEAR (view.getHeight(), 0.6 * (700 - 5), 2);
    EXPECT_EQ (main.getPropertyEditor().getY(), view.getBottom() + 5);
    EXPECT_EQ (main.getPropertyEditor().getBottom(), 700);

    auto* root = view.getRootItem();
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->mightContainSubItems());
    EXPECT_EQ (root->getUniqueName(), "1");
    // Each property is preceded by a space, hence the leading one, and they appear in the order
    // they were set.
    EXPECT_EQ (itemAt (root).getPropertiesText(), " name=Dunlin slot=3");

    root->setOpen (true);
    ASSERT_EQ (root->getNumSubItems(), 2);
    // The root answers "1" as well; JUCE needs these names to differ among siblings, not across
    // the whole tree.
    EXPECT_EQ (root->getSubItem (1)->getUniqueName(), "1");
    EXPECT_FALSE (root->getSubItem (1)->mightContainSubItems());

    // The tree's changes show at once.
    tree.appendChild (juce::ValueTree ("Extra"), nullptr);
    // Nothing is called on the debugger between the change and this check, so the view has to
    // follow the tree by itself.
    EXPECT_EQ (root->getNumSubItems(), 3);
    tree.removeChild (0, nullptr);
    EXPECT_EQ (root->getNumSubItems(), 2);

    debugger.closeButtonPressed();
    // Closing hides the window and must not delete it, as it is a local variable here.
    EXPECT_FALSE (debugger.isVisible());
}

TEST (ValueTreeDebugger, SelectedNodeIsEditedInThePropertyPanel)
{
    auto tree = makeTree();
    ValueTreeDebugger debugger (tree);
    auto& main = debugger.getMain();
    auto* root = main.getTreeView().getRootItem();
    root->setOpen (true);

    auto* page = root->getSubItem (0);
    // The second argument deselects other items first, leaving this node as the one whose
    // properties are shown.
    page->setSelected (true, true);
    auto& editor = main.getPropertyEditor();
    EXPECT_GT (editor.getTotalContentHeight(), 0);

    // One editable text per property; object values show "not editable" and cannot be changed.
    juce::Array<juce::TextPropertyComponent*> properties;
    // A std::function, because the lambda calls itself by name. It adds a component before
    // visiting its children, in child order, so the indices below follow the panel's order.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        if (auto* t = dynamic_cast<juce::TextPropertyComponent*> (&c))
            properties.add (t);
        for (auto* child : c.getChildren())
            collect (*child);
    };
    collect (editor);
    ASSERT_EQ (properties.size(), 2);
    EXPECT_EQ (properties[0]->getName(), "index");
    EXPECT_TRUE (properties[0]->isEnabled());
    EXPECT_EQ (properties[1]->getName(), "blob");
    EXPECT_FALSE (properties[1]->isEnabled());
    EXPECT_EQ (properties[1]->getText(), "not editable");

    properties[0]->setText ("7");
    // The panel was given text, so the value is converted before it is compared with a number.
    EXPECT_EQ ((int) tree.getChild (0).getProperty ("index"), 7);
}

TEST (ValueTreeDebugger, SourceCanBeReplacedOrCleared)
{
    ValueTreeDebugger debugger;
    auto& view = debugger.getMain().getTreeView();
    // Without a source there is no root item, the same state that an invalid tree must bring back
    // below.
    EXPECT_EQ (view.getRootItem(), nullptr);

    auto first = makeTree();
    debugger.setSource (first);
    ASSERT_NE (view.getRootItem(), nullptr);
    // Comparing ValueTrees asks whether both refer to the same node, so a copy with equal content
    // would fail.
    EXPECT_EQ (itemAt (view.getRootItem()).getTree(), first);

    juce::ValueTree second ("Other");
    debugger.setSource (second);
    EXPECT_EQ (itemAt (view.getRootItem()).getTree(), second);

    juce::ValueTree invalid;
    debugger.setSource (invalid);
    EXPECT_EQ (view.getRootItem(), nullptr);

    // Setting a source after clearing shows that the cleared view can still be used.
    debugger.setSource (first);
    ASSERT_NE (view.getRootItem(), nullptr);
    EXPECT_EQ (itemAt (view.getRootItem()).getTree(), first);
}
