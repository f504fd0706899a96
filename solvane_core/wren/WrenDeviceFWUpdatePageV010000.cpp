/*
 * Shows a title and two buttons, each of which picks a .bin file and hands its path to the device
 * for a firmware update. The button decides the chip: chooseFile stores the chip type in a static
 * of the update thread class, because the device call carries nothing but the path. The page does
 * no transfer itself.
 */
#include "WrenDeviceFWUpdatePageV010000.h"
#include "WrenFirmwareUpdateThreadV010000.h"
#include "common/UserPrompts.h"

namespace Solvane
{
WrenDeviceFWUpdatePageV010000::WrenDeviceFWUpdatePageV010000 (AppEnvironment* environmentToUse, Device* deviceToUse)
    : appEnvironment (environmentToUse), device (deviceToUse)
{
    titleLabel.setName ("fw_update_title");
    titleLabel.setFont (juce::Font ("Myriad Pro", "Regular", 24.0f));
    titleLabel.setText ("Wren Firmware Update", juce::dontSendNotification);

    for (auto* button : { &mcuButton, &dspButton })
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF505050));

    mcuButton.onClick = [this] { chooseFile (mcuChip); };
    dspButton.onClick = [this] { chooseFile (dspChip); };

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (mcuButton);
    addAndMakeVisible (dspButton);
    // Comes last because setSize triggers resized(), which lays out the children configured and
    // added above.
    setSize (600, 400);
}

WrenDeviceFWUpdatePageV010000::~WrenDeviceFWUpdatePageV010000() = default;

void WrenDeviceFWUpdatePageV010000::chooseFile (int chipType)
{
    // Has to be set before the device call below, which does not say which chip the file is for.
    WrenFirmwareUpdateThreadV010000::s_FWUpdateChipType = chipType;

    const auto file = UserPrompts::get().chooseFileToOpen ("Select a firmware file to open...", juce::File::getCurrentWorkingDirectory(),
                                                           "*.bin");
    // An empty File means that no file was picked, so the device is left alone.
    if (file == juce::File() || device == nullptr)
        return;

    device->updateDeviceFirmwareFromFile (file.getFullPathName());
}

void WrenDeviceFWUpdatePageV010000::paint (juce::Graphics& g)
{
    g.setColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
}

void WrenDeviceFWUpdatePageV010000::resized()
{
    // At 600 by 400 this leaves 520 by 320 starting at (40, 40), so the title is 520 wide.
    const auto area = getLocalBounds().reduced (40);
    const auto width = (float) juce::jmax (0, area.getWidth());

    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::column;
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    box.alignContent = juce::FlexBox::AlignContent::flexStart;
    box.alignItems = juce::FlexBox::AlignItems::flexStart;
    box.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    box.items.add (juce::FlexItem (titleLabel).withMinWidth (width).withMinHeight (50.0f));
    box.items.add (juce::FlexItem (mcuButton).withMinWidth (80.0f).withMinHeight (40.0f));
    box.items.add (juce::FlexItem (dspButton).withMinWidth (80.0f).withMinHeight (40.0f));
    box.performLayout (juce::Rectangle<int> (area.getX(), area.getY(), juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight())));
}
} // namespace Solvane
