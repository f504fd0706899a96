/*
 * Draws a dot whose opacity follows level: flash sets it to 1 and the timer lowers it to 0, then
 * stops itself.
 */
#include "ActivityDot.h"

#include "LightCardColours.h"

namespace Solvane::Beluga
{
ActivityDot::~ActivityDot()
{
    stopTimer();
}

void ActivityDot::flash()
{
    level = 1.0f;
    if (! isTimerRunning())
        startTimerHz (30);
    repaint();
}

void ActivityDot::timerCallback()
{
    // Eight ticks leave 0.04 and the ninth ends the fade, about 0.3 seconds at 30 Hz.
    level -= 0.12f;
    if (level <= 0.0f)
    {
        level = 0.0f;
        stopTimer();
    }
    repaint();
}

void ActivityDot::paint (juce::Graphics& g)
{
    if (level <= 0.0f)
        return;
    auto bounds = getLocalBounds().toFloat();
    auto d = juce::jmin (6.0f, juce::jmin (bounds.getWidth(), bounds.getHeight()));
    g.setColour (LightCardColours::amber.withAlpha (juce::jmin (1.0f, level)));
    g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (bounds.getCentre()));
}
} // namespace Solvane::Beluga
