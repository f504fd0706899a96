#pragma once

#include "PostedMessages.h"
#include "XEventQueue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <typeinfo>

/** Looks at the shown windows as a person meets them, for tests that type and click through the X server. */
namespace ShownComponents
{
/** What the window system and the application made of the last key, click or window going has run. */
inline void settle()
{
    for (int i = 0; i < 3; ++i)
    {
        XEventQueue::handleWhatCame();
        handlePostedMessages();
    }
}

/** A component in a failure message: its name or kind, its button text, and the window it is in. */
inline juce::String describe (juce::Component* c)
{
    if (c == nullptr)
        return "nothing";
    juce::String text = c->getName().isNotEmpty() ? c->getName() : juce::String (typeid (*c).name());
    if (auto* button = dynamic_cast<juce::Button*> (c); button != nullptr && button->getButtonText().isNotEmpty())
        text << " \"" << button->getButtonText() << "\"";
    if (auto* window = c->getTopLevelComponent(); window != nullptr && window != c)
        text << " in " << (window->getName().isNotEmpty() ? window->getName() : juce::String (typeid (*window).name()));
    return text;
}

/** The first component of that kind below root, depth first. */
template <typename Kind>
Kind* findIn (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<Kind*> (child))
            return found;
        if (auto* found = findIn<Kind> (*child))
            return found;
    }
    return nullptr;
}
} // namespace ShownComponents
