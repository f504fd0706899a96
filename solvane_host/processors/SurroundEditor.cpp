/*
 * Shows the input layout as a row of buttons and colours them by channel activity. A timer calls
 * checkActivity, which rebuilds through updateGUI when suspension flips and otherwise recolours
 * the buttons whose state changed. The processor is reached through a cast to
 * ChannelClickListener, so with another processor the buttons appear but do nothing.
 */
#include "SurroundEditor.h"

#include "ChannelClickListener.h"

namespace Solvane::Host
{
SurroundEditor::SurroundEditor (juce::AudioProcessor& p)
    : juce::AudioProcessorEditor (p)
{
    layoutTitleLabel.setText (juce::AudioChannelSet (p.getChannelLayoutOfBus (true, 0)).getDescription(), juce::dontSendNotification);
    layoutTitleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (layoutTitleLabel);
    addAndMakeVisible (noChannelsLabel);
    setSize (600, 100);

    // Set to the opposite of the real state, so that the first checkActivity sees a change and
    // calls updateGUI.
    lastSuspendedState = ! p.isSuspended();
    checkActivity();
    startTimer (500);
}

SurroundEditor::~SurroundEditor() = default;

void SurroundEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void SurroundEditor::resized()
{
    auto r = getLocalBounds();
    layoutTitleLabel.setBounds (r.removeFromBottom (juce::jmin (16, r.getHeight())));
    noChannelsLabel.setBounds (r);

    if (channelButtonArray.isEmpty())
        return;

    // Whole-pixel division: 600 pixels for seven channels gives 85 each and leaves 5 free at the
    // right.
    const auto width = r.getWidth() / channelButtonArray.size();

    for (auto* button : channelButtonArray)
        button->setBounds (r.removeFromLeft (juce::jmin (width, r.getWidth())));
}

void SurroundEditor::updateGUI()
{
    const auto layout = processor.getChannelLayoutOfBus (true, 0);

    // A matching layout ends here, so the buttons and their colours survive a mere change of
    // suspension.
    if (layout == shownLayout)
        return;

    shownLayout = layout;
    layoutTitleLabel.setText (layout.getDescription(), juce::dontSendNotification);
    channelButtonArray.clear();
    shownActivity.resize (layout.size());

    if (layout == juce::AudioChannelSet::disabled())
    {
        noChannelsLabel.setVisible (true);
    }
    else
    {
        for (int i = 0; i < layout.size(); ++i)
        {
            const auto name = juce::AudioChannelSet::getAbbreviatedChannelTypeName (layout.getTypeOfChannel (i));
            auto* button = channelButtonArray.add (new juce::TextButton (name, name));

            button->onClick = [this, button]
            {
                // The index is looked up at the click, and the button's place in the array is its
                // channel number.
                if (auto* listener = dynamic_cast<ChannelClickListener*> (&processor))
                    listener->channelButtonClicked (channelButtonArray.indexOf (button));
            };

            addAndMakeVisible (button);
        }

        noChannelsLabel.setVisible (false);
        // The editor's own size has not changed, so the new buttons would get no bounds without
        // this call.
        resized();
    }

    if (auto* listener = dynamic_cast<ChannelClickListener*> (&processor))
    {
        for (int i = 0; i < shownActivity.size(); ++i)
        {
            shownActivity.set (i, listener->isChannelActive (i));
            colourButton (i, shownActivity[i]);
        }
    }
}

void SurroundEditor::colourButton (int index, bool active)
{
    // The array gives null for an index out of range, which makes such a call do nothing.
    if (auto* button = channelButtonArray[index])
    {
        const auto colourId = active ? juce::Slider::thumbColourId : juce::Slider::trackColourId;
        button->setColour (juce::TextButton::buttonColourId, getLookAndFeel().findColour (colourId));
        button->repaint();
    }
}

void SurroundEditor::checkActivity()
{
    if (processor.isSuspended() != lastSuspendedState)
    {
        lastSuspendedState = processor.isSuspended();
        updateGUI();
    }

    auto* listener = dynamic_cast<ChannelClickListener*> (&processor);

    // While the processor is suspended the buttons keep their last colours.
    if (processor.isSuspended() || listener == nullptr)
        return;

    for (int i = 0; i < shownActivity.size(); ++i)
    {
        const auto active = listener->isChannelActive (i);

        if (active != shownActivity[i])
        {
            shownActivity.set (i, active);
            colourButton (i, active);
        }
    }
}
} // namespace Solvane::Host
