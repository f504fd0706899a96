#pragma once

#include "HeronMessages.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <ScopedTooltipWindow.h>

namespace Solvane
{
/**
    The Heron's "Device Map" page: a picture of the keyboard whose hotspots open
    each control's settings panel in the viewport below it. Hovering outlines a
    hotspot in blue, the opened one is outlined in red. Knobs, faders, parts and
    pads belong to the presets, so they open only while a preset (not the DAW
    setting, preset index 0) is selected; meanwhile hovering one outlines it in
    grey with a tip, and a click shows a note in place of a panel, both saying
    why and what to choose.
*/
class HeronDeviceMapV010000 : public juce::Component,
                              public juce::TooltipClient
{
public:
    HeronDeviceMapV010000 (AppEnvironment* environment, Device* device, Heron::ParameterState* parameterState,
                           const Heron::HeronReservedBytes* reserved = nullptr);
    ~HeronDeviceMapV010000() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The hotspot under a position in page coordinates, or -1; follows the preset index at every call. */
    int hitTestHotspot (juce::Point<float> position) const;

    /** A knob, fader, part or pad under a position while the DAW setting keeps it shut, or -1. */
    int hitTestPresetOnlyHotspot (juce::Point<float> position) const;

    /** Why a knob, fader, part or pad does not open under the DAW setting, and what to do. */
    static juce::String dawNote();

    /** The note shown in the viewport after such a click; nullptr while none shows. */
    juce::Label* getDawNoteShown() const;

    /** The tip under the mouse: the DAW note over a hotspot it keeps shut. */
    juce::String getTooltip() override;

    /** Opens a hotspot's panel without the preset test; other numbers do nothing. */
    void openHotspot (int index);

    /** A hotspot mapped into the page through the picture's last drawn bounds. */
    juce::Rectangle<float> getHotspotBounds (int index) const;

    juce::Rectangle<float> getImageBounds() const noexcept { return imageBounds; }
    int getHoveredHotspot() const noexcept { return hoveredHotspot; }
    int getShutHotspotHovered() const noexcept { return shutHovered; }
    int getSelectedHotspot() const noexcept { return selectedHotspot; }
    juce::Viewport& getViewport() noexcept { return viewport; }

    /** The keyboard picture, 2560 by 1008 pixels. */
    static juce::Image getPicture();

private:
    void open (int index);

    AppEnvironment* environment;          // not owned
    Device* device;                       // not owned
    Heron::ParameterState* parameterState; // not owned
    const Heron::HeronReservedBytes* reserved; // not owned; may be null
    juce::Rectangle<float> imageBounds;
    int hoveredHotspot = -1;
    int shutHovered = -1;
    int selectedHotspot = -1;
    juce::Viewport viewport;
    ferrocast::widgets::ScopedTooltipWindow tooltips { *this, 500 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronDeviceMapV010000)
};
} // namespace Solvane
