#pragma once

#include "MidiLogTableComponent.h"
#include <juce_audio_basics/juce_audio_basics.h>

/**
    The MIDI monitor's content: a "Clear" button above the log table, and a debug
    row (a hex field and a "Send" button) that frames typed bytes as a SysEx message.
    The debug row is created hidden (its field on first use); nothing in the application shows it.
*/
class MidiMonitor : public juce::Component,
                    public juce::Button::Listener
{
public:
    /** Where a debug command goes: the hub's sendToMidiOutputs. */
    using DebugSender = std::function<void (const juce::MidiMessage&, const juce::String& description)>;

    MidiMonitor();
    ~MidiMonitor() override;

    void setDebugSender (DebugSender sender) { debugSender = std::move (sender); }

    void buttonClicked (juce::Button*) override;

    /** Sends the debug field's bytes as one SysEx message described "DEBUG Command". */
    void sendDebugCommand();

    /** The bytes of a debug command: space-separated hex tokens, each with an optional
        "0x", keeping the low eight bits; tokens that are not hex, and bytes that cannot
        stand inside a SysEx message (80 hex and above), are skipped. */
    static juce::Array<juce::uint8> parseDebugCommand (const juce::String& text);

    /** Empties the table. */
    void init();

    MidiLogTableComponent& getTable() { return *table; }
    juce::TextButton& getClearButton() { return clearButton; }
    juce::TextButton& getSendButton() { return sendButton; }
    /** The debug row's hex field. It is made on first use: a text editor listens to the mouse
        on the whole desktop for as long as it exists, which keeps an idle application waking. */
    juce::TextEditor& getDebugEditor();

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr juce::uint32 backgroundColour = 0xff323e44;

private:
    std::unique_ptr<MidiLogTableComponent> table;
    juce::TextButton clearButton { "Clear" };
    juce::TextButton sendButton { "Send" };
    std::unique_ptr<juce::TextEditor> debugEditor;
    juce::Rectangle<int> debugArea;
    DebugSender debugSender;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMonitor)
};
