/*
 * Shows one controller at a time and hands the person's choices on through two callbacks.
 * editDevice is the way in: it empties the firmware text and the page buttons, sets the picture
 * and, once a version is known, keeps the names and has loadPages add the buttons through addPage.
 * A page's index is its button's place in pageButtons, which is how buttonClicked finds it again.
 * Adding a button does not place it; resized does, through pageLayout.
 */
#include "SolvanePanel.h"

using ferrocast::widgets::ArrowComponent;

SolvanePanel::SolvanePanel()
{
    firmwareLabel.setText ("Firmware revision: ", juce::dontSendNotification);

    upgradeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (upgradeTextColour));
    upgradeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));
    upgradeButton.setButtonText ("Upgrade");
    upgradeButton.setVisible (false);
    upgradeButton.onClick = [this] { upgradeFirmware(); };

    inArrow = std::make_unique<ArrowComponent> (0);
    outArrow = std::make_unique<ArrowComponent> (1);

    pageLayout.flexDirection = juce::FlexBox::Direction::column;
    pageLayout.flexWrap = juce::FlexBox::Wrap::noWrap;
    pageLayout.alignContent = juce::FlexBox::AlignContent::spaceBetween;
    pageLayout.alignItems = juce::FlexBox::AlignItems::center;
    pageLayout.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    setPicture ({});
    addAndMakeVisible (devicePicture);
    addAndMakeVisible (firmwareLabel);
    addChildComponent (upgradeButton);
    addAndMakeVisible (*inArrow);
    addAndMakeVisible (*outArrow);
}

SolvanePanel::~SolvanePanel()
{
    pageLayout.items.clear();
}

juce::String SolvanePanel::versionText (int v)
{
    // Each part is one byte: 0x010203 gives "1.2.3". A negative value, such as the -1 that stands
    // for no version, gives an empty text.
    if (v < 0)
        return {};
    return juce::String ((v >> 16) & 0xff) + "." + juce::String ((v >> 8) & 0xff) + "." + juce::String (v & 0xff);
}

void SolvanePanel::setPicture (const juce::Image& picture)
{
    // The leading false keeps the button at the size resized gives it. Only the normal image is
    // set; the button draws that one too while hovered or pressed.
    devicePicture.setImages (false, true, true,
                             picture, 1.0f, juce::Colours::transparentBlack,
                             juce::Image(), 1.0f, juce::Colours::transparentBlack,
                             juce::Image(), 1.0f, juce::Colours::transparentBlack,
                             0.0f);
    // An empty box is no place for the keyboard: without a picture (the Finch has none) Tab passes it by.
    devicePicture.setWantsKeyboardFocus (picture.isValid());
}

void SolvanePanel::editDevice (ConnectedDevice* connected)
{
    firmwareVersionText = {};
    setVisible (true);

    if (connected == nullptr || connected->device == nullptr)
    {
        setPicture ({});
        firmwareLabel.setText ({}, juce::dontSendNotification);
        clearPageButtons();
        return;
    }

    auto* device = connected->device;
    const int version = connected->firmwareVersion;

    // With -1 no version has been reported yet: the picture is still shown, but the firmware line
    // stays empty and the method returns before adding page buttons.
    if (version != -1)
        firmwareVersionText = versionText (version);

    juce::Image picture;
    if (device->getResourceNum() != 0)
    {
        int size = 0;
        const auto* data = device->getResource (Solvane::DEVICE_RESOURCE_IMAGE, size);
        if (data != nullptr && size > 0)
            picture = juce::ImageCache::getFromMemory (data, size); // undecodable data gives no picture
    }
    setPicture (picture);

    // Until the controller has reported a version there is nothing to show, not half a line.
    firmwareLabel.setText (firmwareVersionText.isEmpty() ? juce::String() : "Firmware: v" + firmwareVersionText,
                           juce::dontSendNotification);
    // Cleared before the return below, so that the buttons of the controller shown earlier do not
    // stay while this one's version is unknown.
    clearPageButtons();

    if (version == -1)
        return;

    deviceName = device->getName();
    familyName = device->getFamilyName();
    loadPages (device);
    // New buttons have no bounds yet, and JUCE calls resized only when the size changes, so the
    // layout is run by hand.
    resized();
}

void SolvanePanel::loadPages (Solvane::Device* device)
{
    if (device == nullptr)
        return;

    for (int i = 0; i < device->getNumberOfPages(); ++i)
    {
        const auto name = device->getPageName (i);
        device->getPage (i); // lets the model create its page before its button exists
        addPage (name);
    }
}

void SolvanePanel::addPage (const juce::String& name)
{
    auto* button = pageButtons.add (new juce::TextButton (name));
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));

    // The item neither grows nor shrinks, and its minimum size outweighs the width of 0 and the
    // basis of 1: each button is 220 by 40. The button is already in the array, so the first one
    // gets order 0.
    pageLayout.items.add (juce::FlexItem (*button)
                              .withMinWidth (220.0f)
                              .withMinHeight (40.0f)
                              .withWidth (0.0f)
                              .withMargin (0.0f)
                              .withOrder (pageButtons.size() - 1)
                              .withFlex (0.0f, 0.0f, 1.0f)
                              .withAlignSelf (juce::FlexItem::AlignSelf::center));

    button->addListener (this);
    // A page without a name (a bootloader's only page, shown as soon as it is there) gets no blank button to click
    // or Tab to.
    addChildComponent (button);
    // A hidden button keeps its place in the array and in the layout, so the pages after it keep
    // their indices.
    button->setVisible (name.isNotEmpty());
}

void SolvanePanel::clearPageButtons()
{
    // The layout items refer to buttons that pageButtons owns, so they go first; clearing the
    // array deletes the buttons.
    pageLayout.items.clear();
    pageButtons.clear();
}

void SolvanePanel::enablePages (bool enabled)
{
    for (auto* b : pageButtons)
        b->setEnabled (enabled);
}

void SolvanePanel::upgradeFirmware()
{
    if (deviceName.isEmpty())
        return;

    // One download at a time: the hub enables the button again when a download fails.
    upgradeButton.setEnabled (false);
    // The button is disabled before this call, so if the callback enables it again at once, that
    // holds.
    if (onUpgradeFirmware)
        onUpgradeFirmware (deviceName, familyName, firmwareVersionText);
}

void SolvanePanel::buttonClicked (juce::Button* button)
{
    const int index = pageButtons.indexOf (button);
    if (index >= 0 && onPageChosen)
        onPageChosen (index);
}

void SolvanePanel::setInArrow (bool on)
{
    if (on)
        inArrow->setOn();
    else
        inArrow->setOff();
}

void SolvanePanel::setOutArrow (bool on)
{
    if (on)
        outArrow->setOn();
    else
        outArrow->setOff();
}

void SolvanePanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundColour));
    g.fillRoundedRectangle (getLocalBounds().reduced (10).toFloat(), 10.0f);
}

void SolvanePanel::resized()
{
    auto inner = getLocalBounds().reduced (20);

    inArrow->setBounds (inner.getRight() - 44, inner.getY(), 22, 22);
    outArrow->setBounds (inner.getRight() - 22, inner.getY(), 22, 22);
    inner.removeFromTop (32);

    const auto picture = devicePicture.getNormalImage();
    // The height follows from the fixed width and the picture's proportions: 440 by 220 gives 220
    // / 2.0 = 110.
    const int pictureHeight = picture.isValid()
                                  ? (int) ((float) pictureWidth / ((float) picture.getWidth() / (float) picture.getHeight()))
                                  : emptyPictureHeight;
    devicePicture.setBounds (inner.getX(), inner.getY(), pictureWidth, pictureHeight);
    inner.removeFromTop (pictureHeight + 10);

    // Visibility is read only here, so showing or hiding the button needs another resized. Beside
    // the button, 32 high, the 22 high label moves down 5 to share its centre line.
    if (upgradeButton.isVisible())
    {
        upgradeButton.setBounds (inner.getRight() - 80, inner.getY(), 80, 32);
        firmwareLabel.setBounds (inner.getX(), inner.getY() + 5, inner.getWidth(), 22);
    }
    else
    {
        firmwareLabel.setBounds (inner.getX(), inner.getY(), inner.getWidth(), 22);
    }
    // The same 60 are taken with or without the Upgrade button, so the page buttons do not jump
    // when it appears.
    inner.removeFromTop (60);

    pageLayout.performLayout (inner);
}
