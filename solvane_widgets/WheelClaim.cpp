#include "WheelClaim.h"
#include "KeyFocusRule.h"

namespace ferrocast::widgets
{
namespace
{
/** The modal component that is one of the control's parts (a slider's number being typed), if any. */
juce::Component* modalPartOf (const juce::Component& control)
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    return modal != nullptr && control.isParentOf (modal) ? modal : nullptr;
}

bool isWithin (const juce::Component& outer, const juce::Component* c)
{
    return c != nullptr && (c == &outer || outer.isParentOf (c));
}
} // namespace

WheelClaim::WheelClaim (juce::Component& c) : control (c)
{
    control.addMouseListener (&presses, true);
}

WheelClaim::~WheelClaim()
{
    control.removeMouseListener (&presses);
    end();
}

void WheelClaim::claim()
{
    claimed = true;
    endedByFocusLoss = false;
    if (! watching)
    {
        // Global listeners hear a press after the component pressed, so this press is heard too, and kept.
        juce::Desktop::getInstance().addGlobalMouseListener (this);
        watching = true;
    }
}

void WheelClaim::end()
{
    claimed = false;
    endedByFocusLoss = false;
    if (watching)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
        watching = false;
    }
}

void WheelClaim::focusChanged()
{
    if (control.hasKeyboardFocus (true))
    {
        if (endedByFocusLoss && KeyFocusRule::isGivingBackAClickFocus())
            claim();
        return;
    }
    const bool wasClaimed = claimed;
    end();
    endedByFocusLoss = wasClaimed;
}

bool WheelClaim::holds() const
{
    if (! claimed || ! control.hasKeyboardFocus (true))
        return false;
    // A menu or box in front of it takes the wheel; one of its own parts being modal does not.
    return modalPartOf (control) != nullptr || ! control.isCurrentlyBlockedByAnotherModalComponent();
}

void WheelClaim::mouseDown (const juce::MouseEvent& e)
{
    if (! isWithin (control, e.originalComponent))
        end();
}

void WheelClaim::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A part that is modal while it edits (a slider's number being typed) blocks the control's other parts, and
    // JUCE hands their wheel only to listeners like this one: it is still the control's wheel.
    auto* modalPart = modalPartOf (control);
    auto* over = e.originalComponent;
    if (modalPart == nullptr || over == nullptr || isWithin (*modalPart, over))
        return;
    if (isWithin (control, over))
    {
        control.mouseWheelMove (e.getEventRelativeTo (&control), wheel);
        return;
    }
    // Turned elsewhere, the wheel ends the typing as a click elsewhere would (what was typed counts) and goes on
    // to what it is turned over, which scrolls the page.
    modalPart->inputAttemptWhenModal();
    if (! over->isCurrentlyBlockedByAnotherModalComponent())
        over->mouseWheelMove (e, wheel);
}
} // namespace ferrocast::widgets
