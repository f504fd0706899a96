#pragma once

#include "SiskinSettingsPanel.h"

#include <PanelViewport.h>

namespace Solvane
{
/** One Siskin page as the hub shows it: a panel in a viewport that scrolls it and owns it. */
class SiskinSettingsPage : public juce::Component
{
public:
    /** Takes ownership of the panel. */
    explicit SiskinSettingsPage (SiskinSettingsPanel* panel);
    ~SiskinSettingsPage() override;

    void resized() override;

    SiskinSettingsPanel* getPanel() const noexcept { return panel; }
    ferrocast::widgets::PanelViewport& getViewport() noexcept { return *viewport; }

private:
    SiskinSettingsPanel* panel; // owned by the viewport
    std::unique_ptr<ferrocast::widgets::PanelViewport> viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiskinSettingsPage)
};
} // namespace Solvane
