/*
 * Draws a controller's button either as its logo or as a coloured tile with a label. The
 * constructor derives the label, second line and tile colour once from the device name and logo.
 * Whatever depends on size is worked out from the current bounds at each paint: showsLogo picks
 * the form, then getLabelArea and getLabelFont fit the text. A resize therefore leaves nothing
 * stale, and the selection flag is the only state that changes later.
 */
#include "ControllerButton.h"
#include "ModelName.h"

#include <map>

namespace
{
// The colour most of the logo's opaque pixels have: the tile the model's name stands on.
juce::Colour mostCommonColour (const juce::Image& logo)
{
    std::map<juce::uint32, int> counts;
    // Samples a grid rather than every pixel: a 200 x 80 logo gives a step of 2, so at most 100 x
    // 40 reads. An image under 40 pixels on a side would give 0, and the loops would never
    // advance, hence the minimum of 1.
    const int step = juce::jmax (1, juce::jmin (logo.getWidth(), logo.getHeight()) / 40);
    for (int y = 0; y < logo.getHeight(); y += step)
        for (int x = 0; x < logo.getWidth(); x += step)
            if (const auto c = logo.getPixelAt (x, y); c.getAlpha() > 200)
                ++counts[c.withAlpha ((juce::uint8) 255).getARGB()];

    if (counts.empty())
        return juce::Colours::yellowgreen;

    // Needs at least one entry, which the return above ensures. On equal counts the lowest ARGB
    // value wins, since the map is sorted and only a higher count replaces the best.
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second)
            best = it;
    return juce::Colour (best->first);
}

constexpr float maxLabelHeight = 22.0f;
constexpr float minLabelHeight = 9.0f;
constexpr float cornerSize = 6.0f;
} // namespace

ControllerButton::ControllerButton (const juce::String& deviceName, const juce::Image& logoImage)
    : juce::Button (deviceName),
      logo (logoImage),
      label (Solvane::ModelName::of (deviceName)),
      subLabel (Solvane::ModelName::isBootloaderMode (deviceName) ? "bootloader" : ""),
      tileColour (logoImage.isValid() ? mostCommonColour (logoImage) : juce::Colours::yellowgreen)
{
    setButtonText (deviceName);
}

bool ControllerButton::showsLogo() const
{
    // Below this the model's name in the logo gets too small to read.
    const auto content = getLocalBounds().reduced (inset);
    // A full-size 200 x 80 button leaves 190 x 70 inside the inset and shows the logo; below 160 x
    // 70 overall the tile takes over.
    return logo.isValid() && content.getWidth() >= minLogoWidth && content.getHeight() >= minLogoHeight;
}

juce::Rectangle<int> ControllerButton::getLabelArea() const
{
    auto area = getLocalBounds().reduced (inset);
    // The padding shrinks with the tile so that a tiny one keeps room for text. An 84 x 40 button
    // has 74 x 30 inside the inset and ends with a label area of 62 x 26.
    return area.reduced (juce::jmin (6, area.getWidth() / 8), juce::jmin (2, area.getHeight() / 8));
}

juce::Font ControllerButton::getLabelFont() const
{
    const auto area = getLabelArea();
    // With a second line the name takes the upper part.
    const float room = subLabel.isEmpty() ? (float) area.getHeight() * 0.75f : (float) area.getHeight() * 0.5f;
    // With a 26-pixel area the search starts at 19.5 for a lone name, or 13 above a second line.
    // It goes down in half steps and stops at the minimum height even if the name is still too
    // wide.
    auto font = juce::Font (juce::jlimit (minLabelHeight, maxLabelHeight, room), juce::Font::bold);

    // Smaller rather than cut short: the whole name is what tells the buttons apart.
    while (font.getHeight() > minLabelHeight && font.getStringWidthFloat (label) > (float) area.getWidth())
        font.setHeight (juce::jmax (minLabelHeight, font.getHeight() - 0.5f));
    return font;
}

void ControllerButton::setSelectedController (bool isSelected)
{
    // The list sets this on every button at each selection change, so only those whose state
    // differs repaint.
    if (selected != isSelected)
    {
        selected = isSelected;
        repaint();
    }
}

void ControllerButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    const float opacity = isButtonDown ? 0.2f : (isMouseOver ? 0.8f : 1.0f);
    const auto bounds = getLocalBounds().toFloat();
    const auto content = bounds.reduced ((float) inset);

    if (showsLogo())
    {
        g.setOpacity (opacity);
        g.drawImageWithin (logo, (int) content.getX(), (int) content.getY(), (int) content.getWidth(), (int) content.getHeight(),
                           juce::RectanglePlacement::centred);
    }
    else
    {
        g.setColour (tileColour.withMultipliedAlpha (opacity));
        g.fillRoundedRectangle (content, cornerSize);

        const auto textColour = tileColour.getPerceivedBrightness() > 0.45f ? juce::Colour (0xff2b2b2b) : juce::Colours::white;
        g.setColour (textColour.withMultipliedAlpha (opacity));

        auto area = getLabelArea();
        const auto font = getLabelFont();
        if (subLabel.isNotEmpty())
        {
            // This cuts the lower half out of area, so the name drawn afterwards gets only what is
            // left, 13 pixels each from 26.
            auto subArea = area.removeFromBottom (area.getHeight() / 2);
            g.setFont (juce::Font (juce::jmax (minLabelHeight, font.getHeight() * 0.75f)));
            g.drawText (subLabel, subArea, juce::Justification::centredTop, false);
        }
        g.setFont (font);
        g.drawText (label, area, subLabel.isEmpty() ? juce::Justification::centred : juce::Justification::centredBottom, false);
    }

    if (selected)
    {
        g.setColour (frameColour());
        // A stroke is centred on its path, so moving the path in by half the thickness keeps the
        // whole frame within the bounds.
        g.drawRoundedRectangle (bounds.reduced ((float) frameThickness * 0.5f), cornerSize + 2.0f, (float) frameThickness);
    }

    if (hasKeyboardFocus (false))
    {
        // Shows where Space or Return would act, inside the selection frame.
        g.setColour (juce::Colours::lightskyblue);
        // The line covers 3.25 to 4.75 pixels from the edge, between the frame, which ends at 3,
        // and the content, which starts at 5.
        g.drawRoundedRectangle (bounds.reduced ((float) frameThickness + 1.0f), cornerSize + 1.0f, 1.5f);
    }
}
