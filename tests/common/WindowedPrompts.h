#pragma once

#include "ScriptedPrompts.h"

/** Scripted prompts that let the jobs show their progress windows, installed for as long as they live. */
class WindowedPrompts : public ScriptedPrompts
{
public:
    WindowedPrompts() : previous (UserPrompts::getInstance()) { UserPrompts::setInstance (this); }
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

/** Windowed prompts whose message boxes are also JUCE's own, shown as a person meets them (and
    recorded); questions and file choosers stay scripted. */
class RealBoxPrompts : public WindowedPrompts
{
public:
    void showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message,
                              const juce::String& buttonText) override
    {
        WindowedPrompts::showMessageBoxAsync (icon, title, message, buttonText);
        real.showMessageBoxAsync (icon, title, message, buttonText);
    }

    /** The boxes stay what they were: they only come in front of a window that came up after them. */
    void putShownBoxesInFront() override { real.putShownBoxesInFront(); }

    void takeDownBox (const BoxText& box) override
    {
        WindowedPrompts::takeDownBox (box);
        real.takeDownBox (box);
    }

    /** The showing message box of that title, if one is up. */
    static juce::AlertWindow* findBox (const juce::String& title)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i));
                box != nullptr && box->getName() == title && box->isVisible())
                return box;
        return nullptr;
    }

private:
    Solvane::JuceUserPrompts real;
};
