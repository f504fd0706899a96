#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ferrocast::widgets
{

/**
    A small arrow that lights while MIDI flows: direction 0 points up (incoming, lit
    green-yellow), any other direction points down (outgoing, lit orange). Black
    while off.
*/
class ArrowComponent : public juce::Component
{
public:
    explicit ArrowComponent (int direction);
    ~ArrowComponent() override;

    void setOn();
    void setOff();
    bool isOn() const noexcept { return on; }
    int getDirection() const noexcept { return direction; }

    /** The colour the arrow is filled with now. */
    juce::Colour getCurrentColour() const;

    /** Where the arrow is drawn: the local bounds less a 2-pixel margin. */
    juce::Rectangle<float> getArrowArea() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int direction;
    juce::DrawablePath shape;
    bool on = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowComponent)
};

} // namespace ferrocast::widgets
