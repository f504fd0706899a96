/*
 * Shows a Multi in columns: the preprocess chain, the mode with the chain list, and the selected
 * chain if there is one. rebuild() renews the list and clamps the selection, syncSelection() then
 * updates what depends on the selected chain, and relayout() finally measures and places
 * everything. A mode change or a new selection enters at syncSelection(), a change in the
 * preprocess editor at relayout(). The key grid points into the selected chain's flags, so that
 * pointer is renewed on each sync.
 */
#include "MultiEditor.h"

#include "../../lights/Multi.h"
#include "LightCardColours.h"

namespace Solvane::Beluga
{
MultiEditor::MultiEditor (Multi* edited) : ChainListEditor (edited, 200, 140), multi (edited)
{
    preprocessLabel.setText ("Preprocess", juce::dontSendNotification);
    preprocessLabel.setColour (juce::Label::textColourId, LightCardColours::lightGrey);
    preprocessLabel.setFont (juce::Font (12.0f, juce::Font::bold));
    addAndMakeVisible (preprocessLabel);
    preprocessDot.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (preprocessDot);
    if (multi != nullptr && multi->preprocess != nullptr)
    {
        // The hook is stored in the chain, which can outlive this editor. The safe pointer turns
        // null once the dot is destroyed, so a late call does nothing.
        juce::Component::SafePointer<ActivityDot> safeDot (&preprocessDot);
        multi->preprocess->activityHook = [safeDot] (const SignalList&)
        {
            if (safeDot != nullptr)
                safeDot->flash();
        };
    }

    preprocessEditor.onChanged = [this] { relayout(); };
    preprocessEditor.chain = multi != nullptr ? multi->preprocess.get() : nullptr;
    preprocessEditor.rebuild();
    addAndMakeVisible (preprocessEditor);

    modeBox.addItemList ({ "Forward", "Backward", "Random", "Random+", "Key" }, 1);
    modeBox.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    modeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF333333));
    // Ids are the enum value plus one, so the item order must follow MultiType. The initial value
    // is set silently, before there is anything to react to.
    if (multi != nullptr)
        modeBox.setSelectedId ((int) multi->mode + 1, juce::dontSendNotification);
    modeBox.onChange = [this]
    {
        // Id 0 means no selection and would otherwise turn into mode -1.
        if (multi != nullptr && modeBox.getSelectedId() > 0)
            multi->mode = (MultiType) (modeBox.getSelectedId() - 1);
        syncSelection();
    };
    addAndMakeVisible (modeBox);

    addAndMakeVisible (addButton);

    routeKeysLabel.setText ("Route keys", juce::dontSendNotification);
    routeKeysLabel.setColour (juce::Label::textColourId, LightCardColours::lightGrey);
    routeKeysLabel.setFont (juce::Font (11.0f));
    // These three start hidden: syncSelection() decides on the key controls and relayout() on the
    // chain editor.
    addChildComponent (routeKeysLabel);
    addChildComponent (keyGrid);
    addChildComponent (chainEditor);
    rebuild();
}

MultiEditor::~MultiEditor() = default;

void MultiEditor::rebuild()
{
    rebuildItems();
    const int n = (int) items.size();
    // With no chains the selection is -1. Otherwise it is pulled into the list: index 3 becomes 2
    // when three chains remain, and -1 becomes 0.
    if (n == 0)
        selectedChain = -1;
    else
        selectedChain = juce::jlimit (0, n - 1, selectedChain);
    syncSelection();
}

void MultiEditor::selectChain (int index)
{
    selectedChain = index;
    syncSelection();
}

void MultiEditor::syncSelection()
{
    // The selection is brought up to date first, because the lines below read chainEditor.chain.
    // multi is dereferenced only when there is a chain.
    showSelectedChain();
    const bool gridShown = chainEditor.chain != nullptr && multi->mode == MultiType::Key;
    keyGrid.setVisible (gridShown);
    routeKeysLabel.setVisible (gridShown);
    // Clearing the pointer when the grid is hidden keeps it from holding on to the flags of a
    // chain no longer shown.
    keyGrid.keys = gridShown ? &chainEditor.chain->routeKeys : nullptr;
    keyGrid.repaint();
    relayout();
}

void MultiEditor::relayout()
{
    const int n = (int) items.size();
    auto pre = preprocessEditor.areaSize();
    const bool shown = chainEditor.chain != nullptr;
    juce::Point<int> shownArea;
    int kW = 0, kH = 0;
    if (shown)
    {
        shownArea = chainEditor.areaSize();
        if (keyGrid.isVisible())
        {
            // The key block spans y = 4 to 131, where the chain editor then starts, so it adds 127
            // to that column's height.
            kW = 200;
            kH = 127;
        }
    }
    // The tallest column decides. Three chains need 30 * 3 + 58 = 148, which leaves room for the
    // add button at y = 120 to 144.
    const int total = juce::jmax (40, pre.y + 18, 30 * n + 58, kH + shownArea.y);

    preprocessDot.setBounds (6, 4, 10, 16);
    preprocessLabel.setBounds (18, 4, juce::jmax (0, pre.x - 12), 16);
    preprocessEditor.setBounds (6, 22, pre.x, juce::jmax (total - 18, pre.y));
    preprocessSeparatorX = pre.x + 12;

    const int x1 = pre.x + 18;
    modeBox.setBounds (x1, 4, 100, 22);
    for (int k = 0; k < n; ++k)
        items[(size_t) k]->setBounds (x1, 30 + 30 * k, 100, 26);
    addButton.setBounds (pre.x + 56, 30 + 30 * n, 24, 24);
    chainSeparatorX = pre.x + 132;
    chainShown = shown;
    chainEditor.setVisible (shown);

    // With a preprocess width of 150 and no chain shown this gives 288; a chain 180 wide in Key
    // mode gives 150 + 152 + 200 = 502, since the key grid is the wider part.
    int newW = pre.x + 138;
    if (shown)
    {
        const int x2 = pre.x + 138;
        int y = 4;
        if (keyGrid.isVisible())
        {
            auto gridW = juce::jmax (shownArea.x, 200);
            routeKeysLabel.setBounds (x2, 4, gridW, 16);
            keyGrid.setBounds (x2, 22, gridW, 103);
            y = 131;
        }
        chainEditor.setBounds (x2, y, shownArea.x, juce::jmax (total - y + 4, shownArea.y));
        newW = pre.x + 152 + juce::jmax (shownArea.x, kW);
    }
    const int newH = total + 8;
    keepPreferredSize (prefWidth, prefHeight, newW, newH);
    repaint();
}

void MultiEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF2A2A2A));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    g.setColour (LightCardColours::titleLine);
    // The separators stop 4 pixels short of the preferred height, and reach at least y = 40.
    const auto bottom = (float) (juce::jmax (prefHeight, 44) - 4);
    g.drawVerticalLine (preprocessSeparatorX, 4.0f, bottom);
    if (chainShown)
        g.drawVerticalLine (chainSeparatorX, 4.0f, bottom);
}
} // namespace Solvane::Beluga
