#pragma once

#include "MidiLoggerPluginDemoProcessor.h"
#include "MidiTable.h"

namespace Solvane::Host
{
/** The logged messages' table and a "Clear" button; its size is kept in the processor's state. */
class MidiLoggerPluginDemoProcessor::Editor : public juce::AudioProcessorEditor,
                                              private juce::Value::Listener
{
public:
    explicit Editor (MidiLoggerPluginDemoProcessor& owner);
    ~Editor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    MidiTable& getTable() { return messageTable; }
    juce::TextButton& getClearButton() { return clearListButton; }

private:
    void valueChanged (juce::Value&) override;

    MidiLoggerPluginDemoProcessor& processor;
    MidiTable messageTable;
    juce::TextButton clearListButton { "Clear" };
    juce::Value storedWidth, storedHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
} // namespace Solvane::Host
