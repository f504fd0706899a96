#include "KeyFocusRule.h"

namespace ferrocast::widgets
{
namespace
{
class NoDefaultFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component*) override { return nullptr; }
};

const juce::Identifier pictureProperty ("keyFocusPicture");

bool givingBackAClickFocus = false;

/** Whether any part of c other than its own text takes keys: then c only holds them for its controls. */
bool holdsControls (const juce::Component& c)
{
    for (auto* child : c.getChildren())
    {
        if (child->getWantsKeyboardFocus() && dynamic_cast<juce::Label*> (child) == nullptr)
            return true;
        if (holdsControls (*child))
            return true;
    }
    return false;
}
} // namespace

KeyFocusRule::KeyFocusRule()
{
    juce::Desktop::getInstance().addGlobalMouseListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

KeyFocusRule::~KeyFocusRule()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

std::unique_ptr<juce::ComponentTraverser> KeyFocusRule::createTraverser()
{
    return std::make_unique<NoDefaultFocusTraverser>();
}

void KeyFocusRule::markAsPicture (juce::Component& c)
{
    c.getProperties().set (pictureProperty, true);
    c.setMouseClickGrabsKeyboardFocus (false);
}

bool KeyFocusRule::isPicture (const juce::Component& c)
{
    return c.getProperties().contains (pictureProperty);
}

bool KeyFocusRule::isGivingBackAClickFocus()
{
    return givingBackAClickFocus;
}

bool KeyFocusRule::showsFocusOutline (const juce::Component& c)
{
    return ! c.isOnDesktop() && dynamic_cast<const juce::Viewport*> (&c) == nullptr && ! holdsControls (c);
}

void KeyFocusRule::mouseDown (const juce::MouseEvent& e)
{
    // Called after JUCE has placed the focus for this click. A click a modal window blocks changes nothing.
    auto* clicked = e.originalComponent;
    if (clicked == nullptr || ! clicked->isShowing() || clicked->isCurrentlyBlockedByAnotherModalComponent())
        return;

    placeFocusFor (*clicked);

    // A window that another one took the system's focus from (a box just closed, another window clicked) gets it
    // back with this click, and once that news arrives it hands the focus to what held it when it lost it. The news
    // comes with the click's own events, so it has arrived when the messages posted now are handled.
    clickWindow = clicked->getTopLevelComponent();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    clickFocus = focused != nullptr && clickWindow->isParentOf (focused) ? focused : nullptr;
    const int click = ++clicks;
    juce::WeakReference<KeyFocusRule> self (this);
    juce::MessageManager::callAsync ([self, click]
                                     {
                                         if (auto* rule = self.get())
                                             rule->keepTheClickFocus (click);
                                     });
}

void KeyFocusRule::placeFocusFor (juce::Component& clicked)
{
    // A picture inside a control is a spot beside the control: what holds the control may keep the focus, the
    // control may not.
    juce::Component* spot = &clicked;
    if (isPicture (clicked))
        for (auto* owner = clicked.getParentComponent(); owner != nullptr; owner = owner->getParentComponent())
            if (owner->getWantsKeyboardFocus())
            {
                spot = owner;
                break;
            }

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr)
        return;
    if (spot == &clicked ? (focused == spot || focused->isParentOf (spot)) : (focused != spot && focused->isParentOf (spot)))
        return;

    for (auto* holder = spot->getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
    {
        if (holder->getWantsKeyboardFocus() && holder->isEnabled())
        {
            holder->grabKeyboardFocus();
            if (juce::Component::getCurrentlyFocusedComponent() == holder)
                return;
            break;
        }
    }
    juce::Component::unfocusAllComponents();
}

void KeyFocusRule::keepTheClickFocus (int click)
{
    if (click != clicks || clickWindow == nullptr)
        return;
    auto* peer = clickWindow->getPeer();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (peer == nullptr || focused == nullptr || focused == clickFocus.getComponent())
        return;

    // Only the window's getting the focus back moves it so: to what held it when the window lost it, or else to
    // the window itself. Anything else (a control the click hid, a box it opened) stands.
    if (focused != peer->getLastFocusedSubcomponent())
        return;
    if (clickFocus != nullptr && ! clickFocus->isShowing())
        return;

    const juce::ScopedValueSetter<bool> givingBack (givingBackAClickFocus, true);
    if (clickFocus != nullptr)
        clickFocus->grabKeyboardFocus();
    else
        juce::Component::unfocusAllComponents();
}

void KeyFocusRule::globalFocusChanged (juce::Component* focused)
{
    // Told before JUCE draws the outline of the focused component, which it does for those so marked.
    if (focused != nullptr && ! focused->hasFocusOutline() && showsFocusOutline (*focused))
        focused->setHasFocusOutline (true);
}
} // namespace ferrocast::widgets
