#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
/** Runs `command` on the component from the message loop, later, and only if the component still
    exists then. For commands started inside a callback of a child that the command deletes (a
    card's or a list item's menu or close button): the callback returns before its child goes. */
template <typename ComponentType, typename Command>
void postWhileAlive (ComponentType* component, Command command)
{
    juce::Component::SafePointer<ComponentType> safe (component);
    juce::MessageManager::callAsync ([safe, command]
    {
        if (auto* alive = safe.getComponent())
            command (*alive);
    });
}
} // namespace Solvane::Beluga
