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
} // namespace

KeyFocusRule::KeyFocusRule()
{
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

KeyFocusRule::~KeyFocusRule()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

std::unique_ptr<juce::ComponentTraverser> KeyFocusRule::createTraverser()
{
    return std::make_unique<NoDefaultFocusTraverser>();
}

void KeyFocusRule::mouseDown (const juce::MouseEvent& e)
{
    // Called after JUCE has placed the focus for this click. A click a modal window blocks changes nothing.
    auto* clicked = e.originalComponent;
    if (clicked == nullptr || ! clicked->isShowing() || clicked->isCurrentlyBlockedByAnotherModalComponent())
        return;

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || focused == clicked || focused->isParentOf (clicked))
        return;

    for (auto* holder = clicked->getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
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
} // namespace ferrocast::widgets
