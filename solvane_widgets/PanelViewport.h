#pragma once

#include "PanelWidget.h"

namespace ferrocast::widgets
{

/** A viewport that sizes its PanelWidget so it fills at least the visible area.

    The panel is not owned: the page that made it deletes it.
*/
class PanelViewport : public juce::Viewport
{
public:
    explicit PanelViewport (PanelWidget* panelToShow);
    ~PanelViewport() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Adds the component as a visible child, then shows it with the given ownership. */
    virtual void setViewedComponent (juce::Component* component, bool deleteWhenNoLongerNeeded);

    PanelWidget* panel = nullptr;

private:
    /** The bottom of the lowest widget the panel shows, in the panel's own space. */
    int lowestChildBottom() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelViewport)
};

} // namespace ferrocast::widgets
