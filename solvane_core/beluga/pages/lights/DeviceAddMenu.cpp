/*
 * Builds the menu and its flat list of names from one section table, so a result number can be
 * turned back into a name. Both walk the table in the same order, and that shared order is what
 * keeps a choice matched to its entry.
 */
#include "DeviceAddMenu.h"

namespace Solvane::Beluga
{
const std::vector<DeviceAddMenuSection>& deviceAddMenuSections()
{
    static const std::vector<DeviceAddMenuSection> sections {
        { "Containers", { "Group", "Multi", "Choke" } },
        { "Filters", { "Macro Filter", "Key Filter", "Color Filter", "Layer Filter" } },
        { "Timing", { "Delay", "Hold", "Loop" } },
        { "Shape", { "Move", "Copy", "Pattern" } },
        { "Transform", { "Flip", "Rotate", "Layer" } },
        { "Color", { "Paint", "Tone", "Fade" } },
        { "Utilities", { "Preview", "Switch", "Clear", "Refresh" } },
    };
    return sections;
}

juce::StringArray deviceAddMenuEntries()
{
    juce::StringArray entries;
    for (const auto& section : deviceAddMenuSections())
        entries.addArray (section.names);
    return entries;
}

juce::PopupMenu makeDeviceAddMenu()
{
    juce::PopupMenu menu;
    int id = 1;
    for (const auto& section : deviceAddMenuSections())
    {
        juce::PopupMenu sub;
        // Numbering runs on across submenus: Choke is 3, so Macro Filter is 4 and is found at
        // entries[3].
        for (const auto& name : section.names)
            sub.addItem (id++, name);
        menu.addSubMenu (section.title, sub);
    }
    return menu;
}

void showDeviceAddMenu (juce::Component* target, std::function<void (const juce::String&)> onChosen)
{
    // The menu answers later, when the target may be gone; the SafePointer then reads as null and
    // the choice is dropped.
    juce::Component::SafePointer<juce::Component> safe (target);
    auto entries = deviceAddMenuEntries();
    makeDeviceAddMenu().showMenuAsync (juce::PopupMenu::Options(),
                                       [safe, entries, onChosen] (int result)
                                       {
                                           // Dismissing the menu gives 0, which the range test
                                           // rejects.
                                           if (safe != nullptr && result >= 1 && result <= entries.size() && onChosen)
                                               onChosen (entries[result - 1]);
                                       });
}
} // namespace Solvane::Beluga
