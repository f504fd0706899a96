/*
 * Starts the built application as a child process and judges it from outside, by its log file and
 * by what the simulated controller received. Environment variables point the application at a
 * temporary home and port folder, so they and the simulator must be in place before the start.
 */
#include "SimDunlin.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
bool waitFor (const std::function<bool()>& condition, int timeoutMs)
{
    return pumpUntil (condition, timeoutMs); // every wait runs the message loop, also one for another program
}
} // namespace

// The real program, started under Xvfb with a port folder holding one simulated Dunlin.
TEST (AppEndToEnd, FindsAsksAndReadiesASimulatedDunlin)
{
    TempFolder home;
    const auto portFolder = home / "midi";
    portFolder.createDirectory();

    SimDunlin dunlin (portFolder);
    dunlin.setFirmwareVersion ({ 1, 4, 2 });

    // The child inherits the environment as it is at the start; the last argument 1 replaces a
    // value already set.
    setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
    setenv ("SOLVANE_MIDI_DIR", portFolder.getFullPathName().toRawUTF8(), 1);
    setenv ("SOLVANE_USB_ROOT", (home / "usb").getFullPathName().toRawUTF8(), 1);

    juce::ChildProcess app;
    ASSERT_TRUE (app.start (juce::StringArray { SOLVANE_APP_PATH }, 0));

    const auto log = home.get().getChildFile (".config/Solvane/solvane.log");
    const bool ready = waitFor ([&] { return log.loadFileAsString().contains ("[MainComponent] change device done"); }, 20000);
    // The log is read before the kill and checked after it, so a failed assertion shows the log
    // and leaves no application running.
    const auto text = log.loadFileAsString();
    app.kill();

    ASSERT_TRUE (ready) << text;
    EXPECT_GE (dunlin.getNumAccepted(), 1);
    ASSERT_GE (dunlin.getNumReceived(), 1);
    // Only the first message is compared, byte for byte: f0 opens a MIDI system exclusive message
    // and f7 closes it.
    EXPECT_EQ (juce::String::toHexString (dunlin.getReceived().front().getRawData(), dunlin.getReceived().front().getRawDataSize()),
               "f0 00 6a 3c 7f 48 00 f7");

    for (auto* line : { "Solvane::DeviceStatus::DEVICE_SETUP", "SolvaneComponent::setDeviceFirmwareVersion",
                        "SolvaneComponent::sendToMidiOutputs : ", "In : " })
        EXPECT_TRUE (text.contains (line)) << line;

    unsetenv ("SOLVANE_MIDI_DIR");
    unsetenv ("SOLVANE_USB_ROOT");
}
