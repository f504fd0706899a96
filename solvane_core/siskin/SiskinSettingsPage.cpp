/*
 * Shows one settings panel inside a scrolling viewport that fills the page.
 */
#include "SiskinSettingsPage.h"

namespace Solvane
{
SiskinSettingsPage::SiskinSettingsPage (SiskinSettingsPanel* panelToShow)
    : panel (panelToShow),
      viewport (std::make_unique<ferrocast::widgets::PanelViewport> (panelToShow))
{
    viewport->setScrollBarsShown (true, true, false, false);
    viewport->setScrollBarPosition (true, false);
    // The true lets the viewport delete the panel, so the page must not delete its own pointer.
    viewport->setViewedComponent (panel, true);
    addAndMakeVisible (*viewport);
    setSize (600, 400);
}

SiskinSettingsPage::~SiskinSettingsPage() = default;

void SiskinSettingsPage::resized()
{
    viewport->setBounds (getLocalBounds());
}
} // namespace Solvane
