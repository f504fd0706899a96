/*
 * Builds a main component over fake ports, recorded services and a settings file in a temporary
 * home, and takes it down again. SetUp redirects the environment, working directory and prompts
 * before createMain, so the component finds them in place when constructed. createMain hands over
 * the fakes but keeps raw pointers to them, through which connectReady plays the controller's
 * side.
 */
#include "ShellFixture.h"
#include "hub/DeviceTable.h"
#include "app/SolvaneApp.h"

void ShellFixture::SetUp()
{
    setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
    setenv ("SOLVANE_USB_ROOT", (home / "usb").getFullPathName().toRawUTF8(), 1);

    previousWorkingDirectory = juce::File::getCurrentWorkingDirectory();
    workingDirectory = home / "work";
    workingDirectory.createDirectory();
    workingDirectory.setAsCurrentWorkingDirectory();

    previousPrompts = Solvane::UserPrompts::getInstance();
    Solvane::UserPrompts::setInstance (&prompts);

    settings = std::make_unique<juce::PropertiesFile> (home / "Solvane.settings", SolvaneApp::settingsOptions());
    createMain();
}

void ShellFixture::TearDown()
{
    // Goes first: it was given a raw pointer to the settings and still stores its monitor's bounds
    // there while being destroyed.
    main.reset();
    settings.reset();
    Solvane::UserPrompts::setInstance (previousPrompts);
    previousWorkingDirectory.setAsCurrentWorkingDirectory();
    unsetenv ("SOLVANE_USB_ROOT");
}

void ShellFixture::createMain()
{
    // Assignment alone would construct the new component before destroying the old one, which must
    // first store its window state for the new one to read.
    main.reset();

    MainComponent::Services services;
    auto backend = std::make_unique<FakeMidiBackend>();
    // Taken before the move empties the unique_ptr; the next createMain replaces it.
    ports = backend.get();
    services.midiBackend = std::move (backend);
    auto updateService = std::make_unique<RecordingUpdateService>();
    updates = updateService.get();
    services.updateService = std::move (updateService);
    services.autoTick = false;
    services.deviceFactory = [] (Solvane::AppEnvironment* env)
    {
        auto devices = Solvane::DeviceTable::create (env);
        devices[dunlinIndex] = std::make_unique<ShellDevice> (env, "Dunlin", ".dunlin");
        devices[petrelIndex] = std::make_unique<ShellDevice> (env, "Petrel", ".petrel");
        return devices;
    };
    services.quitApplication = [this]
    {
        ++quitRequests;
        if (onQuit != nullptr)
            onQuit();
    };

    main = std::make_unique<MainComponent> (settings.get(), std::move (services));
}

juce::MidiMessage ShellFixture::productReply()
{
    // Left without 0xF0 and 0xF7, which createSysExMessage adds: these 12 bytes become a 14-byte
    // message.
    const juce::uint8 body[] = { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00, 1, 0, 0, 1, 2, 3 };
    return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
}

void ShellFixture::connectReady (const juce::String& modelName)
{
    auto& hub = main->getHub();
    const auto port = "Harlun " + modelName;
    ports->addPort (port);
    hub.tick();
    if (hub.getCurrentDevice() == nullptr || hub.getCurrentDevice()->device->getName() != modelName)
        hub.editDevice (modelName);

    // A failed ASSERT returns from this function only; the calling test carries on.
    ASSERT_NE (hub.getCurrentDevice(), nullptr);
    hub.tick();
    ASSERT_TRUE (ports->deliver (port, productReply()));
    hub.flushIncomingMidi();
    hub.getCurrentDevice()->device->flushIncomingMidi();
    ASSERT_EQ (hub.getCurrentDevice()->device->getStatus(), Solvane::DEVICE_READY);
}

juce::ApplicationCommandInfo ShellFixture::commandInfo (juce::CommandID id)
{
    juce::ApplicationCommandInfo info (id);
    // The lookup also fills in info, including the flags callers check.
    EXPECT_EQ (main->getCommandManager().getTargetForCommand (id, info), main.get());
    return info;
}
