// solvane-sim as a person runs it: --help names every model with an editor and its bootloader
// mode, and each flag serves a controller the hub finds as that model.
#include <gtest/gtest.h>

#include "SimModels.h"
#include "TestHelpers.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"

#include <cstdlib>

namespace
{
/** Runs solvane-sim with the arguments; kills it when done. */
struct SimProgram
{
    explicit SimProgram (juce::StringArray args)
    {
        args.insert (0, SOLVANE_SIM_PROGRAM);
        started = process.start (args, juce::ChildProcess::wantStdOut);
    }

    ~SimProgram()
    {
        if (started && process.isRunning())
            process.kill();
    }

    /** Reads its output until it has said the text or ended. */
    bool says (const juce::String& text)
    {
        // A byte at a time: a larger read waits for the whole buffer, which the program never fills.
        char c = 0;
        while (started && ! output.contains (text) && process.readProcessOutput (&c, 1) == 1)
            output += juce::String::charToString ((juce::juce_wchar) (unsigned char) c);
        return output.contains (text);
    }

    juce::ChildProcess process;
    bool started = false;
    juce::String output;
};

struct QuietLog : juce::Logger
{
    QuietLog() { juce::Logger::setCurrentLogger (this); }
    ~QuietLog() override { juce::Logger::setCurrentLogger (nullptr); }
    void logMessage (const juce::String&) override {}
};
} // namespace

TEST (SimProgram, HelpListsEveryModelWithAnEditorAndItsBootloaderMode)
{
    SimProgram help ({ "--help" });
    ASSERT_TRUE (help.started);
    help.says ("this text");
    for (auto* name : { "dunlin", "petrel", "gannet", "marten", "ermine", "finch", "siskin", "heron", "plover", "beluga", "lark" })
    {
        EXPECT_TRUE (help.output.contains (juce::String ("--") + name + " ")) << name;
        // The flag stands apart from its text ("--dunlin-bootloader" once ran into it).
        const auto bootFlag = juce::String ("--") + name + "-bootloader";
        EXPECT_TRUE (help.output.contains (bootFlag + " ") || help.output.contains (bootFlag + "\n")) << name;
    }
    // A controller whose new firmware does not start: the option that keeps it in its bootloader after the upload.
    EXPECT_TRUE (help.output.contains ("--stay-in-bootloader ")) << help.output;
}

TEST (SimProgram, EachFlagServesAControllerTheHubFindsAsItsModel)
{
    // The device-table entry the hub takes it for: the model's, in its bootloader mode where it has one.
    struct Case { const char* flag; const char* model; bool bootloader; };
    const Case cases[] {
        { "--dunlin", "dunlin", false },   { "--petrel", "petrel", false },   { "--gannet", "gannet", false },
        { "--finch", "finch", false },     { "--marten", "marten", false },   { "--ermine", "ermine", false },
        { "--plover", "plover", false },   { "--siskin", "siskin", false },   { "--heron", "heron", false },
        { "--dunlin-bootloader", "dunlin", false }, { "--marten-bootloader", "marten", true },
        { "--ermine-bootloader", "ermine", true },  { "--plover-bootloader", "plover", true },
        { "--siskin-bootloader", "siskin", true },  { "--heron-bootloader", "heron", true },
        { "--beluga", "beluga", false },   { "--beluga-bootloader", "beluga", true },
    };

    const QuietLog quiet;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.flag);
        const auto entry = getSimModelIndex (c.model, c.bootloader);
        ASSERT_GE (entry, 0);
        TempFolder folder;
        const auto usb = folder / "usb";
        SimProgram sim ({ "--dir", (folder / "ports").getFullPathName(), "--usb-root", usb.getFullPathName(), c.flag });
        ASSERT_TRUE (sim.says ("Ctrl-C to stop.")) << sim.output;
        ASSERT_TRUE (sim.output.contains ("export SOLVANE_USB_ROOT=")) << sim.output;
        setenv ("SOLVANE_USB_ROOT", usb.getFullPathName().toRawUTF8(), 1);

        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder / "ports"), nullptr, false);
        const auto found = [&] { return hub.getCurrentDevice() != nullptr && hub.getCurrentDevice()->device == hub.getDevice (entry)
                                        && hub.getCurrentDevice()->device->getStatus() != Solvane::DEVICE_INIT
                                        && hub.getCurrentDevice()->device->getStatus() != Solvane::WAITING_FIRMWARE_VERSION; };
        for (int i = 0; i < 100 && ! found(); ++i)
        {
            hub.tick();
            pumpUntil (found, 100);
        }
        EXPECT_TRUE (found()) << "entry " << entry;
        unsetenv ("SOLVANE_USB_ROOT");
    }
}

TEST (SimProgram, ModelsRecognisedByTheirUsbProductIdTakeTheDefaultUsbRoot)
{
    // --help promises <dir>/usb to the models that need a root; none of them is refused without --usb-root.
    const QuietLog quiet;
    for (const auto* name : { "siskin", "heron", "beluga" })
    {
        SCOPED_TRACE (name);
        const auto entry = getSimModelIndex (name, false);
        ASSERT_GE (entry, 0);
        TempFolder folder;
        const auto ports = folder / "ports";
        SimProgram sim ({ "--dir", ports.getFullPathName(), juce::String ("--") + name });
        ASSERT_TRUE (sim.says ("Ctrl-C to stop.")) << sim.output;
        const auto usb = ports.getChildFile ("usb");
        EXPECT_TRUE (sim.output.contains ("export SOLVANE_USB_ROOT=" + usb.getFullPathName().quoted ('\''))) << sim.output;
        EXPECT_TRUE (usb.isDirectory());
        setenv ("SOLVANE_USB_ROOT", usb.getFullPathName().toRawUTF8(), 1);

        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (ports), nullptr, false);
        const auto found = [&] { return hub.getCurrentDevice() != nullptr && hub.getCurrentDevice()->device == hub.getDevice (entry)
                                        && hub.getCurrentDevice()->device->getStatus() != Solvane::DEVICE_INIT
                                        && hub.getCurrentDevice()->device->getStatus() != Solvane::WAITING_FIRMWARE_VERSION; };
        for (int i = 0; i < 100 && ! found(); ++i)
        {
            hub.tick();
            pumpUntil (found, 100);
        }
        EXPECT_TRUE (found()) << "entry " << entry;
        unsetenv ("SOLVANE_USB_ROOT");
    }
}

// Every model with a USB entry puts it where --help says: under the usb root, which --usb-root names and which is
// <dir>/usb without it; the root printed for the application is that one, and nothing goes under the other.
TEST (SimProgram, EachUsbEntryGoesUnderTheUsbRootTheHelpNames)
{
    SimProgram help ({ "--help" });
    ASSERT_TRUE (help.says ("this text"));
    EXPECT_FALSE (help.output.contains ("<dir>/usb)")) << help.output;

    const QuietLog quiet;
    for (const auto* name : { "marten", "ermine", "plover", "siskin", "heron", "beluga" })
    {
        SCOPED_TRACE (name);
        const juce::String flag = juce::String ("--") + name + " ";
        const auto line = help.output.fromFirstOccurrenceOf (flag, false, false).upToFirstOccurrenceOf ("\n", false, false);
        EXPECT_TRUE (line.contains ("under the usb root")) << line;

        for (const bool rootGiven : { true, false })
        {
            SCOPED_TRACE (rootGiven ? "--usb-root given" : "no --usb-root");
            TempFolder folder;
            const auto ports = folder / "ports";
            const auto given = folder / "given usb";
            const auto root = rootGiven ? given : ports.getChildFile ("usb");
            const auto other = rootGiven ? ports.getChildFile ("usb") : given;
            juce::StringArray args { "--dir", ports.getFullPathName(), juce::String ("--") + name };
            if (rootGiven)
                args.addArray ({ "--usb-root", given.getFullPathName() });
            SimProgram sim (args);
            ASSERT_TRUE (sim.says ("Ctrl-C to stop.")) << sim.output;
            EXPECT_TRUE (sim.output.contains ("export SOLVANE_USB_ROOT=" + root.getFullPathName().quoted ('\''))) << sim.output;
            EXPECT_EQ (root.findChildFiles (juce::File::findDirectories, false).size(), 1) << "its entry under the usb root";
            EXPECT_EQ (other.findChildFiles (juce::File::findDirectories, false).size(), 0) << "an entry elsewhere";
        }
    }
}

// --never-answer: a Lark that answers its version but never its status check, as the hub meets it; the option takes
// one command byte and only models that can leave one command unanswered.
TEST (SimProgram, NeverAnswerLeavesOneCommandUnansweredAndRefusesWhatItCannotDo)
{
    const QuietLog quiet;
    for (const auto& bad : { juce::StringArray { "--lark", "--never-answer", "80" },
                             juce::StringArray { "--lark", "--never-answer", "zz" },
                             juce::StringArray { "--lark", "--never-answer", "" },
                             juce::StringArray { "--marten-bootloader", "--never-answer", "74" } })
    {
        SCOPED_TRACE (bad.joinIntoString (" "));
        TempFolder folder;
        auto args = bad;
        args.insert (0, (folder / "ports").getFullPathName());
        args.insert (0, "--dir");
        SimProgram sim (args);
        ASSERT_TRUE (sim.started);
        EXPECT_FALSE (sim.says ("Ctrl-C to stop.")) << sim.output;
        EXPECT_TRUE (sim.process.waitForProcessToFinish (60000));
        EXPECT_EQ (sim.process.getExitCode(), 2u);
    }

    TempFolder folder;
    SimProgram sim ({ "--dir", (folder / "ports").getFullPathName(), "--lark", "--never-answer", "74" });
    ASSERT_TRUE (sim.says ("Ctrl-C to stop.")) << sim.output;
    SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (folder / "ports"), nullptr, false);
    bool versionRead = false;
    const auto dropped = [&]
    {
        auto* cd = hub.getCurrentDevice();
        versionRead = versionRead || (cd != nullptr && cd->firmwareVersion >= 0);
        return cd != nullptr && cd->device->getStatus() == Solvane::DEVICE_RECONNECT;
    };
    for (int i = 0; i < 400 && ! dropped(); ++i)
    {
        hub.tick();
        // The sync's worker reaches its next wait before the next tick: the hub counts the silence in ticks.
        pumpUntil ([&] { return dropped() || hub.getCurrentDevice() == nullptr
                                || hub.getCurrentDevice()->device->getStatus() != Solvane::DEVICE_SYNCING; }, 5000);
        pumpMessages (20);
    }
    EXPECT_TRUE (versionRead) << "its version is answered";
    EXPECT_TRUE (dropped()) << "its status never is";
    EXPECT_EQ (hub.getCurrentDevice() != nullptr ? hub.getCurrentDevice()->device->getGlobalStatus() : Solvane::DEVICE_MODE_APPLICATION,
               Solvane::DEVICE_MODE_UNKNOWN);
}

// Served by solvane-sim, every model whose bootloader is a controller of its own restarts into it for an upgrade, as
// the real one does: it leaves, and its bootloader appears (same port or its own, with its bootloader's product id),
// which the hub selects and hands the upgrade's file.
TEST (SimProgram, EveryModelRestartsIntoItsBootloaderForAnUpgrade)
{
    const QuietLog quiet;
    for (const auto* name : { "marten", "ermine", "plover", "siskin", "heron", "beluga" })
    {
        SCOPED_TRACE (name);
        const auto application = getSimModelIndex (name, false);
        const auto bootloader = getSimModelIndex (name, true);
        ASSERT_GE (bootloader, 0);
        TempFolder folder;
        const auto ports = folder / "ports";
        SimProgram sim ({ "--dir", ports.getFullPathName(), juce::String ("--") + name });
        ASSERT_TRUE (sim.says ("Ctrl-C to stop.")) << sim.output;
        setenv ("SOLVANE_USB_ROOT", ports.getChildFile ("usb").getFullPathName().toRawUTF8(), 1);

        SolvaneComponent hub (std::make_unique<SocketFolderMidiBackend> (ports), nullptr, false);
        const auto selected = [&] (int entry)
        {
            return [&hub, entry] { return hub.getCurrentDevice() != nullptr && hub.getCurrentDevice()->device == hub.getDevice (entry)
                                          && hub.getCurrentDevice()->device->getStatus() != Solvane::DEVICE_INIT
                                          && hub.getCurrentDevice()->firmwareVersion >= 0; };
        };
        const auto tickUntil = [&] (const std::function<bool()>& done)
        {
            for (int i = 0; i < 240 && ! done(); ++i)
            {
                hub.tick();
                pumpUntil (done, 250);
            }
            return done();
        };
        ASSERT_TRUE (tickUntil (selected (application))) << "found in its application";

        // A Heron takes the SysEx messages of a ".syx" file; the others any bytes.
        const auto file = folder / (juce::String (name) + (juce::String (name) == "heron" ? ".syx" : ".bin"));
        juce::MemoryBlock data;
        for (int m = 0; m < 3; ++m)
            for (int b : { 0xF0, 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x70 + m, m, 0x11, 0x22, 0xF7 })
                data.append (std::vector<char> { (char) b }.data(), 1);
        file.replaceWithData (data.getData(), data.getSize());
        hub.upgradeFirmwareFromFile (file);

        EXPECT_TRUE (tickUntil (selected (bootloader))) << "its bootloader appeared and was selected";
        unsetenv ("SOLVANE_USB_ROOT");
    }
}
