#include "DeviceListComponent.h"

namespace
{
std::unique_ptr<juce::Button> makeLogoButton (Solvane::Device& device)
{
    int size = 0;
    const auto* data = device.getResource (Solvane::DEVICE_RESOURCE_LOGO, size);
    const auto logo = data != nullptr && size > 0 ? juce::ImageCache::getFromMemory (data, size) : juce::Image();

    // A logo that does not decode shows as the plain text button.
    if (! logo.isValid())
        return nullptr;

    auto button = std::make_unique<juce::ImageButton> (juce::String());
    button->setImages (false, true, true,
                       logo, 1.0f, juce::Colours::transparentBlack,
                       juce::Image(), 0.8f, juce::Colours::transparentBlack,
                       juce::Image(), 0.2f, juce::Colours::transparentBlack,
                       0.0f);
    return button;
}
} // namespace

DeviceListComponent::DeviceListComponent()
{
    flexBox.flexDirection = juce::FlexBox::Direction::row;
    flexBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    flexBox.alignContent = juce::FlexBox::AlignContent::spaceBetween;
    flexBox.alignItems = juce::FlexBox::AlignItems::flexEnd;
    flexBox.justifyContent = juce::FlexBox::JustifyContent::flexEnd;

    setSize (600, 400);
}

DeviceListComponent::~DeviceListComponent()
{
    flexBox.items.clear();
}

void DeviceListComponent::addDevice (Solvane::Device* device)
{
    if (device == nullptr)
        return;

    std::unique_ptr<juce::Button> button;
    if (device->getResourceNum() != 0)
        button = makeLogoButton (*device);

    addButton (std::move (button), device->getName());
}

void DeviceListComponent::addDevice (const juce::String& name)
{
    if (auto* device = findConnectedDevice ? findConnectedDevice (name) : nullptr)
        addDevice (device);
    else
        addButton (nullptr, name);
}

void DeviceListComponent::addButton (std::unique_ptr<juce::Button> button, const juce::String& name)
{
    // Names identify the buttons, so a name is listed once.
    if (findButton (name) != nullptr)
        return;

    if (button == nullptr)
        button = std::make_unique<juce::TextButton>();

    auto* b = buttons.add (button.release());
    // 200 pixels wide while the row has room; more controllers than fit share the row evenly, so that
    // every connected controller's button stays on screen.
    flexBox.items.add (juce::FlexItem (*b)
                           .withMinWidth (1.0f)
                           .withMinHeight ((float) buttonHeight)
                           .withWidth ((float) buttonWidth)
                           .withMargin ((float) buttonMargin)
                           .withOrder (0)
                           .withFlex (0.0f, 1.0f, (float) buttonWidth)
                           .withAlignSelf (juce::FlexItem::AlignSelf::flexEnd));

    b->setColour (juce::TextButton::buttonColourId, juce::Colours::yellowgreen);
    b->setButtonText (name);
    b->addListener (this);
    addAndMakeVisible (b);
}

void DeviceListComponent::removeDevice (const juce::String& name)
{
    auto* button = findButton (name);
    if (button == nullptr)
        return;

    for (int i = 0; i < flexBox.items.size(); ++i)
    {
        if (flexBox.items.getReference (i).associatedComponent == button)
        {
            flexBox.items.remove (i);
            break;
        }
    }

    buttons.removeObject (button);
}

juce::StringArray DeviceListComponent::getDeviceNames() const
{
    juce::StringArray names;
    for (auto* b : buttons)
        names.add (b->getButtonText());
    return names;
}

juce::Button* DeviceListComponent::findButton (const juce::String& name) const
{
    for (auto* b : buttons)
        if (b->getButtonText() == name)
            return b;
    return nullptr;
}

void DeviceListComponent::buttonClicked (juce::Button* button)
{
    // The hub may change the list while handling the click, so the name is taken first.
    const auto name = button->getButtonText();
    if (onDeviceChosen)
        onDeviceChosen (name);
}

void DeviceListComponent::resized()
{
    flexBox.performLayout (getLocalBounds());
}
