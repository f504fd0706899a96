#pragma once

#include "FakeMidiBackend.h"
#include "app/MainComponent.h"
#include "ScriptedPrompts.h"
#include "ShellDevice.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

/** Scripted prompts that also remember where each file chooser started and what it showed. */
class RecordingPrompts : public ScriptedPrompts
{
public:
    juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        lastInitial = initial;
        lastPatterns = patterns;
        return ScriptedPrompts::chooseFileToOpen (title, initial, patterns);
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        lastInitial = initial;
        lastPatterns = patterns;
        return ScriptedPrompts::chooseFileToSave (title, initial, patterns);
    }

    int count (const juce::String& kind) const
    {
        int n = 0;
        for (auto& s : shown)
            n += s.kind == kind ? 1 : 0;
        return n;
    }

    juce::File lastInitial;
    juce::String lastPatterns;
};

/** Records what the shell asks of the update service. */
class RecordingUpdateService : public UpdateService
{
public:
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback, const juce::String&, const juce::String&, const juce::String&, bool) override {}
    void checkForNewApplicationVersion (bool showAlert) override
    {
        applicationChecks.push_back (showAlert);
        if (onApplicationCheck != nullptr)
            onApplicationCheck();
    }

    std::vector<bool> applicationChecks;
    std::function<void()> onApplicationCheck; // called as the check begins
};

/**
    A main component over in-memory ports in a temporary home: the settings file,
    the log and the working directory are the test's own. The Dunlin and Petrel
    entries of the device table are shell devices.
*/
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Builds the main component (again) over the same settings. */
    void createMain();

    /** Connects the model's controller and brings it to DEVICE_READY; the first one is selected by itself. */
    void connectReady (const juce::String& modelName);

    ShellDevice& dunlin() { return device (dunlinIndex); }
    ShellDevice& petrel() { return device (petrelIndex); }
    ShellDevice& device (int index) { return dynamic_cast<ShellDevice&> (*main->getHub().getDevice (index)); }

    /** Whether the command is enabled and ticked, asked through the command manager as a menu would. */
    juce::ApplicationCommandInfo commandInfo (juce::CommandID id);
    bool invoke (juce::CommandID id) { return main->getCommandManager().invokeDirectly (id, false); }

    static juce::MidiMessage productReply();

    TempFolder home;
    juce::File workingDirectory;
    juce::File previousWorkingDirectory;
    std::unique_ptr<juce::PropertiesFile> settings;
    RecordingPrompts prompts;
    Solvane::UserPrompts* previousPrompts = nullptr;

    FakeMidiBackend* ports = nullptr;
    RecordingUpdateService* updates = nullptr;
    int quitRequests = 0;
    std::function<void()> onQuit; // called as the quit is asked for
    std::unique_ptr<MainComponent> main;

    static constexpr int dunlinIndex = 1;
    static constexpr int petrelIndex = 2;
};
