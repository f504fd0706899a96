/*
 * Edits a Copy in place: the simple controls write their field at once, while changes to the
 * offset list go through insertOffset() or removeOffset() and then rebuild(). Offsets, angles and
 * collapse flags are parallel lists matched by index, and the cards hold pointers into the first
 * two. Changing the length of those lists therefore has to be followed by rebuild(), which makes
 * new cards and ends in relayout() to place them and work out the preferred size.
 */
#include "CopyEditor.h"

#include "EditorControls.h"
#include "OffsetGridAngle.h"

namespace Solvane::Beluga
{
using namespace EditorControls;

CopyEditor::CopyEditor (Copy* copyToEdit) : copy (copyToEdit)
{
    initCombo (*this, modeBox, { "Static", "Animate", "Interpolate", "Rand Single", "Rand Loop" }, (int) copy->copyMode + 1, [this] (int id) {
        copy->copyMode = (CopyType) (id - 1);
        // The cards are told at creation whether the mode is Interpolate, so a mode change has to
        // make them again.
        rebuild();
    });
    initCombo (*this, gridBox, { "Full", "Square" }, copy->grid == GridType::Square ? 2 : 1,
               [this] (int id) { copy->grid = id == 2 ? GridType::Square : GridType::Full; });
    initToggle (*this, wrapToggle, "Wrap", copy->wrap, [this] (bool on) { copy->wrap = on; });

    initLabel (*this, rateLabel, "Rate");
    initLabel (*this, gateLabel, "Gate");
    initLabel (*this, pinchLabel, "Pinch");
    initDurationSlider (*this, rateSlider, copy->time);
    initGateSlider (*this, gateSlider, copy->gate);
    pinchSlider.textFromValueFunction = [] (double v) { return juce::String (v, 2); };
    initSlider (*this, pinchSlider, -2.0, 2.0, 0.05, copy->pinch, 0xFFFFB608, 48, [this] (double v) { copy->pinch = v; });
    pinchSlider.updateText();

    initToggle (*this, bilateralToggle, "Bilateral", copy->bilateral, [this] (bool on) { copy->bilateral = on; });
    initToggle (*this, reverseToggle, "Reverse", copy->reverse, [this] (bool on) { copy->reverse = on; });
    initToggle (*this, infiniteToggle, "Infinite", copy->infinite, [this] (bool on) { copy->infinite = on; });

    for (auto* plus : { &addFirstButton, &addLastButton })
    {
        plus->setName ("Add");
        plus->strokeWidth = 1.5f;
        addChildComponent (plus);
    }
    // The first button stays visible so an empty list can be filled; relayout() shows the last one
    // only when there are cards.
    addFirstButton.setVisible (true);
    addFirstButton.onClick = [this] { insertOffset (0); };
    addLastButton.onClick = [this] { insertOffset ((int) copy->offsets.size()); };

    rebuild();
}

CopyEditor::~CopyEditor()
{
    // Members are destroyed in reverse order, so collapsedOffsets would go before the cards whose
    // callbacks use it. Emptying the list here removes the cards first.
    while (! offsetCards.isEmpty())
        offsetCards.removeLast();
}

void CopyEditor::insertOffset (int index)
{
    const int n = (int) copy->offsets.size();
    index = juce::jlimit (0, n, index);
    // Inserting can move the vector's storage, which leaves the existing cards with stale pointers
    // until rebuild() replaces them.
    copy->offsets.insert (copy->offsets.begin() + index, Offset { 0, 0, false, 5, 5 });
    // The angle list may be shorter than the offsets, so its position is limited to its own end.
    copy->angles.insert (copy->angles.begin() + juce::jmin ((size_t) index, copy->angles.size()), 0);
    collapsedOffsets.insert (collapsedOffsets.begin() + (std::ptrdiff_t) juce::jmin ((size_t) index, collapsedOffsets.size()), false);
    rebuild();
}

void CopyEditor::removeOffset (int i)
{
    // Each list is checked against its own length, since they need not match before rebuild()
    // evens them out.
    if (i >= 0 && i < (int) copy->offsets.size())
        copy->offsets.erase (copy->offsets.begin() + i);
    if (i >= 0 && i < (int) copy->angles.size())
        copy->angles.erase (copy->angles.begin() + i);
    if (i >= 0 && i < (int) collapsedOffsets.size())
        collapsedOffsets.erase (collapsedOffsets.begin() + i);
    rebuild();
}

void CopyEditor::rebuild()
{
    while (! offsetCards.isEmpty())
        offsetCards.removeLast();

    // Every grid points into these vectors: an angle for each offset, or a grid would read past the end.
    while (copy->angles.size() < copy->offsets.size())
        copy->angles.push_back (0);

    collapsedOffsets.resize (copy->offsets.size(), false);

    const bool interpolate = copy->copyMode == CopyType::Interpolate;

    for (size_t i = 0; i < copy->offsets.size(); ++i)
    {
        auto* card = new DeviceControl ("Offset " + juce::String ((int) i + 1));
        auto content = std::make_unique<OffsetGridAngle> (&copy->offsets[i], &copy->angles[i], interpolate);
        card->editorWidth = 150;
        card->editorHeight = 186;
        card->addChildComponent (*content);
        content->setVisible (! collapsedOffsets[i]);
        card->editor = std::move (content);
        card->resized();

        // This runs before onCollapse is set, so restoring the state cannot call relayout() on a
        // half-built row.
        if (collapsedOffsets[i] && ! card->collapsed)
            card->setCollapsed (true);

        // The callbacks keep this number by value. It stays right because a change to the list
        // replaces all the cards and their indices.
        const int index = (int) i;
        card->onClose = [this, index] { removeOffset (index); };
        card->onCollapse = [this, index] (bool isCollapsed) {
            if (index < (int) collapsedOffsets.size())
                collapsedOffsets[(size_t) index] = isCollapsed;
            relayout();
        };

        addAndMakeVisible (card);
        offsetCards.add (card);
    }

    relayout();
}

// Positions are fixed numbers and card sizes, not shares of the current width, so resized() can
// simply repeat this.
void CopyEditor::relayout()
{
    modeBox.setBounds (6, 4, 178, 22);
    gridBox.setBounds (6, 30, 80, 22);
    wrapToggle.setBounds (92, 30, 92, 22);
    rateLabel.setBounds (6, 56, 46, 22);
    rateSlider.setBounds (54, 56, 130, 22);
    gateLabel.setBounds (6, 80, 46, 22);
    gateSlider.setBounds (54, 80, 130, 22);
    pinchLabel.setBounds (6, 104, 46, 22);
    pinchSlider.setBounds (54, 104, 130, 22);
    bilateralToggle.setBounds (6, 128, 178, 20);
    reverseToggle.setBounds (6, 150, 178, 20);
    infiniteToggle.setBounds (6, 172, 178, 20);
    dividerX = 194;

    int newW = 254, newH = 200;

    if (! offsetCards.isEmpty())
    {
        addLastButton.setVisible (true);
        // The tallest card sets the row height, with 40 as the least, and the cards and buttons
        // are centred on it.
        int rowH = 40;
        for (auto* card : offsetCards)
            rowH = juce::jmax (rowH, card->preferredHeight());

        const int buttonY = (rowH - 24) / 2 + 4;
        addFirstButton.setBounds (198, buttonY, 24, 24);
        int x = 230;

        for (auto* card : offsetCards)
        {
            card->setBounds (x, (rowH - card->preferredHeight()) / 2 + 4, card->preferredWidth(), card->preferredHeight());
            x += card->getWidth() + 8;
        }

        addLastButton.setBounds (x, buttonY, 24, 24);
        // With one card 160 wide and 200 high, x ends at 230 + 160 + 8 = 398, so the width is 430
        // and the height 210.
        newW = x + 32;
        newH = juce::jmax (rowH, 190) + 10;
    }
    else
    {
        addLastButton.setVisible (false);
        addFirstButton.setBounds (214, 85, 24, 24);
    }

    keepPreferredSize (preferredW, preferredH, newW, newH);

    repaint();
}

void CopyEditor::resized()
{
    relayout();
}

void CopyEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF2A2A2A));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    g.setColour (juce::Colour (0xFF555555));
    g.drawLine ((float) dividerX, 4.0f, (float) dividerX, (float) (juce::jmax (preferredH, 44) - 4), 1.0f);
}
} // namespace Solvane::Beluga
