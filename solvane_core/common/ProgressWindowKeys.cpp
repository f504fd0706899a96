#include "ProgressWindowKeys.h"
#include "UserPrompts.h"

namespace Solvane
{
namespace
{
    void forEachButton (juce::Component& parent, const std::function<void (juce::Button&)>& use)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* button = dynamic_cast<juce::Button*> (child))
                use (*button);
            forEachButton (*child, use);
        }
    }

    bool isReturnOrSpace (const juce::KeyPress& key)
    {
        return key.getKeyCode() == juce::KeyPress::returnKey || key.getKeyCode() == juce::KeyPress::spaceKey;
    }
} // namespace

ProgressWindowKeys::ProgressWindowKeys (juce::AlertWindow& progressWindow) : window (&progressWindow)
{
    // A shortcut clicks its button on release, through a listener of the button's own: only Escape is left.
    forEachButton (progressWindow, [] (juce::Button& button)
    {
        button.clearShortcuts();
        button.addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
        button.setWantsKeyboardFocus (false);
    });

    // The window holds the focus, and this listener, asked before the window itself, takes Return (which an
    // alert window with one button passes to that button) and Space.
    progressWindow.setWantsKeyboardFocus (true);
    progressWindow.addKeyListener (this);
}

ProgressWindowKeys::~ProgressWindowKeys()
{
    if (auto* w = window.getComponent())
        w->removeKeyListener (this);
}

void ProgressWindowKeys::cameUp()
{
    UserPrompts::bringShownBoxesToFront();
}

bool ProgressWindowKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return isReturnOrSpace (key);
}
} // namespace Solvane
