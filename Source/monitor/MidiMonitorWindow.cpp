#include "MidiMonitorWindow.h"
#include "MainWindowArea.h"

MidiMonitorWindow::MidiMonitorWindow (const juce::String& name, juce::Colour backgroundColour, int requiredButtons)
    : juce::DocumentWindow (name, backgroundColour, requiredButtons, false),
      monitor (std::make_unique<MidiMonitor>())
{
    // A title bar of its own, with its close button: without a window manager nobody else draws one.
    setUsingNativeTitleBar (false);
    setContentNonOwned (monitor.get(), false);
    setSize (defaultWidth, defaultHeight);
}

juce::Rectangle<int> MidiMonitorWindow::defaultBounds()
{
    const auto area = ferrocast::widgets::MainWindowArea::get();
    return ferrocast::widgets::MainWindowArea::fit (juce::Rectangle<int> (defaultWidth, defaultHeight).withCentre (area.getCentre()));
}

MidiMonitorWindow::~MidiMonitorWindow()
{
    clearContentComponent();
}

void MidiMonitorWindow::log (const juce::String& direction, const juce::String& data, const juce::String& description)
{
    if (monitor != nullptr)
        monitor->getTable().log (direction, data, description);
}

const std::vector<MidiMonitorWindow::Row>& MidiMonitorWindow::getRows() const
{
    rows.clear();
    const juce::ScopedLock sl (monitor->getTable().getLock());
    for (auto* item : monitor->getTable().getDataList().getChildIterator())
        rows.push_back ({ item->getIntAttribute ("ID"), item->getStringAttribute ("direction"),
                          item->getStringAttribute ("data"), item->getStringAttribute ("description") });
    return rows;
}

void MidiMonitorWindow::setDebugCommandTarget (Solvane::AppEnvironment* environment)
{
    if (environment == nullptr)
        monitor->setDebugSender (nullptr);
    else
        monitor->setDebugSender ([environment] (const juce::MidiMessage& message, const juce::String& description)
                                 { environment->sendToMidiOutputs (message, description); });
}

bool MidiMonitorWindow::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        closeButtonPressed();
        return true;
    }
    return juce::DocumentWindow::keyPressed (key);
}

void MidiMonitorWindow::setVisible (bool shouldBeVisible)
{
    // On the desktop only while shown: a hidden native window would keep its display timer
    // waking the application, and could be mapped behind the component's back.
    if (shouldBeVisible && ! isOnDesktop())
        addToDesktop();

    // Within the main window's area: left or stored elsewhere (or larger than the window, as the 800 x 600
    // it once opened at), it would lie over the main window's menu bar or off the screen.
    if (shouldBeVisible && ! ferrocast::widgets::MainWindowArea::get().contains (getScreenBounds()))
        setBounds (defaultBounds());

    juce::DocumentWindow::setVisible (shouldBeVisible);

    if (! shouldBeVisible && isOnDesktop())
        removeFromDesktop();
}

void MidiMonitorWindow::closeButtonPressed()
{
    setVisible (false);
}
