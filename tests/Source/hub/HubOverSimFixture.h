#pragma once

#include "ScriptedPrompts.h"
#include "SettledTicks.h"
#include "SimBootloaderController.h"
#include "SimCompactController.h"
#include "SimShell.h"
#include "TestHelpers.h"

#include "common/WorkerThread.h"
#include "compact/CompactWorkerThread.h"

#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"
#include "project/ProjectFile.h"
#include "sequencer/SequencerPage.h"

#include <gtest/gtest.h>

/**
    The whole application (SimShell) over one simulated controller, the hub's ticks stepped once what is on its
    way has arrived (SettledTraffic). start() plugs the controller a test names and starts the application
    that finds it; what the person was told and what the log says are read back.
*/
class HubOverSimFixture : public ::testing::Test
{
public:
    /** Makes the simulated controller in the port folder. */
    using Plug = std::function<std::unique_ptr<SimController> (const juce::File& folder)>;

protected:
    void SetUp() override
    {
        ScriptedPrompts::current().reset();
        (folder / "usb").createDirectory();
        setenv ("SOLVANE_USB_ROOT", (folder / "usb").getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        stop();
        unsetenv ("SOLVANE_USB_ROOT");
        ScriptedPrompts::current().reset();
    }

    void stop()
    {
        traffic.stop();
        shell.reset();
        sim.reset();
    }

    /** The controller plugged, then the application started over its port folder. */
    void start (const Plug& plug)
    {
        stop();
        ScriptedPrompts::current().reset();
        sim = plug (folder.get());
        shell = std::make_unique<SimShell> (folder.get());
        traffic.watch (shell->getHub(), *sim);
    }

    Solvane::Device* current()
    {
        auto* connected = shell->getHub().getCurrentDevice();
        return connected != nullptr ? connected->device : nullptr;
    }

    /** Connected, known to run its bootloader, its page shown and idle. */
    bool foundInItsBootloader()
    {
        auto* device = current();
        auto& hub = shell->getHub();
        return device != nullptr && device->runsItsBootloader() && device->getStatus() == Solvane::DEVICE_READY
               && (hub.isBootLoaderPageFlagSet() || hub.getShownPage() != nullptr);
    }

    /** Connected, idle and read in its application. */
    bool readInItsApplication()
    {
        auto* device = current();
        return device != nullptr && ! device->runsItsBootloader() && device->getStatus() == Solvane::DEVICE_READY
               && device->isSynced() && shell->getHub().getCurrentDevice()->firmwareVersion >= 0;
    }

    juce::StringArray logLines() const
    {
        juce::StringArray lines;
        lines.addLines (MainComponent::getLogFile().loadFileAsString());
        lines.removeEmptyStrings(); // the line end after the last line makes none
        return lines;
    }

    /** The message boxes the person was shown (the file choosers left out). */
    static std::vector<ScriptedPrompts::Shown> boxes()
    {
        std::vector<ScriptedPrompts::Shown> told;
        for (auto& shown : ScriptedPrompts::current().shown)
            if (shown.kind != "open" && shown.kind != "save" && shown.kind != "directory")
                told.push_back (shown);
        return told;
    }

    static juce::String shownText()
    {
        juce::String text;
        for (auto& shown : ScriptedPrompts::current().shown)
            text << "\n[" << shown.title << "] " << shown.message;
        return text;
    }

    /** What the person is told of a controller found waiting in its bootloader when nothing was written to it. */
    juce::String waitsInItsBootloader (const juce::String& model) const
    {
        return "The " + model + " on port \"" + sim->getPortName()
               + "\" waits in its bootloader: its firmware upgrade did not finish, so nothing was written to it. "
                 "Repeat Device > Firmware Upgrade to finish the upgrade.";
    }

    TempFolder folder;
    std::unique_ptr<SimController> sim;
    std::unique_ptr<SimShell> shell;
    SettledTraffic traffic;
};

/** The same, with the worker jobs' passes quick: a read that moves past every unanswered request gets there
    sooner; the verdicts wait for it all the same. */
class HubOverSimQuickFixture : public HubOverSimFixture
{
protected:
    void SetUp() override
    {
        HubOverSimFixture::SetUp();
        Solvane::WorkerThread::setTickOverrideMs (5);
        Solvane::CompactWorkerThread::setTickIntervalMs (5);
    }

    void TearDown() override
    {
        HubOverSimFixture::TearDown();
        Solvane::WorkerThread::setTickOverrideMs (0);
        Solvane::CompactWorkerThread::setTickIntervalMs (Solvane::CompactWorkerThread::defaultTickIntervalMs);
    }
};

namespace HubOverSim
{
/** A compact or sequencer controller whose status check answers that it runs its bootloader. */
template <typename Sim>
std::unique_ptr<SimController> inItsBootloader (const juce::File& folder)
{
    auto sim = std::make_unique<Sim> (folder);
    sim->setMode (SimCompactController::Mode::bootloader);
    return sim;
}

template <typename Sim>
std::unique_ptr<SimController> inItsApplication (const juce::File& folder)
{
    return std::make_unique<Sim> (folder);
}

/** A model's bootloader-mode controller: its own port and product id. */
inline HubOverSimFixture::Plug bootloaderOf (const char* model)
{
    return [model] (const juce::File& folder) { return std::make_unique<SimBootloaderController> (folder, SimBootloaderController::row (model)); };
}

/** File > Load of a project saved from the same device. */
inline void loadProject (SimShell& shell, Solvane::Device& device, const juce::File& folder)
{
    const auto file = folder.getChildFile ("saved" + device.getFileExt());
    ASSERT_TRUE (ProjectFile::save (device, file).wasOk());
    ScriptedPrompts::current().fileAnswers = { file };
    shell.invoke (MainComponent::loadCmd);
}

/** The sequences page's Import into the sixth tab, of a sequence the second tab exported. */
inline void importSequence (SimShell&, Solvane::Device& device, const juce::File& folder)
{
    auto* page = dynamic_cast<Solvane::SequencerPage*> (device.getPage (1));
    ASSERT_NE (page, nullptr);
    const auto exportFolder = folder.getChildFile ("export");
    exportFolder.deleteRecursively();
    exportFolder.createDirectory();
    ScriptedPrompts::current().fileAnswers = { exportFolder.getChildFile ("seq") };
    page->exportSequence (1);
    const auto files = exportFolder.findChildFiles (juce::File::findFiles, false);
    ASSERT_EQ (files.size(), 1);
    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { files.getFirst() };
    page->importSequence (5);
}

/** The Plover's preset Import on its Controller page, of a file of two of that page's presets. */
inline void importPloverPresets (SimShell&, Solvane::Device& device, const juce::File& folder)
{
    auto* imp = dynamic_cast<Solvane::PloverDeviceImpV010000*> (dynamic_cast<Solvane::PloverDevice&> (device).getImplementation());
    ASSERT_NE (imp, nullptr);
    const juce::uint8 presets[] { 0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x04, 0x0C, 0x00, 0x00, 0x01, 0x00, 0x01, 0x02, 0xF7,
                                  0xF0, 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x04, 0x0C, 0x00, 0x00, 0x02, 0x00, 0x01, 0x02, 0xF7 };
    const auto file = folder.getChildFile ("presets.syx");
    ASSERT_TRUE (file.replaceWithData (presets, sizeof (presets)));
    ScriptedPrompts::current().fileAnswers = { file };
    imp->startImport (Solvane::Plover::controllerPage);
}
} // namespace HubOverSim
