#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Solvane::Beluga
{
/** The operator add menu: seven submenus of display names (the Output is not offered). */
struct DeviceAddMenuSection
{
    juce::String title;
    juce::StringArray names;
};

const std::vector<DeviceAddMenuSection>& deviceAddMenuSections();

/** The 23 entries in reading order: result r of the menu is entry r - 1. */
juce::StringArray deviceAddMenuEntries();

juce::PopupMenu makeDeviceAddMenu();

/** Shows the add menu at the mouse; a choice reaches `onChosen` with its display name while
    `target` still exists. */
void showDeviceAddMenu (juce::Component* target, std::function<void (const juce::String&)> onChosen);
} // namespace Solvane::Beluga
