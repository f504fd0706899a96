#pragma once

#include "ScriptedPrompts.h"

/** Scripted prompts that let the jobs show their progress windows, installed for as long as they live. */
class WindowedPrompts : public ScriptedPrompts
{
public:
    WindowedPrompts() : previous (&UserPrompts::get()) { UserPrompts::setInstance (this); }
    ~WindowedPrompts() override { UserPrompts::setInstance (previous); }

    bool showsProgressWindows() override { return true; }

private:
    UserPrompts* previous;
};

/** The alert window among the modal components, if one is up. */
inline juce::AlertWindow* modalAlertWindow()
{
    auto* manager = juce::ModalComponentManager::getInstance();
    for (int i = 0; i < manager->getNumModalComponents(); ++i)
        if (auto* window = dynamic_cast<juce::AlertWindow*> (manager->getModalComponent (i)))
            return window;
    return nullptr;
}

/** The buttons anywhere inside the component. */
inline int countButtons (juce::Component& c)
{
    int n = 0;
    for (auto* child : c.getChildren())
        n += (dynamic_cast<juce::Button*> (child) != nullptr ? 1 : 0) + countButtons (*child);
    return n;
}
