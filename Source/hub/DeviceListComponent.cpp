#include "DeviceListComponent.h"

namespace
{
juce::Image logoOf (Solvane::Device& device)
{
    if (device.getResourceNum() == 0)
        return {};

    int size = 0;
    const auto* data = device.getResource (Solvane::DEVICE_RESOURCE_LOGO, size);
    // A logo that does not decode shows as the plain tile.
    return data != nullptr && size > 0 ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
}
} // namespace

DeviceListComponent::DeviceListComponent()
{
    setSize (600, 400);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

DeviceListComponent::~DeviceListComponent()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    if (watchingBlockedPresses)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void DeviceListComponent::watchBlockedPresses()
{
    const bool blocked = isCurrentlyBlockedByAnotherModalComponent();
    if (blocked == watchingBlockedPresses)
        return;

    watchingBlockedPresses = blocked;
    if (blocked)
        juce::Desktop::getInstance().addGlobalMouseListener (this);
    else
        juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void DeviceListComponent::mouseDown (const juce::MouseEvent& e)
{
    // Only the presses a modal window kept from a button of this list reach here (as a listener to every press).
    auto* button = dynamic_cast<ControllerButton*> (e.eventComponent);
    if (! watchingBlockedPresses || button == nullptr || ! buttons.contains (button) || ! button->isCurrentlyBlockedByAnotherModalComponent())
        return;

    if (onChoiceBlocked)
        onChoiceBlocked (button->getButtonText());
}

void DeviceListComponent::addDevice (Solvane::Device* device)
{
    if (device == nullptr)
        return;

    addButton (std::make_unique<ControllerButton> (device->getName(), logoOf (*device)));
}

void DeviceListComponent::addDevice (const juce::String& name)
{
    if (auto* device = findConnectedDevice ? findConnectedDevice (name) : nullptr)
        addDevice (device);
    else
        addButton (std::make_unique<ControllerButton> (name, juce::Image()));
}

int DeviceListComponent::rankOf (const juce::String& name) const
{
    const int index = order.indexOf (name);
    return index >= 0 ? index : order.size();
}

void DeviceListComponent::addButton (std::unique_ptr<ControllerButton> button)
{
    const auto name = button->getButtonText();

    // Names identify the buttons, so a name is listed once.
    if (findButton (name) != nullptr)
        return;

    // After every button ranked before or with it: a controller plugged in again takes its own place,
    // and one the order does not know goes last, after those that came before it.
    int at = 0;
    while (at < buttons.size() && rankOf (buttons[at]->getButtonText()) <= rankOf (name))
        ++at;

    auto* b = buttons.insert (at, button.release());
    b->setColour (juce::TextButton::buttonColourId, juce::Colours::yellowgreen);
    b->setTooltip (describeConnected ? describeConnected (name) : juce::String());
    // A screen reader says what the person sees, and which port on request.
    b->setTitle (b->getLabel());
    b->setDescription (b->getTooltip());
    b->setSelectedController (name == selectedName && name.isNotEmpty());
    // The controller chosen is the one under the pointer at the press: rows that move before the release (one
    // controller gone or come back) never put another in its place.
    b->setTriggeredOnMouseDown (true);
    b->addListener (this);
    addAndMakeVisible (b);
}

void DeviceListComponent::setOrder (const juce::StringArray& namesInOrder)
{
    order = namesInOrder;

    std::stable_sort (buttons.begin(), buttons.end(), [this] (ControllerButton* a, ControllerButton* b)
                      { return rankOf (a->getButtonText()) < rankOf (b->getButtonText()); });
    resized();
}

void DeviceListComponent::setSelected (const juce::String& name)
{
    selectedName = name;
    for (auto* b : buttons)
        b->setSelectedController (name.isNotEmpty() && b->getButtonText() == name);
}

void DeviceListComponent::removeDevice (const juce::String& name)
{
    if (auto* button = findButton (name))
        buttons.removeObject (button);
}

juce::StringArray DeviceListComponent::getDeviceNames() const
{
    juce::StringArray names;
    for (auto* b : buttons)
        names.add (b->getButtonText());
    return names;
}

ControllerButton* DeviceListComponent::findButton (const juce::String& name) const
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

juce::Array<juce::Rectangle<int>> DeviceListComponent::layOut (int count, juce::Rectangle<int> area)
{
    juce::Array<juce::Rectangle<int>> placed;
    if (count <= 0)
        return placed;

    // While they fit, every button keeps the logo's full size in one row along the bottom right.
    if (count * (buttonWidth + 2 * buttonMargin) <= area.getWidth() && buttonHeight + 2 * buttonMargin <= area.getHeight())
    {
        int right = area.getRight() - buttonMargin;
        const int y = area.getBottom() - buttonMargin - buttonHeight;
        for (int i = 0; i < count; ++i)
            placed.add ({ right - (count - i) * (buttonWidth + 2 * buttonMargin) + 2 * buttonMargin, y, buttonWidth, buttonHeight });
        return placed;
    }

    // Otherwise as few rows as keep each button wide enough for its name; beyond the last row they share it.
    const auto sizeFor = [&] (int rows)
    {
        const int perRow = (count + rows - 1) / rows;
        return juce::Point<int> (juce::jmin (buttonWidth, area.getWidth() / perRow - 2 * compactMargin),
                                 juce::jmin (buttonHeight, area.getHeight() / rows - 2 * compactMargin));
    };

    int rows = 1;
    while (rows < maxRows && rows < count && sizeFor (rows).x < minReadableWidth)
        ++rows;

    const int perRow = (count + rows - 1) / rows;
    const auto size = sizeFor (rows);
    const int w = juce::jmax (1, size.x), h = juce::jmax (1, size.y);
    const int stepX = w + 2 * compactMargin, stepY = h + 2 * compactMargin;
    const int top = area.getBottom() - rows * stepY + compactMargin;

    for (int i = 0; i < count; ++i)
    {
        const int row = i / perRow;
        const int inRow = juce::jmin (perRow, count - row * perRow);
        const int column = i % perRow;
        // Each row lines up from the right, as the single row does.
        const int x = area.getRight() - compactMargin - (inRow - column) * stepX + 2 * compactMargin;
        placed.add ({ juce::jmax (area.getX(), x), top + row * stepY, w, h });
    }
    return placed;
}

void DeviceListComponent::resized()
{
    const auto placed = layOut (buttons.size(), getLocalBounds());
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (placed[i]);
}
