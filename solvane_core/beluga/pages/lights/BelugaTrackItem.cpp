/*
 * Shows one track as a tab and passes what the user does on to its owner. The tab knows no track:
 * it starts from a name and a flag, and changes leave through onToggle, onClick and onRename, each
 * skipped while unset. A finished name edit runs through commitRename, so the label and the owner
 * get the same cleaned name.
 */
#include "BelugaTrackItem.h"

#include "LightCardColours.h"
#include "ShowEntryMenu.h"

namespace Solvane
{
using namespace Beluga;

BelugaTrackItem::BelugaTrackItem (const juce::String& name, bool enabled)
{
    enableToggle.setToggleState (enabled, juce::dontSendNotification);
    enableToggle.setColour (juce::ToggleButton::tickColourId, LightCardColours::amber);
    enableToggle.setColour (juce::ToggleButton::tickDisabledColourId, LightCardColours::muted);
    enableToggle.onClick = [this]
    {
        if (onToggle)
            onToggle (enableToggle.getToggleState());
    };
    addAndMakeVisible (enableToggle);

    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    nameLabel.setFont (juce::Font (15.0f, juce::Font::bold));
    nameLabel.setMinimumHorizontalScale (1.0f);
    // Presses on the name must fall through to the tab, whose mouseDown and mouseDoubleClick do
    // the selecting, the menu and the renaming.
    nameLabel.setInterceptsMouseClicks (false, false);
    // The label creates a new editor each time, so the length limit and colour are set again at
    // every showing.
    nameLabel.onEditorShow = [this]
    {
        if (auto* editor = nameLabel.getCurrentTextEditor())
        {
            editor->setInputRestrictions (maxNameLength);
            editor->setColour (juce::TextEditor::highlightColourId, LightCardColours::amber);
        }
    };
    nameLabel.onTextChange = [this] { commitRename (nameLabel.getText()); };
    addAndMakeVisible (nameLabel);
}

juce::String BelugaTrackItem::cleanTrackName (const juce::String& typed)
{
    // Cutting comes before trimming, so leading spaces use up the limit: 3 spaces and 20 letters
    // leave 17 letters.
    auto name = typed.substring (0, maxNameLength).trim();
    return name.isEmpty() ? juce::String ("New Track") : name;
}

void BelugaTrackItem::commitRename (const juce::String& typed)
{
    auto name = cleanTrackName (typed);
    // Without a notification, or onTextChange would call this method again.
    nameLabel.setText (name, juce::dontSendNotification);
    if (onRename)
        onRename (name);
}

void BelugaTrackItem::startRename()
{
    nameLabel.showEditor();
}

juce::StringArray BelugaTrackItem::menuEntries()
{
    return { "Cut", "Copy", "Duplicate", "Paste", "Replace", "Rename", "Delete", "Import", "Export" };
}

void BelugaTrackItem::showMenu (juce::Point<int> screenPosition)
{
    // The only track can be neither cut nor deleted.
    showEntryMenu (*this, screenPosition, menuEntries(), { 4, 6 },
                   [this] (const juce::String& entry) { return canDelete || (entry != "Cut" && entry != "Delete"); });
}

void BelugaTrackItem::paint (juce::Graphics& g)
{
    if (! selected)
        return;
    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::Path tab;
    tab.startNewSubPath (0.0f, h);
    tab.lineTo (0.0f, 7.0f);
    tab.quadraticTo (0.0f, 0.0f, 7.0f, 0.0f);
    tab.lineTo (w - 7.0f, 0.0f);
    tab.quadraticTo (w, 0.0f, w, 7.0f);
    tab.lineTo (w, h);
    tab.closeSubPath();
    g.setColour (juce::Colour (0xFF505050));
    g.fillPath (tab);
}

void BelugaTrackItem::resized()
{
    // At width 150 the box gets 28 and the name starts at 40 with 110 left; at width 30 they get
    // 14 and 4.
    auto toggleW = juce::jmax (0, juce::jmin (getWidth() - 16, 28));
    enableToggle.setBounds (8, 3, toggleW, juce::jmax (0, getHeight() - 3));
    auto labelX = 8 + toggleW + 4;
    nameLabel.setBounds (labelX, 3, juce::jmax (0, getWidth() - labelX), juce::jmax (0, getHeight() - 3));
}

void BelugaTrackItem::mouseDown (const juce::MouseEvent& e)
{
    // Opening the menu does not select the tab.
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
        showMenu (e.getScreenPosition());
    else if (onClick)
        onClick();
}

void BelugaTrackItem::mouseDoubleClick (const juce::MouseEvent&)
{
    startRename();
}
} // namespace Solvane
