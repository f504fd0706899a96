/*
 * Lays out the message table above a strip with the clear button and keeps the window's size in
 * the processor's state. resized() writes the size into two Values, and a change made to the state
 * comes back through valueChanged().
 */
#include "MidiLoggerPluginDemoProcessorEditor.h"

namespace Solvane::Host
{
MidiLoggerPluginDemoProcessor::Editor::Editor (MidiLoggerPluginDemoProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      processor (owner),
      messageTable (owner.midiListModel)
{
    addAndMakeVisible (messageTable);
    addAndMakeVisible (clearListButton);
    setResizable (true, true);

    auto uiState = owner.pluginState.getChildWithName ("uiState");
    // Binding comes before setSize(): an unbound Value would read as 0, and the size would not
    // reach the state.
    storedWidth.referTo (uiState.getPropertyAsValue ("width", nullptr));
    storedHeight.referTo (uiState.getPropertyAsValue ("height", nullptr));
    setSize ((int) storedWidth.getValue(), (int) storedHeight.getValue());

    storedWidth.addListener (this);
    storedHeight.addListener (this);

    // Only the list is cleared here; its change callback then updates the table.
    clearListButton.onClick = [&owner] { owner.midiListModel.clearMessages(); };
}

MidiLoggerPluginDemoProcessor::Editor::~Editor()
{
    storedWidth.removeListener (this);
    storedHeight.removeListener (this);
}

void MidiLoggerPluginDemoProcessor::Editor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void MidiLoggerPluginDemoProcessor::Editor::resized()
{
    auto bounds = getLocalBounds();
    const auto strip = bounds.removeFromBottom (juce::jmin (30, bounds.getHeight()));
    // Centres a button of 50 by 24 in the strip: at a width of 500 it starts at x = 225, 3 pixels
    // below the strip's top.
    clearListButton.setBounds (strip.getX() + (strip.getWidth() - 50) / 2, strip.getY() + (strip.getHeight() - 24) / 2, 50, 24);
    messageTable.setBounds (bounds);

    storedWidth = getWidth();
    storedHeight = getHeight();
}

void MidiLoggerPluginDemoProcessor::Editor::valueChanged (juce::Value&)
{
    setSize ((int) storedWidth.getValue(), (int) storedHeight.getValue());
}
} // namespace Solvane::Host
