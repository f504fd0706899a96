/*
 * Builds a page with a title, two read-only hints and a button, and stacks them in a column. A
 * click runs the callback given to the constructor; the page itself knows nothing of the upload
 * behind it.
 */
#include "BootloaderDisplay.h"

namespace Solvane
{
namespace
{
    juce::Font myriad (float height)
    {
        return juce::Font ("Myriad Pro", height, juce::Font::plain).withTypefaceStyle ("Regular");
    }

    // Styles a text editor to pass for a plain paragraph: no outline, no editing, and long lines
    // wrap.
    void setUpHint (juce::TextEditor& hint, const juce::String& text)
    {
        hint.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentWhite);
        hint.setMultiLine (true, true);
        hint.setReadOnly (true);
        // The font has to come before the text, because JUCE applies setFont to text added
        // afterwards.
        hint.setFont (myriad (16.0f));
        hint.setText (text, false);
    }
} // namespace

BootloaderDisplay::BootloaderDisplay (const juce::String& buttonTextToUse, std::function<void()> onUpdate)
    : buttonText (buttonTextToUse), updateCallback (std::move (onUpdate))
{
    title.setFont (myriad (24.0f));
    title.setName ("bl_title");
    title.setText ("Bootloader Mode", juce::dontSendNotification);
    addAndMakeVisible (title);

    setUpHint (firstHint, "Click the UPDATE button to update the connected device.");
    addAndMakeVisible (firstHint);
    setUpHint (secondHint, "At the end of the update procedure please RESTART the Solvane App.");
    addAndMakeVisible (secondHint);

    updateButton.setButtonText (buttonText);
    updateButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF505050));
    // The test keeps an empty callback from being called, which would throw
    // std::bad_function_call.
    updateButton.onClick = [this]
    {
        if (updateCallback)
            updateCallback();
    };
    addAndMakeVisible (updateButton);
}

BootloaderDisplay::~BootloaderDisplay() = default;

void BootloaderDisplay::paint (juce::Graphics& g)
{
    g.setColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    // The rounded fill leaves the corners unpainted, so whatever lies behind the page shows there.
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
}

void BootloaderDisplay::resized()
{
    auto area = getLocalBounds().reduced (40);
    // The 40 pixel margins are taken off each side and the size stops at zero, so a page 60 pixels
    // wide gives a width of 0.
    area.setSize (juce::jmax (0, getWidth() - 80), juce::jmax (0, getHeight() - 80));
    const auto width = (float) area.getWidth();

    juce::FlexBox box;
    box.flexDirection = juce::FlexBox::Direction::column;
    box.flexWrap = juce::FlexBox::Wrap::noWrap;
    box.alignContent = juce::FlexBox::AlignContent::flexStart;
    box.alignItems = juce::FlexBox::AlignItems::flexStart;
    box.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    // flexStart does not stretch items across the column, so the minimum width is what makes the
    // title and hints fill it. The minimum heights add up to 140 pixels, or 220 with both margins.
    box.items.add (juce::FlexItem (title).withMinWidth (width).withMinHeight (50.0f));
    box.items.add (juce::FlexItem (firstHint).withMinWidth (width).withMinHeight (25.0f));
    box.items.add (juce::FlexItem (secondHint).withMinWidth (width).withMinHeight (25.0f));
    box.items.add (juce::FlexItem (updateButton).withMinWidth (80.0f).withMinHeight (40.0f));
    box.performLayout (area.withPosition (40, 40));
}
} // namespace Solvane
