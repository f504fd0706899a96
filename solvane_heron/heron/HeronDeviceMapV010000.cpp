/*
 * Draws the keyboard picture, maps the mouse onto its hotspots and shows the chosen control's
 * settings panel in the viewport below. Painting is what records imageBounds, and hit tests and
 * outlines scale the fractional hotspots through it, so nothing can be hit before the first paint.
 * Both hit tests read the preset index at each call: one finds hotspots that may open, the other
 * those the DAW setting keeps shut. Mouse moves only store hover indices and repaint, while a
 * click on a hotspot swaps the viewport's content, which the viewport owns.
 */
#include "HeronDeviceMapV010000.h"
#include "HeronBinaryData.h"
#include "HeronSettingsPanelFactory.h"

namespace Solvane
{
using namespace Heron;

HeronDeviceMapV010000::HeronDeviceMapV010000 (AppEnvironment* environmentToUse, Device* deviceToUse, ParameterState* stateToUse,
                                              const HeronReservedBytes* reservedToUse)
    : environment (environmentToUse), device (deviceToUse), parameterState (stateToUse), reserved (reservedToUse)
{
    // Vertical scrolling only, because open gives each panel the viewport's width.
    viewport.setScrollBarsShown (true, false, false, false);
    addAndMakeVisible (viewport);
}

HeronDeviceMapV010000::~HeronDeviceMapV010000()
{
    // The panel goes before the state it listens to can.
    viewport.setViewedComponent (nullptr);
}

juce::Image HeronDeviceMapV010000::getPicture()
{
    return juce::ImageCache::getFromMemory (HeronBinaryData::Asset_App_Device_Map_Heron_png,
                                            HeronBinaryData::Asset_App_Device_Map_Heron_pngSize);
}

//==============================================================================
juce::Rectangle<float> HeronDeviceMapV010000::getHotspotBounds (int index) const
{
    if (index < 0 || index >= numHotspots)
        return {};

    // Hotspots are fractions of the picture: x 0.5 in a picture drawn from 10 and 800 wide gives
    // 410.
    const auto& h = hotspots[index];
    return { imageBounds.getX() + h.getX() * imageBounds.getWidth(), imageBounds.getY() + h.getY() * imageBounds.getHeight(),
             h.getWidth() * imageBounds.getWidth(), h.getHeight() * imageBounds.getHeight() };
}

int HeronDeviceMapV010000::hitTestHotspot (juce::Point<float> position) const
{
    if (imageBounds.getWidth() <= 0.0f || imageBounds.getHeight() <= 0.0f)
        return -1;

    // Without a state no preset counts as selected, so only the global hotspots can open.
    const bool presetSelected = parameterState != nullptr && parameterState->getValue (PresetIndex) != 0;

    for (int j = 0; j < numHotspots; ++j)
    {
        const auto r = getHotspotBounds (j);
        // Left and top edges count and right and bottom ones do not, so hotspots that share an
        // edge never both match there.
        const bool inside = r.getX() <= position.x && position.x < r.getX() + r.getWidth()
                            && r.getY() <= position.y && position.y < r.getY() + r.getHeight();

        // A shut hotspot does not end the search, so a global one overlapping it is still found.
        if (inside && (j >= firstGlobalHotspot || presetSelected))
            return j;
    }

    return -1;
}

int HeronDeviceMapV010000::hitTestPresetOnlyHotspot (juce::Point<float> position) const
{
    // A point that hitTestHotspot accepts is never reported as shut, so the two results cannot
    // both be 0 or more.
    if (parameterState == nullptr || parameterState->getValue (PresetIndex) != 0 || hitTestHotspot (position) >= 0)
        return -1;

    for (int j = 0; j < firstGlobalHotspot; ++j)
    {
        const auto r = getHotspotBounds (j);
        if (r.getX() <= position.x && position.x < r.getRight() && r.getY() <= position.y && position.y < r.getBottom())
            return j;
    }
    return -1;
}

juce::String HeronDeviceMapV010000::dawNote()
{
    return "Knobs, faders, parts and pads are set per preset, and the preset selected is \"DAW\", which has none of "
           "them. To set them, choose a preset from M 1 to M 10 as Preset Index on \"Device Settings\".";
}

juce::Label* HeronDeviceMapV010000::getDawNoteShown() const
{
    return dynamic_cast<juce::Label*> (viewport.getViewedComponent());
}

juce::String HeronDeviceMapV010000::getTooltip()
{
    return shutHovered >= 0 ? dawNote() : juce::String();
}

void HeronDeviceMapV010000::mouseMove (const juce::MouseEvent& e)
{
    const auto h = hitTestHotspot (e.position);
    const auto shut = hitTestPresetOnlyHotspot (e.position);

    if (h != hoveredHotspot || shut != shutHovered)
    {
        hoveredHotspot = h;
        shutHovered = shut;
        repaint();
    }
}

void HeronDeviceMapV010000::mouseExit (const juce::MouseEvent&)
{
    if (hoveredHotspot != -1 || shutHovered != -1)
    {
        hoveredHotspot = -1;
        shutHovered = -1;
        repaint();
    }
}

void HeronDeviceMapV010000::mouseDown (const juce::MouseEvent& e)
{
    const auto h = hitTestHotspot (e.position);

    if (h < 0 && hitTestPresetOnlyHotspot (e.position) >= 0)
    {
        // Nothing opens, and the note in the panel's place says why.
        selectedHotspot = -1;
        // Ownership passes to the viewport below, which deletes the panel shown before.
        auto* note = new juce::Label ("DawNote", dawNote());
        note->setJustificationType (juce::Justification::centred);
        note->setColour (juce::Label::textColourId, juce::Colours::white);
        note->setMinimumHorizontalScale (1.0f);
        note->setSize (viewport.getWidth(), juce::jmax (60, viewport.getHeight()));
        viewport.setViewedComponent (note, true);
        repaint();
        return;
    }

    // A click outside the hotspots leaves the open panel as it is.
    if (h < 0)
        return;

    open (h);
    repaint();
}

void HeronDeviceMapV010000::openHotspot (int index)
{
    if (index >= 0 && index < numHotspots)
        open (index);
}

void HeronDeviceMapV010000::open (int index)
{
    selectedHotspot = index;
    auto* panel = settingsPanelFactory[index] (index, environment, device, parameterState, reserved);
    const auto width = viewport.getWidth();
    // A panel 300 high in a viewport 200 high keeps its 300 and scrolls; one 150 high is stretched
    // to 200.
    panel->setBounds (viewport.getX(), viewport.getY(), width, juce::jmax (panel->getContentHeight (width), viewport.getHeight()));

    // The viewport owns the panel and deletes the one it showed before.
    viewport.setViewedComponent (panel, true);
}

//==============================================================================
void HeronDeviceMapV010000::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF605E5F));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);

    const auto picture = getPicture();
    const auto area = getLocalBounds().toFloat().reduced (10.0f);

    if (! picture.isValid() || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    const auto scale = juce::jmin (area.getWidth() / (float) picture.getWidth(), area.getHeight() / (float) picture.getHeight());
    // Hit tests use these bounds until the next paint. With a 2560 by 1008 picture in an area 800
    // by 680, the scale is the smaller 0.3125 and the picture covers 800 by 315.
    imageBounds = { area.getX(), area.getY(), (float) picture.getWidth() * scale, (float) picture.getHeight() * scale };
    g.drawImage (picture, imageBounds);

    const auto outline = [&] (int index, juce::Colour colour)
    {
        g.setColour (colour.withAlpha (0.9f));
        g.drawRoundedRectangle (getHotspotBounds (index), 2.0f, 2.0f);
    };

    if (selectedHotspot >= 0)
        outline (selectedHotspot, juce::Colours::red);

    if (hoveredHotspot >= 0 && hoveredHotspot != selectedHotspot)
        outline (hoveredHotspot, juce::Colours::dodgerblue);

    if (shutHovered >= 0)
        outline (shutHovered, juce::Colours::grey);
}

void HeronDeviceMapV010000::resized()
{
    const auto bounds = getLocalBounds();
    const auto innerWidth = juce::jmax (bounds.getWidth() - 20, 0);
    const auto innerHeight = juce::jmax (bounds.getHeight() - 20, 0);
    // 0.395 is just over the picture's 1008 / 2560, and the 10 leaves a gap: an inner width of 800
    // gives 326, for a picture 315 high. On a short page the picture takes all the inner height
    // and the viewport gets none.
    const auto pictureHeight = juce::jmin (innerHeight, (int) ((float) innerWidth * 0.395f + 10.0f));

    viewport.setBounds (bounds.getX() + 10, bounds.getY() + 10 + pictureHeight, innerWidth, innerHeight - pictureHeight);
}
} // namespace Solvane
