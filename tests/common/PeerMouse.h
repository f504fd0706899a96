#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What a person's mouse does, handed to the window's peer as the system would: the hit test picks the part
    under the pointer (a slider's text box or button, a field's digits), which gets the event and the focus. */
struct PeerMouse
{
    static juce::int64 nextTime()
    {
        // A second apart: no two clicks make a double click, and no wheel notch repeats another's time.
        static juce::int64 time = juce::Time::currentTimeMillis();
        return time += 1000;
    }

    static juce::Point<float> inPeer (juce::ComponentPeer& peer, juce::Component& c, juce::Point<int> at)
    {
        return peer.globalToLocal (c.localPointToGlobal (at).toFloat());
    }

    /** The component the pointer would be over at that point of c: c, one of its parts, or what covers it. */
    static juce::Component* under (juce::Component& c, juce::Point<int> at)
    {
        auto* peer = c.getPeer();
        if (peer == nullptr || ! c.isShowing())
            return nullptr;
        auto& top = peer->getComponent();
        return top.getComponentAt (top.getLocalPoint (&c, at));
    }

    static void click (juce::Component& c, juce::Point<int> at)
    {
        auto* peer = c.getPeer();
        if (peer == nullptr)
            return;
        const auto where = inPeer (*peer, c, at);
        const juce::ModifierKeys down (juce::ModifierKeys::leftButtonModifier);
        juce::ModifierKeys::currentModifiers = down;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, down, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, nextTime());
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, nextTime() - 900);
    }

    /** A notch of the wheel; stamped with the time given (the window system's clock counts milliseconds, so two
        events may carry one), else a second after the last event. */
    static void wheel (juce::Component& c, juce::Point<int> at, float deltaY, juce::int64 time = 0)
    {
        auto* peer = c.getPeer();
        if (peer == nullptr)
            return;
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, inPeer (*peer, c, at), time != 0 ? time : nextTime(), details);
    }
};
