/*
 * Builds a new hub for each test over a fake MIDI backend and three test models, and supplies the
 * steps that drive it. Plugging and unplugging change the port list and then tick the hub so that
 * it notices. connectReady adds a version reply and a flush, which take a model from
 * WAITING_FIRMWARE_VERSION to DEVICE_READY.
 */
#include "ShellFixture.h"

void ShellFixture::SetUp()
{
    ScriptedPrompts::current().reset();
    // Discovery reads USB product ids from an empty sysfs.
    setenv ("SOLVANE_USB_ROOT", usbRoot.get().getFullPathName().toRawUTF8(), 1);

    auto backend = std::make_unique<FakeMidiBackend>();
    // Taken before the move below hands the backend to the hub; this pointer owns nothing and must
    // not be used once the hub is gone.
    ports = backend.get();
    hub = std::make_unique<SolvaneComponent> (std::move (backend), &updates, false, [] (Solvane::AppEnvironment* env)
    {
        std::vector<std::unique_ptr<Solvane::Device>> devices;
        devices.push_back (std::make_unique<TestModel> (
            env, TestModel::Spec { "Alpha", { "Settings", "Sequencer", "Info" },
                                   makePng (300, 100, juce::Colours::red), makePng (440, 220, juce::Colours::blue) }));
        devices.push_back (std::make_unique<TestModel> (env, TestModel::Spec { "Beta", { "Main" }, {}, {} }));

        // Not empty, so getResource returns these bytes and decoding them fails; Beta's empty
        // blocks give a null resource instead.
        juce::MemoryBlock junk ("not a picture", 13);
        devices.push_back (std::make_unique<TestModel> (env, TestModel::Spec { "Gamma", { "One", "Two" }, junk, junk }));
        return devices;
    });
    hub->setMidiMonitor (&monitor);
    hub->setSize (800, 600);
}

void ShellFixture::TearDown()
{
    // Destroyed while the variable still points at the empty folder, and before updates and
    // monitor, whose addresses the hub was given.
    hub.reset();
    unsetenv ("SOLVANE_USB_ROOT");
}

TestModel& ShellFixture::model (const juce::String& name)
{
    for (int i = 0; i < hub->getNumDevices(); ++i)
        if (hub->getDevice (i)->getName() == name)
            return dynamic_cast<TestModel&> (*hub->getDevice (i));

    throw std::runtime_error ("no model " + name.toStdString());
}

void ShellFixture::plugIn (const juce::String& name)
{
    ports->addPort (model (name).portName());
    hub->tick();
}

void ShellFixture::unplug (const juce::String& name)
{
    ports->removePort (model (name).portName());
    hub->tick();
}

void ShellFixture::flushInput()
{
    // The hub goes first, so that anything it passes on to a device is still picked up by the
    // loop.
    hub->flushIncomingMidi();
    for (int i = 0; i < hub->getNumDevices(); ++i)
        hub->getDevice (i)->flushIncomingMidi();
}

void ShellFixture::connectReady (const juce::String& name, int major, int minor, int patch)
{
    plugIn (name); // alone, so the same tick selects it and asks for its firmware
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ (model (name).getStatus(), Solvane::WAITING_FIRMWARE_VERSION);
    ASSERT_TRUE (ports->deliver (model (name).portName(), TestModel::versionReply (major, minor, patch)));
    flushInput();
    ASSERT_EQ (model (name).getStatus(), Solvane::DEVICE_READY);
}

juce::Image render (juce::Component& component)
{
    // At least 1 x 1, as an image needs a size, and cleared to transparent, so unpainted pixels
    // keep alpha 0.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    // The channels are promoted to int before subtracting, so 3 - 5 gives -2 and a difference of 2
    // instead of wrapping round.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}
