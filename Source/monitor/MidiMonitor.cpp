/*
 * Lays out a strip of buttons over the log table, empties the table on a click, and turns typed
 * hex text into a SysEx message. A click on the send button and the return key in the hex field
 * both end in sendDebugCommand, which parses the text and hands the message to the stored sender.
 * The field is built on first request, so the code that uses it tests for null first, and resized
 * keeps its place in debugArea.
 */
#include "MidiMonitor.h"

MidiMonitor::MidiMonitor() : table (std::make_unique<MidiLogTableComponent>())
{
    addAndMakeVisible (*table);

    clearButton.addListener (this);
    addAndMakeVisible (clearButton);

    sendButton.addListener (this);
    addChildComponent (sendButton);

    sendButton.setVisible (false);

    // Calls resized at once, which already places the table and both buttons.
    setSize (600, 400);
}

MidiMonitor::~MidiMonitor() = default;

void MidiMonitor::buttonClicked (juce::Button* button)
{
    if (button == &clearButton)
    {
        table->clear();
        resized();
    }
    else if (button == &sendButton)
    {
        sendDebugCommand();
    }
}

juce::TextEditor& MidiMonitor::getDebugEditor()
{
    if (debugEditor == nullptr)
    {
        debugEditor = std::make_unique<juce::TextEditor>();
        debugEditor->setMultiLine (false);
        debugEditor->setInputRestrictions (0, "0123456789abcdefABCDEFxX ");
        debugEditor->setJustification (juce::Justification::centredLeft);
        debugEditor->onReturnKey = [this] { sendDebugCommand(); };
        addChildComponent (*debugEditor);
        debugEditor->setVisible (false);
        // resized may have run before the field existed, so the area it stored is applied here.
        debugEditor->setBounds (debugArea);
    }

    return *debugEditor;
}

void MidiMonitor::init()
{
    table->clear();
}

juce::Array<juce::uint8> MidiMonitor::parseDebugCommand (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text.trim(), " ", "");
    tokens.removeEmptyStrings (true);

    juce::Array<juce::uint8> bytes;

    for (auto token : tokens)
    {
        token = token.trim();
        if (token.startsWithIgnoreCase ("0x"))
            token = token.substring (2);

        if (! token.containsOnly ("0123456789abcdefABCDEF"))
            continue;

        // Only the low eight bits count, so long tokens cannot overflow.
        unsigned int value = 0;
        // "17F" runs through 1 and 17 to 17F, masked to 7F, and is kept; "1F5" ends as F5 and is
        // skipped below.
        for (auto c : token)
            value = ((value << 4) | (unsigned int) juce::CharacterFunctions::getHexDigitValue (c)) & 0xffu;

        // A SysEx body carries 7-bit data; F0, F7 and the like would break the framing.
        if (value >= 0x80)
            continue;

        bytes.add ((juce::uint8) value);
    }

    return bytes;
}

void MidiMonitor::sendDebugCommand()
{
    if (debugEditor == nullptr)
        return;

    const auto bytes = parseDebugCommand (debugEditor->getText());
    if (bytes.isEmpty() || debugSender == nullptr)
        return;

    // createSysExMessage puts F0 and F7 round the bytes, so the typed text is the body alone.
    debugSender (juce::MidiMessage::createSysExMessage (bytes.getRawDataPointer(), bytes.size()), "DEBUG Command");
}

void MidiMonitor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void MidiMonitor::resized()
{
    auto area = getLocalBounds();
    auto strip = area.removeFromTop (juce::jmin (getHeight(), 40));
    table->setBounds (area);

    strip = strip.reduced (5);
    clearButton.setBounds (strip.removeFromLeft (80));
    sendButton.setBounds (strip.removeFromRight (80));
    // At a width of 600 the strip has x 85 to 515 left here, so the field gets 155 to 495.
    debugArea = strip.removeFromRight (360).withTrimmedRight (20).withHeight (30);

    if (debugEditor != nullptr)
        debugEditor->setBounds (debugArea);
}
