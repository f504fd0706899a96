#include "QuietMidiKeyboard.h"

namespace ferrocast::widgets
{
namespace
{
// JUCE's keyboard keeps its polling timer as a private base; a C-style cast is the
// one conversion that reaches it.
juce::Timer& pollingTimerOf (const juce::MidiKeyboardComponent& keyboard)
{
    return *(juce::Timer*) (&keyboard);
}
} // namespace

QuietMidiKeyboard::QuietMidiKeyboard (juce::MidiKeyboardState& state, Orientation orientation)
    : juce::MidiKeyboardComponent (state, orientation), watchedState (state)
{
    pollingTimerOf (*this).stopTimer();
    watchedState.addListener (&watcher);
}

QuietMidiKeyboard::~QuietMidiKeyboard()
{
    watchedState.removeListener (&watcher);
    cancelPendingUpdate();
}

bool QuietMidiKeyboard::isPolling() const
{
    return pollingTimerOf (*this).isTimerRunning();
}

void QuietMidiKeyboard::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (claim.holds())
        juce::MidiKeyboardComponent::mouseWheelMove (e, wheel);
    else
        juce::Component::mouseWheelMove (e, wheel);
}

void QuietMidiKeyboard::focusOfChildComponentChanged (FocusChangeType cause)
{
    claim.focusChanged();
    juce::MidiKeyboardComponent::focusOfChildComponentChanged (cause);
}

void QuietMidiKeyboard::handleAsyncUpdate()
{
    // Keys are drawn from the state itself, so one repaint shows every change since the last.
    repaint();
}
} // namespace ferrocast::widgets
