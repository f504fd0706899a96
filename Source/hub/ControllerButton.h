#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The header's button of one connected controller. Its button text is the controller's device
    name, which identifies it; what it draws is for the person: the model's logo while the button
    is large enough for the logo's lettering to be read, otherwise a tile in the logo's colour (yellow-green for a model without
    pictures) with the model's name, sized to fit whole. The selected controller's button carries a
    bright frame, and the tooltip names the model and its port.
*/
class ControllerButton : public juce::Button
{
public:
    /** An invalid logo gives the plain tile. */
    ControllerButton (const juce::String& deviceName, const juce::Image& logo);

    const juce::Image& getLogo() const noexcept { return logo; }

    /** What the button shows as its label: the model's name ("Finch"), without maker or bootloader suffix. */
    const juce::String& getLabel() const noexcept { return label; }
    /** The second, smaller line of a controller in its bootloader ("bootloader"); empty otherwise. */
    const juce::String& getSubLabel() const noexcept { return subLabel; }

    /** The tile behind the label: the logo's own colour, or yellow-green. */
    juce::Colour getTileColour() const noexcept { return tileColour; }

    /** Whether the logo is drawn: only where its lettering shows at a readable size. */
    bool showsLogo() const;

    /** The font the label is drawn with at the button's present size, and the area it is drawn in. */
    juce::Font getLabelFont() const;
    juce::Rectangle<int> getLabelArea() const;

    /** Marks the button as the selected controller's; the frame is drawn at once. */
    void setSelectedController (bool isSelected);
    bool isSelectedController() const noexcept { return selected; }

    static constexpr int logoWidth = 200;
    static constexpr int logoHeight = 80;
    /** The smallest the logo is drawn (inside the frame's inset). */
    static constexpr int minLogoWidth = 150;
    static constexpr int minLogoHeight = 60;
    /** The frame of the selected controller, inside the button's bounds. */
    static constexpr int frameThickness = 3;
    /** What the logo or the tile leaves free around it for the frame and the focus line. */
    static constexpr int inset = frameThickness + 2;

    static juce::Colour frameColour() { return juce::Colours::white; }

protected:
    void paintButton (juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

private:
    juce::Image logo;
    juce::String label, subLabel;
    juce::Colour tileColour;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerButton)
};
