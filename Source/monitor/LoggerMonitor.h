#pragma once

#include "LoggerLogTableComponent.h"

/** The log window's content: a "Clear" button, the device-status label and the log table. */
class LoggerMonitor : public juce::Component,
                      public juce::Button::Listener
{
public:
    LoggerMonitor();
    ~LoggerMonitor() override;

    /** Appends a row to the table. */
    void log (const juce::String& direction, const juce::String& description);

    /** Shows "Device Status : " and the text. */
    void logDevice (const juce::String& text);

    /** Empties the table without laying the monitor out again. */
    void init();

    LoggerLogTableComponent* getTable() { return table.get(); }
    juce::TextButton& getClearButton() { return *clearButton; }
    juce::Label& getStatusLabel() { return *statusLabel; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    std::unique_ptr<LoggerLogTableComponent> table;
    std::unique_ptr<juce::TextButton> clearButton;
    std::unique_ptr<juce::Label> statusLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoggerMonitor)
};
