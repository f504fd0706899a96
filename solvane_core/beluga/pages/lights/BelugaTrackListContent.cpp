/*
 * Builds one tab per project track and ties each tab to its track by index. Toggling and renaming
 * write straight into the project, while selection, menu choices and the add button go out through
 * onSelect, onMenu and onAdd. After tracks are added, removed or reordered, rebuild must run,
 * since the tabs keep the indices they were made with.
 */
#include "BelugaTrackListContent.h"

#include "../../lights/Project.h"
#include "LightCardColours.h"

namespace Solvane
{
using namespace Beluga;

BelugaTrackListContent::BelugaTrackListContent()
{
    addButton.strokeWidth = 1.5f;
    addButton.onClick = [this]
    {
        if (onAdd)
            onAdd();
    };
    addAndMakeVisible (addButton);
}

void BelugaTrackListContent::rebuild()
{
    // Destroys the old tabs together with their callbacks, so this must not run from inside a
    // tab's own callback.
    items.clear();
    const int n = project != nullptr ? (int) project->tracks.size() : 0;
    for (int i = 0; i < n; ++i)
    {
        auto& track = *project->tracks[(size_t) i];
        auto item = std::make_unique<BelugaTrackItem> (track.name, track.enabled);
        auto* owner = project;
        item->onToggle = [owner, i] (bool on)
        {
            // The index may be stale if the track list shrank since the last rebuild; the project
            // itself must outlive the tabs.
            if (i < (int) owner->tracks.size())
                owner->tracks[(size_t) i]->enabled = on;
        };
        item->onClick = [this, i]
        {
            setSelectedIndex (i);
            if (onSelect)
                onSelect (i);
        };
        item->onMenuAction = [this, i] (const juce::String& text)
        {
            if (onMenu)
                onMenu (i, text);
        };
        item->onRename = [owner, i] (const juce::String& name)
        {
            if (i < (int) owner->tracks.size())
                owner->tracks[(size_t) i]->name = name;
        };
        item->canDelete = n != 1;
        addAndMakeVisible (*item);
        items.push_back (std::move (item));
    }
    // Keeps the selection on an existing tab: with 3 tracks left, index 5 becomes 2.
    selectedIndex = n == 0 ? 0 : juce::jlimit (0, n - 1, selectedIndex);
    setSelectedIndex (selectedIndex);
    setSize (juce::jmax (getWidth(), contentWidth()), juce::jmax (1, getHeight()));
    // setSize lays out only when the size changes, and new tabs need bounds even when it stays the
    // same.
    resized();
}

void BelugaTrackListContent::setSelectedIndex (int index)
{
    // Does not call onSelect, and an index outside the row leaves no tab highlighted.
    selectedIndex = index;
    for (size_t k = 0; k < items.size(); ++k)
    {
        auto& item = *items[k];
        item.selected = (int) k == index;
        item.nameLabel.setColour (juce::Label::textColourId, item.selected ? LightCardColours::amber : juce::Colours::white);
        item.repaint();
    }
}

int BelugaTrackListContent::contentWidth() const
{
    // For 3 tracks this is 512: the last tab ends at 468 and the add button spans 478 to 502.
    return 44 + 156 * (project != nullptr ? (int) project->tracks.size() : 0);
}

void BelugaTrackListContent::startRename (int index)
{
    if (juce::isPositiveAndBelow (index, (int) items.size()))
        items[(size_t) index]->startRename();
}

void BelugaTrackListContent::resized()
{
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->setBounds (6 + 156 * (int) i, 6, 150, juce::jmax (1, getHeight() - 6));
    addButton.setBounds (10 + 156 * (int) items.size(), (getHeight() - 24) / 2, 24, 24);
}
} // namespace Solvane
