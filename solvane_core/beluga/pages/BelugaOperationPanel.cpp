/*
 * Wraps the tool controls in a vertically scrolling viewport and relays their events. An event
 * runs from the content's callback through a lambda here to the panel's callback of the same name,
 * which the page sets.
 */
#include "BelugaOperationPanel.h"

namespace Solvane
{
BelugaOperationPanel::BelugaOperationPanel()
{
    // The target is looked up at call time, so the owner may set or clear it after construction.
    content.onToolChanged = [this] (BelugaFillTool t) { if (onToolChanged != nullptr) onToolChanged (t); };
    content.onEffectChanged = [this] (BelugaFillEffect e) { if (onEffectChanged != nullptr) onEffectChanged (e); };
    content.onColourChanged = [this] (juce::Colour c) { if (onColourChanged != nullptr) onColourChanged (c); };
    content.onBrightnessChanged = [this] (int v) { if (onBrightnessChanged != nullptr) onBrightnessChanged (v); };
    content.onScrollingTextPlay = [this] (const juce::String& s, bool loop) { if (onScrollingTextPlay != nullptr) onScrollingTextPlay (s, loop); };
    content.onScrollingTextStop = [this] { if (onScrollingTextStop != nullptr) onScrollingTextStop(); };
    content.onSaveToUser = [this] (int slot) { if (onSaveToUser != nullptr) onSaveToUser (slot); };

    // false leaves ownership with the panel, whose member the content is; the viewport must not
    // delete it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (8);
    addAndMakeVisible (viewport);
}

void BelugaOperationPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF505050));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
}

void BelugaOperationPanel::resized()
{
    viewport.setBounds (getLocalBounds().reduced (4));
    const int width = juce::jmax (1, viewport.getMaximumVisibleWidth());
    // The extra height is half the inner width, rounded down to a multiple of 8: a width of 324
    // gives 150, then 144, so 720 in all. Widths below 40 count as 40 and give 584.
    content.setSize (width, 576 + ((juce::jmax (width, 40) - 24) / 2) / 8 * 8);
}
} // namespace Solvane
