#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>

namespace Solvane::Beluga
{
/** Shows the right-click menu of a track tab, chain list item or card: `entries` in order, a separator
    after each index of `separatorsAfter`, greyed where `isEnabled` says no. The chosen entry's text goes
    to the owner's `onMenuAction`, if the owner still exists once the menu closes. */
template <typename Owner>
void showEntryMenu (Owner& owner, juce::Point<int> screenPosition, const juce::StringArray& entries,
                    std::initializer_list<int> separatorsAfter,
                    const std::function<bool (const juce::String&)>& isEnabled = {})
{
    juce::PopupMenu menu;
    for (int i = 0; i < entries.size(); ++i)
    {
        menu.addItem (i + 1, entries[i], isEnabled == nullptr || isEnabled (entries[i]));
        if (std::find (separatorsAfter.begin(), separatorsAfter.end(), i) != separatorsAfter.end())
            menu.addSeparator();
    }

    juce::Component::SafePointer<Owner> safe (&owner);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 }),
                        [safe, entries] (int result)
                        {
                            if (safe == nullptr || result < 1 || result > entries.size() || ! safe->onMenuAction)
                                return;
                            // A copy: the owner may delete the item (and its callbacks) in answer.
                            auto action = safe->onMenuAction;
                            action (entries[result - 1]);
                        });
}
} // namespace Solvane::Beluga
