/*
 * Edits a Choke: a box sets its target number, and an embedded ChainEditor shows its single chain.
 * The chain can be copied, muted, exported or replaced from a menu on the top strip. Replacing it
 * destroys the old chain, so chainReplaced must then hand the new one to the chain editor and to
 * the activity dot. Size changes in the chain view come back through relayout, which works out the
 * preferred size.
 */
#include "ChokeEditor.h"

#include "../../lights/Choke.h"
#include "../../lights/LightFiles.h"
#include "ChainCommands.h"
#include "LightCardColours.h"
#include "LightFileDialogs.h"

namespace Solvane::Beluga
{
ChokeEditor::ChokeEditor (Choke* edited) : choke (edited)
{
    targetLabel.setText ("Target", juce::dontSendNotification);
    targetLabel.setColour (juce::Label::textColourId, LightCardColours::lightGrey);
    targetLabel.setFont (juce::Font (11.0f));
    addAndMakeVisible (targetLabel);

    // Item ids equal the target numbers, starting at 1 because a combo box uses id 0 for no
    // selection.
    for (int i = 1; i <= 16; ++i)
        targetBox.addItem (juce::String (i), i);
    targetBox.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    targetBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF333333));
    // Only the display is limited: a stored target of 20 shows as 16, and no change is sent, so
    // the stored value stays until the user picks another.
    if (choke != nullptr)
        targetBox.setSelectedId (juce::jlimit (1, 16, choke->target), juce::dontSendNotification);
    targetBox.onChange = [this]
    {
        if (choke != nullptr && targetBox.getSelectedId() > 0)
            choke->target = targetBox.getSelectedId();
    };
    addAndMakeVisible (targetBox);
    chainDot.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (chainDot);
    wireChainDot();

    // Set before the first rebuild, so that later size changes in the chain view resize this card
    // as well.
    chainEditor.onChanged = [this] { relayout(); };
    chainEditor.chain = choke != nullptr ? choke->chain.get() : nullptr;
    chainEditor.rebuild();
    addAndMakeVisible (chainEditor);
    relayout();
}

ChokeEditor::~ChokeEditor() = default;

void ChokeEditor::wireChainDot()
{
    if (choke == nullptr || choke->chain == nullptr)
        return;
    // The hook belongs to the chain, not to this editor: it can outlast the dot, and a replacement
    // chain needs a new one.
    juce::Component::SafePointer<ActivityDot> safeDot (&chainDot);
    choke->chain->activityHook = [safeDot] (const SignalList&)
    {
        if (safeDot != nullptr)
            safeDot->flash();
    };
}

void ChokeEditor::relayout()
{
    targetLabel.setBounds (6, 4, 46, 22);
    targetBox.setBounds (54, 4, 60, 22);
    chainDot.setBounds (118, 4, 12, 22);
    // An empty chain takes 122 x 56, matching the width of the header controls, so the card
    // becomes 122 + 12 = 134 wide and 56 + 38 = 94 high.
    auto area = chainEditor.areaSize ({ 122, 56 });
    area.y = juce::jmax (40, area.y);
    chainEditor.setBounds (6, 32, area.x, area.y);
    const int newW = juce::jmax (area.x, 122) + 12, newH = area.y + 38;
    keepPreferredSize (prefWidth, prefHeight, newW, newH);
    repaint();
}

void ChokeEditor::resized()
{
    relayout();
}

void ChokeEditor::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF2A2A2A));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
}

juce::StringArray ChokeEditor::chainMenuEntries (bool chainEnabled)
{
    return { "Cut", "Copy", "Duplicate", "Paste", "Replace", chainEnabled ? "Mute" : "Unmute", "Import", "Export" };
}

void ChokeEditor::mouseDown (const juce::MouseEvent& e)
{
    // Only the header strip opens the chain menu; its controls end at 26, and the chain view
    // starts at 32.
    if ((e.mods.isPopupMenu() || e.mods.isCtrlDown()) && e.y < 28)
        showChainMenu (e.getScreenPosition());
}

void ChokeEditor::chainReplaced()
{
    // The chain editor still points at the destroyed chain, so the pointer is replaced before
    // rebuild or relayout can read it.
    chainEditor.chain = choke != nullptr ? choke->chain.get() : nullptr;
    chainEditor.rebuild();
    wireChainDot();
    relayout();
}

void ChokeEditor::showChainMenu (juce::Point<int> screenPosition)
{
    // Without a chain the entry reads Mute, and chokeChainMenuAction then does nothing.
    const bool enabled = choke == nullptr || choke->chain == nullptr || choke->chain->enabled;
    auto entries = chainMenuEntries (enabled);
    juce::PopupMenu menu;
    for (int i = 0; i < entries.size(); ++i)
    {
        // Cut and Duplicate, entries 0 and 2, are greyed out: a Choke holds exactly one chain, and
        // chokeChainMenuAction has no case for them.
        menu.addItem (i + 1, entries[i], i != 0 && i != 2);
        if (i == 4 || i == 5)
            menu.addSeparator();
    }
    juce::Component::SafePointer<ChokeEditor> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 }),
                        [safe, entries] (int result)
                        {
                            // Ids are the entry index plus 1, because a dismissed menu returns 0.
                            if (safe == nullptr || result < 1 || result > entries.size())
                                return;
                            // Checked again after the action, since an import dialog may have been
                            // open meanwhile and the editor closed. Mute also returns true, and
                            // the full refresh does no harm to it.
                            if (chokeChainMenuAction (safe->choke, entries[result - 1]) && safe != nullptr)
                                safe->chainReplaced();
                        });
}

static bool replaceChokeChain (Choke& choke, const juce::var& value, const juce::String& title)
{
    juce::String error;
    auto chain = chainFromValue (value, error);
    if (chain == nullptr)
    {
        // With an empty title the refusal stays silent, as for Paste and Replace; Import passes a
        // title and shows the reason.
        if (title.isNotEmpty())
            LightFileDialogs::showRefusal (title, error);
        return false;
    }
    // Reached only with a valid chain, so a refused value leaves the current one in place. The
    // Choke is rewired after the swap to take in the new chain.
    choke.chain = std::move (chain);
    choke.rewire();
    return true;
}

// True tells the caller to refresh its view; false covers refusals, cancelled dialogs and commands
// such as Copy that change nothing shown.
bool chokeChainMenuAction (Choke* choke, const juce::String& item)
{
    if (choke == nullptr || choke->chain == nullptr)
        return false;
    if (item == "Copy")
    {
        chainClipboard() = serializeChain (choke->chain.get());
        return false;
    }
    if (item == "Export")
    {
        exportChainToFile (choke->chain.get());
        return false;
    }
    if (item == "Mute" || item == "Unmute")
    {
        choke->chain->enabled = item == "Unmute";
        return true;
    }
    // With a single chain there is no place to insert another, so Paste does the same as Replace.
    if (item == "Paste" || item == "Replace")
        return chainClipboard().isArray() && replaceChokeChain (*choke, chainClipboard(), {});
    if (item == "Import")
    {
        auto value = importChainVarFromFile();
        return ! value.isVoid() && replaceChokeChain (*choke, value, "Import Chain");
    }
    return false;
}
} // namespace Solvane::Beluga
