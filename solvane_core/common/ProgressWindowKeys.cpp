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

    // A box brought in front again ends its modal state a moment, which brings the window below it to the front: that
    // is no window coming up over the box, or the boxes would be raised for ever.
    bool raisingBoxes = false;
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
    progressWindow.addComponentListener (this);
}

ProgressWindowKeys::~ProgressWindowKeys()
{
    if (auto* w = window.getComponent())
    {
        w->removeKeyListener (this);
        w->removeComponentListener (this);
    }
}

void ProgressWindowKeys::cameUp()
{
    bringBoxesToFront();
}

void ProgressWindowKeys::componentBroughtToFront (juce::Component&)
{
    // Told before JUCE puts the modal windows in order behind it: the boxes come in front once that is done.
    if (! raisingBoxes)
        triggerAsyncUpdate();
}

void ProgressWindowKeys::handleAsyncUpdate()
{
    bringBoxesToFront();
}

void ProgressWindowKeys::bringBoxesToFront()
{
    const juce::ScopedValueSetter<bool> raising (raisingBoxes, true);
    UserPrompts::bringShownBoxesToFront();
}

bool ProgressWindowKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return isReturnOrSpace (key);
}
} // namespace Solvane
