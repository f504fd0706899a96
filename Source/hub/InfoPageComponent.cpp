/*
 * Shows a title above a read-only text whose string outlives the editor that displays it. bodyText
 * is the lasting copy: visibilityChanged builds the editor from it on show and destroys the editor
 * on hide, while setTexts updates the copy first and then the editor if there is one. Layout
 * therefore has to work with or without an editor.
 */
#include "InfoPageComponent.h"

InfoPageComponent::InfoPageComponent (const juce::String& titleText, const juce::String& body) : bodyText (body)
{
    setOpaque (true); // paint fills every pixel, so the hub below is not painted first
    title.setComponentID ("bl_title");
    title.setName ("bl_title");
    title.setText (titleText, juce::dontSendNotification);
    title.setFont (juce::Font ("Myriad Pro", 24.0f, juce::Font::plain));
    addAndMakeVisible (title);
}

void InfoPageComponent::visibilityChanged()
{
    // The text editor lives only while the page shows: JUCE's listens to every mouse event of the desktop, and
    // while any such listener lives JUCE asks for the pointer ten times a second, also in an idle application.
    if (! isVisible())
    {
        text.reset();
        return;
    }
    if (text != nullptr)
        return;
    text = std::make_unique<juce::TextEditor>();
    text->setMultiLine (true, true);
    text->setReadOnly (true);
    text->setFont (juce::Font ("Myriad Pro", 14.0f, juce::Font::plain));
    text->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    text->setText (bodyText, false);
    addAndMakeVisible (*text);
    // Showing the page need not change its bounds, so JUCE may not lay it out by itself; without
    // this call the new editor would keep an empty size.
    resized();
}

void InfoPageComponent::setTexts (const juce::String& newTitle, const juce::String& newText)
{
    // The hub sets these texts again on its layout passes. Comparing first leaves an unchanged
    // editor alone, with its scroll position and selection.
    if (newTitle != title.getText())
        title.setText (newTitle, juce::dontSendNotification);

    if (newText != bodyText)
    {
        bodyText = newText;
        if (text != nullptr)
            text->setText (bodyText, false);
    }
}

std::unique_ptr<InfoPageComponent> InfoPageComponent::createNoDevicePage()
{
    // The hub sets these same words when no controller is connected, so that call changes nothing
    // here.
    return std::make_unique<InfoPageComponent> ("No device detected.", "Connect a device to configure or update it.");
}

std::unique_ptr<InfoPageComponent> InfoPageComponent::createBootLoaderPage()
{
    return std::make_unique<InfoPageComponent> (bootLoaderTitle(), bootLoaderText());
}

juce::String InfoPageComponent::bootLoaderTitle()
{
    return "Your device is ready to be updated!";
}

juce::String InfoPageComponent::bootLoaderText()
{
    return "If an update is available for your device, an UPGRADE button will be visible in the left column.\n"
           "At the end of the procedure it may be necessary to restart Solvane App.";
}

void InfoPageComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void InfoPageComponent::resized()
{
    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::column;
    box.alignItems = juce::FlexBox::AlignItems::flexStart;
    box.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    // A page 400 wide leaves 320 between the margins, and each item gets at least that width and a
    // height of 50.
    const auto area = getLocalBounds().reduced (40);
    for (auto* c : { static_cast<juce::Component*> (&title), static_cast<juce::Component*> (text.get()) })
        if (c != nullptr)
            box.items.add (juce::FlexItem (*c).withMinWidth ((float) area.getWidth()).withMinHeight (50.0f));

    box.performLayout (area);
}
