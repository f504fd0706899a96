/*
 * Lays out a Group's chains as a list beside the editor of the selected chain, or just an add
 * button when there are none. rebuild renews the items and brings the selection back into range;
 * selectChain only switches the shown chain. Both end in relayout, which works out the preferred
 * size from the list and the chain's area.
 */
#include "GroupEditor.h"

#include "../../lights/Group.h"
#include "LightCardColours.h"

namespace Solvane::Beluga
{
GroupEditor::GroupEditor (Group* edited) : ChainListEditor (edited, 160, 120), group (edited)
{
    addChildComponent (chainEditor);
    addAndMakeVisible (addButton);
    rebuild();
}

GroupEditor::~GroupEditor()
{
    // The chains' hooks refer to the items weakly; nothing else to undo.
}

void GroupEditor::rebuild()
{
    // Items come first, since the clamp below needs their new count, and the chain is shown before
    // relayout measures it.
    rebuildItems();
    const int n = (int) items.size();
    if (selectedChain < 0)
        selectedChain = 0;
    if (selectedChain >= n)
        selectedChain = juce::jmax (0, n - 1);
    showSelectedChain();
    relayout();
}

void GroupEditor::selectChain (int index)
{
    selectedChain = index;
    showSelectedChain();
    relayout();
}

void GroupEditor::relayout()
{
    const int n = (int) items.size();
    int newW, newH;
    if (n == 0)
    {
        chainEditor.setVisible (false);
        addButton.setBounds (getLocalBounds().withSizeKeepingCentre (24, 24));
        newW = 160;
        newH = 120;
    }
    else
    {
        chainEditor.setVisible (true);
        for (int k = 0; k < n; ++k)
            items[(size_t) k]->setBounds (4, 4 + 30 * k, 100, 26);
        addButton.setBounds (42, 4 + 30 * n, 24, 24);
        // With two chains the rows are at y 4 and 34, the button at 64 and the list bottom at 92.
        // A chain area 150 high then makes total 158 and the chain editor 150 high.
        const int listBottom = 4 + 30 * n + 28;
        auto area = chainEditor.areaSize();
        const int total = juce::jmax (area.y + 8, listBottom);
        chainEditor.setBounds (116, 4, area.x, total - 8);
        newW = area.x + 130;
        newH = total;
    }

    keepPreferredSize (prefWidth, prefHeight, newW, newH);
    repaint();
}

void GroupEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF2A2A2A));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    if (group != nullptr && ! group->chains.empty())
    {
        g.setColour (LightCardColours::titleLine);
        g.drawVerticalLine (108, 4.0f, (float) (juce::jmax (prefHeight, 44) - 4));
    }
}
} // namespace Solvane::Beluga
