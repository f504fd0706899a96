#pragma once

#include "HeronMessages.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

namespace Solvane
{
/**
    The Heron's "Device Map" page: a picture of the keyboard whose hotspots open
    each control's settings panel in the viewport below it. Hovering outlines a
    hotspot in blue, the opened one is outlined in red. Knobs, faders, parts and
    pads belong to the presets, so they open only while a preset (not the DAW
    setting, preset index 0) is selected.
*/
class HeronDeviceMapV010000 : public juce::Component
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

    /** Opens a hotspot's panel without the preset test; other numbers do nothing. */
    void openHotspot (int index);

    /** A hotspot mapped into the page through the picture's last drawn bounds. */
    juce::Rectangle<float> getHotspotBounds (int index) const;

    juce::Rectangle<float> getImageBounds() const noexcept { return imageBounds; }
    int getHoveredHotspot() const noexcept { return hoveredHotspot; }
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
    int selectedHotspot = -1;
    juce::Viewport viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeronDeviceMapV010000)
};
} // namespace Solvane
