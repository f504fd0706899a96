#include "CapturingLogger.h"
#include "FakeMidiBackend.h"
#include "HubOverSimFixture.h"
#include "SimDunlin.h"
#include "SimErmine.h"
#include "SimFinch.h"
#include "SimGannet.h"
#include "SimLark.h"
#include "SimMarten.h"
#include "SimPetrel.h"
#include "SimPlover.h"

#include "hub/DeviceTable.h"
#include "hub/HubEnvironment.h"
#include "hub/MidiRouter.h"

using namespace Solvane;
using namespace HubOverSim;

namespace
{
using Bytes = std::vector<juce::uint8>;

juce::MidiMessage sysEx (const Bytes& body)
{
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

Bytes with (Bytes header, const Bytes& tail)
{
    header.insert (header.end(), tail.begin(), tail.end());
    return header;
}

juce::String hexOf (const juce::MidiMessage& m)
{
    return juce::String::toHexString (m.getRawData(), m.getRawDataSize());
}

/** One entry of the device table as the port sees it while its controller runs its bootloader. */
struct PortRow
{
    const char* name;     // the device's name, in table order
    bool bootloaderMode;  // a bootloader-mode device (else an application device found there by its status check)
    Bytes header;         // the model's header (application devices)
    Bytes moreTransfers;  // commands of the model's upload besides 01, 02, 03 and 77
    bool hasStatusCheck;  // its status check can find its controller in its bootloader
};

// The protocol as documented, not read back from the models: the seventeen entries of the device table.
const std::vector<PortRow>& portRows()
{
    static const std::vector<PortRow> rows {
        { "Lark", false, { 0x00, 0x6A, 0x3C, 0x7F, 0x42 }, {}, true },
        { "Dunlin", false, { 0x00, 0x6A, 0x3C, 0x7F, 0x48 }, {}, true },
        { "Petrel", false, { 0x00, 0x6A, 0x3C, 0x7F, 0x47 }, {}, true },
        { "Gannet", false, { 0x00, 0x6A, 0x3C, 0x01, 0x4F }, {}, true },
        { "Finch", false, { 0x00, 0x6A, 0x3C, 0x7F, 0x46 }, {}, true },
        { "MARTEN", false, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F }, {}, true },
        { "MARTEN", true, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F }, {}, false },
        { "ERMINE", false, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F }, {}, true },
        { "ERMINE_BOOTLOADER", true, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F }, {}, false },
        { "Harlun Plover", false, { 0x00, 0x6A, 0x3C, 0x7F, 0x64 }, { 0x05, 0x0D }, true },
        { "Harlun Plover", true, { 0x00, 0x6A, 0x3C, 0x7F, 0x64 }, {}, false },
        { "SISKIN", false, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F }, {}, false },
        { "SISKIN", true, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F }, {}, false },
        { "HERON", false, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B }, {}, false },
        { "HERON", true, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B }, {}, false },
        { "BELUGA", false, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F }, {}, false },
        { "BELUGABoot", true, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F }, {}, false },
    };
    return rows;
}

/** The router over one in-memory port, with the hub's device table; each device is selected in turn. */
class RouterOverTable
{
public:
    RouterOverTable()
    {
        backend.addPort (port);
        devices = DeviceTable::create (&environment);
    }

    void select (Device& device)
    {
        if (selected != nullptr)
            router.closeMidiPorts (false, 0);

        selected = new ConnectedDevice (&device);
        selected->outputs.add (new MidiDeviceListEntry (juce::MidiDeviceInfo (port, "id:" + port)));
        router.openMidiPorts (false, 0);
    }

    /** Whether the message reached the port. */
    bool reaches (const juce::MidiMessage& message)
    {
        const auto before = backend.sentTo (port).size();
        router.sendToMidiOutputs (message, "test");
        return backend.sentTo (port).size() > before;
    }

    const juce::String port { "Harlun Port" };
    FakeMidiBackend backend;
    ConnectedDevice::Ptr selected;
    MidiRouter router { backend, selected };
    HubEnvironment environment { router };
    std::vector<std::unique_ptr<Device>> devices;
};
} // namespace

// At the port, for every entry of the device table: while the controller is known to run its bootloader, only its
// product information and status asked and the messages of an upload go out; a setting, a read of one, a product
// message with data, a note, anything of another model's header is refused, whoever sends it.
TEST (HubBootloaderPort, EveryModelsControllerInItsBootloaderGetsOnlyWhatItsBootloaderTakes)
{
    RouterOverTable table;
    ASSERT_EQ (table.devices.size(), portRows().size()) << "a row for every entry of the device table";

    for (size_t i = 0; i < portRows().size(); ++i)
    {
        const auto& row = portRows()[i];
        auto& device = *table.devices[i];
        SCOPED_TRACE (juce::String (row.name) + (row.bootloaderMode ? " (bootloader mode)" : ""));
        ASSERT_EQ (device.getName(), juce::String (row.name));
        ASSERT_EQ (device.runsItsBootloader(), row.bootloaderMode);
        table.select (device);

        const auto setting = sysEx (with (row.header, { 0x10, 0x05 }));
        const auto settingRead = sysEx (with (row.header, { 0x10 }));

        if (! row.bootloaderMode)
            EXPECT_TRUE (table.reaches (setting)) << "in its application everything goes";

        device.setGlobalStatus (DEVICE_MODE_BOOTLOADER);
        ASSERT_TRUE (device.runsItsBootloader());

        if (row.bootloaderMode)
        {
            // It speaks only its bootloader's protocol: its product request and its upload go.
            EXPECT_TRUE (table.reaches (sysEx (with (row.header, { 0x00 }))));
            EXPECT_TRUE (table.reaches (sysEx (with (row.header, { 0x01, 0x10, 0x20 }))));
            continue;
        }

        if (! row.hasStatusCheck)
        {
            // Never found there by a status check: nothing of it is its bootloader's.
            EXPECT_FALSE (table.reaches (sysEx (with (row.header, { 0x00 }))));
            EXPECT_FALSE (table.reaches (setting));
            continue;
        }

        const int writesBefore = table.router.countWritesSent();
        EXPECT_TRUE (table.reaches (sysEx (with (row.header, { 0x00 })))) << "product information asked";
        EXPECT_TRUE (table.reaches (sysEx (with (row.header, { 0x74 })))) << "status asked";
        EXPECT_EQ (table.router.countWritesSent(), writesBefore) << "a request is no write";

        for (juce::uint8 command : with ({ 0x01, 0x02, 0x03, 0x77 }, row.moreTransfers))
            EXPECT_TRUE (table.reaches (sysEx (with (row.header, { command, 0x11, 0x22 })))) << "upload command " << (int) command;
        EXPECT_EQ (table.router.countWritesSent(), writesBefore + 4 + (int) row.moreTransfers.size()) << "firmware went out";

        EXPECT_FALSE (table.reaches (setting)) << "a setting";
        EXPECT_FALSE (table.reaches (settingRead)) << "a setting asked";
        EXPECT_FALSE (table.reaches (sysEx (with (row.header, { 0x00, 0x01 })))) << "product information with data";
        EXPECT_FALSE (table.reaches (sysEx (with (row.header, { 0x74, 0x01 })))) << "status with data";
        EXPECT_FALSE (table.reaches (sysEx (with (row.header, { 0x72 })))) << "store";
        EXPECT_FALSE (table.reaches (sysEx (with (row.header, { 0x04, 0x0C, 0x00 })))) << "preset data";
        EXPECT_FALSE (table.reaches (sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x33, 0x74 }))) << "another model's header";
        EXPECT_FALSE (table.reaches (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100))) << "a note";
        EXPECT_FALSE (table.reaches (sysEx (Bytes (row.header.begin(), row.header.end() - 1)))) << "a header cut short";

        device.setGlobalStatus (DEVICE_MODE_APPLICATION);
        EXPECT_TRUE (table.reaches (setting)) << "back in its application, settings go again";
    }
}

// A run of refused messages is told once in the log, naming the model, what was refused and why; the number of the
// others follows once something goes out again.
TEST (HubBootloaderPort, ARunOfRefusedMessagesIsLoggedOnce)
{
    RouterOverTable table;
    auto& lark = *table.devices[0];
    table.select (lark);
    lark.setGlobalStatus (DEVICE_MODE_BOOTLOADER);
    CapturingLogger log;

    for (int i = 0; i < 36; ++i)
        EXPECT_FALSE (table.reaches (sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x16, (juce::uint8) i })));

    const auto refusedLines = [&log]
    {
        juce::StringArray lines;
        for (const auto& line : log.getLines())
            if (line.startsWith ("Not sent to the Lark"))
                lines.add (line);
        return lines;
    };

    ASSERT_EQ (refusedLines().size(), 1) << log.getLines().joinIntoString ("\n");
    EXPECT_EQ (refusedLines()[0], "Not sent to the Lark, which waits in its bootloader and takes only its product information, "
                                  "status and firmware: F0 00 6A 3C 7F 42 16 00 F7 (test); the next refused are counted");

    EXPECT_TRUE (table.reaches (sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x74 })));
    ASSERT_EQ (refusedLines().size(), 2);
    EXPECT_EQ (refusedLines()[1], "Not sent to the Lark in its bootloader: 35 more messages");
    EXPECT_EQ (table.router.countRefused(), 36);
}

// At the port, for every application entry of the device table: once its model has begun to read its controller
// and nothing has been read since its defaults were shown, a setting is refused whoever sends it, and the log says so
// once; its product information and status asked, the hub's hand-shake and a firmware upgrade go. Once a value is
// read, or for a model that never reads, everything goes.
TEST (HubUnreadPort, NothingButWhatReadsItReachesAControllerNeverRead)
{
    RouterOverTable table;
    CapturingLogger log;

    for (size_t i = 0; i < portRows().size(); ++i)
    {
        const auto& row = portRows()[i];
        if (row.bootloaderMode)
            continue;
        auto& device = *table.devices[i];
        SCOPED_TRACE (row.name);
        table.select (device);
        device.setStatus (DEVICE_READY);

        const auto setting = sysEx (with (row.header, { 0x10, 0x05 }));
        device.getValuesOrigin().defaultsShown();
        EXPECT_TRUE (table.reaches (setting)) << "a model that has not begun to read is not held back";

        device.getValuesOrigin().readBegins();
        EXPECT_FALSE (table.reaches (setting)) << "never read: the defaults are not sent";
        if (row.hasStatusCheck)
        {
            EXPECT_TRUE (table.reaches (sysEx (with (row.header, { 0x74 })))) << "its status asked";
            EXPECT_TRUE (table.reaches (sysEx (with (row.header, { 0x00 })))) << "its product information asked";
        }
        for (auto status : { DEVICE_SETUP, WAITING_FIRMWARE_VERSION, FIRMWARE_UPDATING })
        {
            device.setStatus (status);
            EXPECT_TRUE (table.reaches (setting)) << "the hand-shake and an upgrade go, status " << (int) status;
        }
        device.setStatus (DEVICE_READY);

        device.getValuesOrigin().valueRead();
        EXPECT_TRUE (table.reaches (setting)) << "read: a change goes";
        device.getValuesOrigin().loaded();
        EXPECT_TRUE (table.reaches (setting)) << "loaded onto it after it was read";
        device.getValuesOrigin().defaultsShown(); // as found again
        EXPECT_FALSE (table.reaches (setting));
        device.getValuesOrigin().valueRead();
    }

    juce::StringArray refused;
    for (const auto& line : log.getLines())
        if (line.startsWith ("Not sent to the Lark, whose settings were never read"))
            refused.add (line);
    ASSERT_EQ (refused.size(), 2) << "one line for each of the two runs:\n" << log.getLines().joinIntoString ("\n");
    EXPECT_EQ (refused[0], "Not sent to the Lark, whose settings were never read: F0 00 6A 3C 7F 42 10 05 F7 (test); the next refused "
                           "are counted");
}

namespace
{
/** A model's controller waiting in its bootloader, what reaches it there (the documented requests: its product
    information and status asked), the setting a debug command would send it, and its own write commands. */
struct BootloaderPortCase
{
    const char* model;
    HubOverSimFixture::Plug plug;
    std::vector<Bytes> requests; // whole bodies, between F0 and F7
    Bytes setting;
    std::function<void (SimShell&, Device&, const juce::File&)> import;
};

const std::vector<BootloaderPortCase>& portCases()
{
    static const std::vector<BootloaderPortCase> cases {
        { "Lark", inItsBootloader<SimLark>, { { 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x00 }, { 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x74 } },
          { 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x16, 0x08 }, importSequence },
        { "Dunlin", inItsBootloader<SimDunlin>, { { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x00 }, { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x74 } },
          { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x10, 0x0A }, {} },
        { "Petrel", inItsBootloader<SimPetrel>, { { 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x00 }, { 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x74 } },
          { 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x10, 0x0A }, {} },
        { "Gannet", inItsBootloader<SimGannet>, { { 0x00, 0x6A, 0x3C, 0x01, 0x4F, 0x00 }, { 0x00, 0x6A, 0x3C, 0x01, 0x4F, 0x74 } },
          { 0x00, 0x6A, 0x3C, 0x01, 0x4F, 0x10, 0x0A }, {} },
        { "Finch", inItsBootloader<SimFinch>, { { 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x00 }, { 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x74 } },
          { 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x10, 0x0A }, {} },
        { "Marten", inItsBootloader<SimMarten>,
          { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x00 }, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x74 } },
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x10, 0x0A }, importSequence },
        { "Ermine", inItsBootloader<SimErmine>,
          { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x00 }, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x74 } },
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x10, 0x0A }, importSequence },
        { "Plover", inItsBootloader<SimPlover>, { { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x00 }, { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x74 } },
          { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x04, 0x0C, 0x00, 0x00, 0x01, 0x00, 0x01, 0x02 }, importPloverPresets },
        { "Marten", bootloaderOf ("Marten"), { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x00 } }, {}, {} },
        { "Ermine", bootloaderOf ("Ermine"), { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x00 } }, {}, {} },
        { "Plover", bootloaderOf ("Plover"), { { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x00 } }, {}, {} },
        { "Siskin", bootloaderOf ("Siskin"), { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x00 } }, {}, {} },
        { "Heron", bootloaderOf ("Heron"), { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x08, 0x00 } }, {}, {} },
        { "Beluga", bootloaderOf ("Beluga"), { { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00 } }, {}, {} },
    };
    return cases;
}

/** Moves every slider, combo box and toggle of the component and its children to another value, telling at once,
    as a person's edits on the page do. */
void editEveryControl (juce::Component& component)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (&component))
    {
        const auto range = slider->getRange();
        slider->setValue (slider->getValue() == range.getEnd() ? range.getStart() : range.getEnd(), juce::sendNotificationSync);
    }
    else if (auto* combo = dynamic_cast<juce::ComboBox*> (&component))
    {
        if (combo->getNumItems() > 1)
            combo->setSelectedItemIndex (combo->getSelectedItemIndex() == 0 ? 1 : 0, juce::sendNotificationSync);
    }
    else if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&component))
    {
        toggle->setToggleState (! toggle->getToggleState(), juce::sendNotificationSync);
    }

    for (auto* child : component.getChildren())
        editEveryControl (*child);
}

void editEveryPage (Device& device)
{
    for (int i = 0; i < device.getNumberOfPages(); ++i)
        if (auto* page = device.getPage (i))
            editEveryControl (*page);
}

class HubBootloaderPortTest : public HubOverSimFixture
{
protected:
    /** What reached the controller since the last look that is none of the documented requests. */
    juce::StringArray takeUnexpected (const BootloaderPortCase& row)
    {
        juce::StringArray unexpected;
        for (const auto& m : sim->getReceived())
        {
            bool documented = false;
            for (const auto& body : row.requests)
                documented = documented || (m.isSysEx() && m.getSysExDataSize() == (int) body.size()
                                            && std::equal (body.begin(), body.end(), m.getSysExData()));
            if (! documented)
                unexpected.add (hexOf (m));
        }
        sim->clearReceived();
        return unexpected;
    }

    void idle (int ms) { traffic.tickUntil ([] { return false; }, ms); }
};
} // namespace

// Through the hub and the shown page, for every model found waiting in its bootloader: the person's edits on every
// page, a load's own transfer started under the File menu's back, File > Load, the model's import, Device > Sync and
// the monitor's debug command reach it with nothing but its product information and status asked. A write job
// started on it sends nothing at all.
TEST_F (HubBootloaderPortTest, EveryWritePathReachesAControllerInItsBootloaderWithOnlyWhatItTakes)
{
    for (const auto& row : portCases())
    {
        SCOPED_TRACE (row.model);
        start (row.plug);
        ASSERT_TRUE (traffic.tickUntil ([this] { return foundInItsBootloader(); }, 60000)) << "found in its bootloader";
        idle (300);
        auto& device = *current();
        auto& hub = shell->getHub();
        EXPECT_TRUE (takeUnexpected (row).isEmpty()) << "the hub's own requests at connection";

        editEveryPage (device);
        idle (500);
        EXPECT_EQ (takeUnexpected (row).joinIntoString (" | "), juce::String()) << "the person's edits on every page";

        juce::ValueTree values ("values");
        device.getDeviceValues (values, false);
        if (device.setDeviceValues (&values))
            device.updateDevice();
        idle (1000);
        EXPECT_EQ (sim->getNumReceived(), 0) << "a load's transfer sends nothing, not even its status check";
        EXPECT_EQ (takeUnexpected (row).joinIntoString (" | "), juce::String()) << "a load's transfer";

        loadProject (*shell, device, folder.get());
        idle (1000);
        EXPECT_EQ (takeUnexpected (row).joinIntoString (" | "), juce::String()) << "File > Load";

        if (row.import)
        {
            row.import (*shell, device, folder.get());
            idle (1000);
            EXPECT_EQ (takeUnexpected (row).joinIntoString (" | "), juce::String()) << "the model's import";
        }

        shell->invoke (MainComponent::syncCmd);
        idle (1000);
        EXPECT_EQ (takeUnexpected (row).joinIntoString (" | "), juce::String()) << "Device > Sync";

        if (! row.setting.empty())
        {
            hub.sendToMidiOutputs (sysEx (row.setting), "DEBUG Command");
            idle (300);
            EXPECT_EQ (takeUnexpected (row).joinIntoString (" | "), juce::String()) << "the monitor's debug command";
        }

        EXPECT_TRUE (foundInItsBootloader()) << "still its bootloader's page, idle";
    }
}

namespace
{
struct ApplicationCase
{
    const char* model;
    HubOverSimFixture::Plug plug;
    Bytes statusRequest;
};
} // namespace

// A load on a controller that runs its application asks its status before its first write: the page that takes the
// loaded values sends none of them itself.
TEST_F (HubBootloaderPortTest, ALoadAsksTheStatusBeforeItsFirstWrite)
{
    const ApplicationCase rows[] {
        { "Lark", inItsApplication<SimLark>, { 0x00, 0x6A, 0x3C, 0x7F, 0x42, 0x74 } },
        { "Dunlin", inItsApplication<SimDunlin>, { 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x74 } },
        { "Petrel", inItsApplication<SimPetrel>, { 0x00, 0x6A, 0x3C, 0x7F, 0x47, 0x74 } },
        { "Gannet", inItsApplication<SimGannet>, { 0x00, 0x6A, 0x3C, 0x01, 0x4F, 0x74 } },
        { "Finch", inItsApplication<SimFinch>, { 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x74 } },
        { "Marten", inItsApplication<SimMarten>, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x74 } },
        { "Ermine", inItsApplication<SimErmine>, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x74 } },
        { "Plover", inItsApplication<SimPlover>, { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x74 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.model);
        start (row.plug);
        ASSERT_TRUE (traffic.tickUntil ([this] { return readInItsApplication(); }, 60000)) << "read at connection";
        auto& device = *current();

        // A project whose values differ from what the page shows when it is loaded.
        editEveryPage (device);
        idle (500);
        const auto file = folder.get().getChildFile ("edited" + device.getFileExt());
        ASSERT_TRUE (ProjectFile::save (device, file).wasOk());
        shell->invoke (MainComponent::newCmd);
        ASSERT_TRUE (traffic.tickUntil ([&device] { return device.getStatus() == DEVICE_READY; }, 30000));
        idle (300);
        sim->clearReceived();
        ScriptedPrompts::current().shown.clear();

        ScriptedPrompts::current().fileAnswers = { file };
        shell->invoke (MainComponent::loadCmd);
        ASSERT_TRUE (traffic.tickUntil ([&device] { return device.getStatus() == DEVICE_READY && device.isUpdated(); }, 60000))
            << "loaded" << shownText();

        // The hub may ask the product information meanwhile: that is no write.
        auto productRequest = row.statusRequest;
        productRequest.back() = 0x00;
        juce::String first;
        for (const auto& m : sim->getReceived())
            if (hexOf (m) != hexOf (sysEx (productRequest)))
            {
                first = hexOf (m);
                break;
            }
        EXPECT_EQ (first, hexOf (sysEx (row.statusRequest))) << "the status is asked first";
    }
}

// File > Load; while the chooser is open the synced controller is unplugged and plugged in again waiting in its
// bootloader, and the hub finds it there; the file is chosen: nothing but its product information and status asked
// reaches it, and one message says, rightly, that nothing was written to it.
TEST_F (HubBootloaderPortTest, AControllerRepluggedInItsBootloaderWhileTheChooserIsOpenIsWrittenNothing)
{
    for (const auto& row : portCases())
    {
        if (std::string (row.model) != "Lark" && std::string (row.model) != "Dunlin")
            continue;

        SCOPED_TRACE (row.model);
        start ([&row] (const juce::File& f)
               {
                   auto compact = row.plug (f);
                   dynamic_cast<SimCompactController&> (*compact).setMode (SimCompactController::Mode::application);
                   return compact;
               });
        ASSERT_TRUE (traffic.tickUntil ([this] { return readInItsApplication(); }, 60000)) << "read at connection";
        auto& device = *current();
        auto& compact = dynamic_cast<SimCompactController&> (*sim);

        editEveryPage (device);
        idle (500);
        const auto file = folder.get().getChildFile ("edited" + device.getFileExt());
        ASSERT_TRUE (ProjectFile::save (device, file).wasOk());
        shell->invoke (MainComponent::newCmd);
        idle (300);

        bool replugged = false;
        ScriptedPrompts::current().fileAnswers = { file };
        ScriptedPrompts::current().whileChooserOpen = [&]
        {
            compact.unplug();
            traffic.tickUntil ([this] { return shell->getHub().getCurrentDevice() == nullptr; }, 30000);
            compact.setMode (SimCompactController::Mode::bootloader);
            traffic.recount();
            compact.replug();
            replugged = traffic.tickUntil ([this] { return foundInItsBootloader(); }, 60000);
            idle (300);
            sim->clearReceived();
            compact.clearWrittenIds();
            ScriptedPrompts::current().shown.clear();
        };

        shell->invoke (MainComponent::loadCmd);
        ASSERT_TRUE (replugged) << "found in its bootloader while the chooser was open";
        traffic.tickUntil ([] { return ! boxes().empty(); }, 10000);
        idle (1500);

        EXPECT_EQ (takeUnexpected (row).joinIntoString (" | "), juce::String()) << "only product information and status";
        EXPECT_TRUE (compact.getWrittenIds().empty());
        const auto told = boxes();
        ASSERT_EQ (told.size(), 1u) << "told once:" << shownText();
        EXPECT_EQ (told.front().title, "Load Project");
        EXPECT_EQ (told.front().message, waitsInItsBootloader (row.model));
        EXPECT_TRUE (foundInItsBootloader());
    }
}

// A load whose status check finds the controller in its bootloader says that nothing was written only when the port
// sent nothing: a setting that went out after the load began (the monitor's debug command) is counted and told.
TEST_F (HubBootloaderPortTest, ALoadTellsWhatWentOutBeforeItsStatusCheckFoundTheBootloader)
{
    start (inItsApplication<SimDunlin>);
    ASSERT_TRUE (traffic.tickUntil ([this] { return readInItsApplication(); }, 60000)) << "read at connection";
    auto& device = *current();
    const auto file = folder.get().getChildFile ("saved" + device.getFileExt());
    ASSERT_TRUE (ProjectFile::save (device, file).wasOk());

    // Restarted into its bootloader behind the editor's back.
    dynamic_cast<SimCompactController&> (*sim).setMode (SimCompactController::Mode::bootloader);
    ScriptedPrompts::current().shown.clear();
    ScriptedPrompts::current().fileAnswers = { file };
    shell->invoke (MainComponent::loadCmd);

    // The load's job has not passed yet (it needs the message thread): this goes out before its status check.
    shell->getHub().sendToMidiOutputs (sysEx ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48, 0x10, 0x0A }), "DEBUG Command");

    traffic.tickUntil ([] { return ! boxes().empty(); }, 30000);
    idle (1000);

    const auto told = boxes();
    ASSERT_EQ (told.size(), 1u) << "told once:" << shownText();
    EXPECT_EQ (told.front().title, "Loading");
    EXPECT_EQ (told.front().message, "The Dunlin on port \"" + sim->getPortName()
                                         + "\" waits in its bootloader: its firmware upgrade did not finish. 1 message had gone "
                                           "out to it before this was found; its bootloader does not take settings. Repeat "
                                           "Device > Firmware Upgrade to finish the upgrade.");
}
