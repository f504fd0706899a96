/*
 * Builds a fresh SolvaneComponent for each test over an in-memory MIDI backend, and gives the hub
 * tests their shared messages, send counting and connection steps. Input moves only when a test
 * moves it: a port is added, the hub is ticked, a reply is delivered, and flushInput then passes
 * it on.
 */
#include "HubFixture.h"
#include "DeviceStatus.h"
#include "hub/DeviceTable.h"

void HubFixture::SetUp()
{
    ScriptedPrompts::current().reset();
    // Discovery reads USB product ids from an empty sysfs unless a test adds entries.
    setenv ("SOLVANE_USB_ROOT", usbRoot.get().getFullPathName().toRawUTF8(), 1);
    juce::Logger::setCurrentLogger (&logger);

    auto backend = std::make_unique<FakeMidiBackend>();
    // Taken before the move below gives the backend away, so use it only while the hub lives.
    ports = backend.get();
    hub = std::make_unique<SolvaneComponent> (std::move (backend), &updates, false, [] (Solvane::AppEnvironment* env)
    {
        auto devices = Solvane::DeviceTable::create (env);
        // probe() casts this table entry to ProbeDevice, so the two must use the same index.
        devices[dunlinIndex] = std::make_unique<ProbeDevice> (env);
        return devices;
    });
    hub->setMidiMonitor (&monitor);
    hub->setFileLog ([this] (const juce::String& line) { fileLog.logMessage (line); });
}

void HubFixture::TearDown()
{
    // Members are destroyed in reverse order of declaration, so without this reset the monitor and
    // both loggers would go before the hub that was given them.
    hub.reset();
    juce::Logger::setCurrentLogger (nullptr);
    unsetenv ("SOLVANE_USB_ROOT");
}

juce::MidiMessage HubFixture::productRequest()
{
    // createSysExMessage adds the F0 and F7 itself, so these six bytes make an eight-byte message.
    const juce::uint8 body[] = { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00 };
    return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
}

juce::MidiMessage HubFixture::productReply (int a, int b, int c, int d, int e, int f)
{
    const juce::uint8 body[] = { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00,
                                 (juce::uint8) a, (juce::uint8) b, (juce::uint8) c,
                                 (juce::uint8) d, (juce::uint8) e, (juce::uint8) f };
    return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
}

int HubFixture::countSent (const juce::String& port, const juce::MidiMessage& message)
{
    int n = 0;
    // Sizes are compared first, so memcmp never reads past the shorter message.
    for (auto& m : ports->sentTo (port))
        if (m.getRawDataSize() == message.getRawDataSize()
            && std::memcmp (m.getRawData(), message.getRawData(), (size_t) m.getRawDataSize()) == 0)
            ++n;
    return n;
}

void HubFixture::flushInput()
{
    hub->flushIncomingMidi();
    for (int i = 0; i < hub->getNumDevices(); ++i)
        hub->getDevice (i)->flushIncomingMidi();
}

void HubFixture::connectReadyDunlin()
{
    ports->addPort (dunlinPort);
    hub->tick();
    // A failed ASSERT leaves only this helper; the calling test runs on unless it checks
    // HasFatalFailure.
    ASSERT_EQ (device (dunlinIndex).getStatus(), Solvane::WAITING_FIRMWARE_VERSION);
    ASSERT_TRUE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 2, 3)));
    flushInput();
    ASSERT_EQ (device (dunlinIndex).getStatus(), Solvane::DEVICE_READY);
}
