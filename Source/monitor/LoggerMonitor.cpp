/*
 * Stacks a clear button and a status label above a log table and passes rows and device texts on
 * to them. The unique pointers own the children; the component tree only refers to them.
 */
#include "LoggerMonitor.h"

LoggerMonitor::LoggerMonitor()
{
    table = std::make_unique<LoggerLogTableComponent>();
    addAndMakeVisible (*table);

    clearButton = std::make_unique<juce::TextButton> ("Clear");
    clearButton->addListener (this);
    addAndMakeVisible (*clearButton);

    statusLabel = std::make_unique<juce::Label> ("DeviceStatus", "Device Status : ---");
    addAndMakeVisible (*statusLabel);

    // Has to come last, because setSize calls resized(), which uses all three children.
    setSize (600, 400);
}

LoggerMonitor::~LoggerMonitor()
{
    clearButton->removeListener (this);
}

void LoggerMonitor::log (const juce::String& direction, const juce::String& description)
{
    if (table != nullptr)
        table->log (direction, description);
}

void LoggerMonitor::logDevice (const juce::String& text)
{
    statusLabel->setText ("Device Status : " + text, juce::dontSendNotification);
}

void LoggerMonitor::init()
{
    table->clear();
}

void LoggerMonitor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323e44));
}

// At 600 by 400 the table spans y 40 to 360; under a height of 80 it gets zero height, not a
// negative one.
void LoggerMonitor::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    clearButton->setBounds (0, 0, 80, 40);
    statusLabel->setBounds (juce::jmin (w, 80), 0, 200, 40);
    // The band below the table stays empty.
    table->setBounds (0, 40, w, juce::jmax (h - 80, 0));
}

void LoggerMonitor::buttonClicked (juce::Button* button)
{
    if (button == clearButton.get())
    {
        table->clear();
        resized();
    }
}
