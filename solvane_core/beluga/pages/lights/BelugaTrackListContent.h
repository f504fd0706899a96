/*
 * Declares the row of tabs that mirrors a project's track list and reports the user's choices by
 * track index.
 */
#pragma once

#include "BelugaTrackItem.h"
#include "PlusButton.h"

#include <memory>
#include <vector>

namespace Solvane
{
namespace Beluga
{
    class Project;
}

/** The row of track tabs with an add button after the last. */
class BelugaTrackListContent : public juce::Component
{
public:
    BelugaTrackListContent();

    void rebuild();
    void setSelectedIndex (int index);
    int contentWidth() const;
    void startRename (int index);
    void resized() override;

    std::function<void()> onAdd;
    std::function<void (int)> onSelect;
    std::function<void (int, const juce::String&)> onMenu;
    // Not owned; set it before calling rebuild, which makes an empty row when it is null.
    Beluga::Project* project = nullptr;
    // Position i stands for track i as of the last rebuild.
    std::vector<std::unique_ptr<BelugaTrackItem>> items;
    Beluga::PlusButton addButton;
    int selectedIndex = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaTrackListContent)
};
} // namespace Solvane
