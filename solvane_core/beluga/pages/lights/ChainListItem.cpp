/*
 * Draws one row of a chain list and turns clicks into callbacks. The item changes no chain itself:
 * the owner sets the selected flag and mute state, and supplies onClick, onClose and onMenuAction.
 * A plain click calls onClick, while a popup or Ctrl click opens the menu.
 */
#include "ChainListItem.h"

#include "LightCardColours.h"
#include "ShowEntryMenu.h"

namespace Solvane::Beluga
{
ChainListItem::ChainListItem (const juce::String& name)
{
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setFont (juce::Font (13.0f, juce::Font::bold));
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    nameLabel.setColour (juce::Label::textColourId, LightCardColours::amber);
    // The label and the dot let clicks through, so that the whole row apart from the close button
    // reaches mouseDown.
    nameLabel.setInterceptsMouseClicks (false, false);
    dot.setInterceptsMouseClicks (false, false);
    closeButton.onClick = [this]
    {
        if (onClose)
        {
            // Works on a copy because the callback may delete this item, and onClose with it,
            // while it is still running.
            auto close = onClose;
            close();
        }
    };
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (dot);
    addAndMakeVisible (closeButton);
}

juce::StringArray ChainListItem::menuEntries (bool isMuted)
{
    // These texts are also the command names that chainMenuAction compares, so a reworded entry
    // must be changed there too.
    return { "Cut", "Copy", "Duplicate", "Paste", "Replace", isMuted ? "Unmute" : "Mute", "Import", "Export" };
}

void ChainListItem::setMuted (bool shouldMute)
{
    muted = shouldMute;
    nameLabel.setColour (juce::Label::textColourId, muted ? LightCardColours::muted : LightCardColours::amber);
    repaint();
}

void ChainListItem::showMenu (juce::Point<int> screenPosition)
{
    showEntryMenu (*this, screenPosition, menuEntries (muted), { 4, 5 });
}

void ChainListItem::mouseDown (const juce::MouseEvent& e)
{
    // The menu click does not call onClick, so opening the menu leaves the selection alone.
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
        showMenu (e.getScreenPosition());
    else if (onClick)
        onClick();
}

void ChainListItem::paint (juce::Graphics& g)
{
    auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (selected ? 0xFF5A5A5A : 0xFF3A3A3A));
    g.fillRoundedRectangle (bounds, 5.0f);
    if (selected)
    {
        g.setColour (LightCardColours::amber);
        // The outline is inset by 1 on each side so its 1.5 stroke is not cut off at the edge; the
        // lower limit of 0 keeps a tiny row from giving a negative size.
        g.drawRoundedRectangle (bounds.withSizeKeepingCentre (juce::jmax (0.0f, bounds.getWidth() - 2.0f),
                                                              juce::jmax (0.0f, bounds.getHeight() - 2.0f)),
                                5.0f, 1.5f);
    }
}

void ChainListItem::resized()
{
    auto area = getLocalBounds().withTrimmedLeft (6).withTrimmedRight (6);
    // Space is taken from the right, then the left, and the name gets the rest: a row 150 wide
    // leaves 138 after the margins, then 18 for the close button, 10 for the dot and 110 for the
    // name.
    auto closeColumn = area.removeFromRight (juce::jmin (18, area.getWidth()));
    closeButton.setBounds (juce::Rectangle<int> (16, 16).withCentre (closeColumn.getCentre()));
    dot.setBounds (area.removeFromLeft (juce::jmin (10, area.getWidth())));
    nameLabel.setBounds (area);
}
} // namespace Solvane::Beluga
