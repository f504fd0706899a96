/*
 * Checks how the hub turns MIDI port names and USB product ids into entries of its device table.
 * The tests add ports, write USB descriptions as small files, run the hub's check and compare the
 * table indices it then lists as connected. Ports and USB files are separate inputs, so a
 * controller restarting under an unchanged port name is played by rewriting the files alone.
 */
#include "HubFixture.h"

namespace
{
struct UsbEntry
{
    const char* product;
    const char* idProduct;
};

struct DiscoveryCase
{
    const char* label;
    std::vector<juce::String> portNames;
    std::vector<UsbEntry> usb;
    std::vector<int> expectedTableIndices; // connected controllers, in table order
};
} // namespace

class HubDiscoveryTest : public HubFixture
{
protected:
    // Replaces the whole USB tree instead of adding to it, so a second call swaps the devices; an
    // empty list leaves an empty root. Directories are numbered in entry order, 1-1 first.
    void writeUsb (const std::vector<UsbEntry>& entries)
    {
        usbRoot.get().deleteRecursively();
        usbRoot.get().createDirectory();
        int n = 1;
        for (auto& e : entries)
        {
            auto dir = usbRoot / ("1-" + juce::String (n++));
            dir.createDirectory();
            // Linux sysfs attributes end in a newline too, so matching has to work with one
            // present.
            dir.getChildFile ("product").replaceWithText (juce::String (e.product) + "\n");
            dir.getChildFile ("idProduct").replaceWithText (juce::String (e.idProduct) + "\n");
        }
    }

    // The outer loop walks the table, so the result is in table order however the controllers were
    // connected: ports added as Gannet, Lark, Finch give 0, 3, 4.
    std::vector<int> connectedIndices()
    {
        std::vector<int> result;
        for (int i = 0; i < hub->getNumDevices(); ++i)
            for (auto* cd : hub->getConnectedDevices())
                if (cd->device == hub->getDevice (i))
                    result.push_back (i);
        return result;
    }
};

TEST_F (HubDiscoveryTest, TableHoldsSeventeenEntriesInOrder)
{
    ASSERT_EQ (hub->getNumDevices(), 17);
    for (int which : { 0, 1, 2 })
        EXPECT_EQ (hub->getSupportedDeviceInfo (which)->size(), 17);
    EXPECT_EQ (hub->getSupportedDeviceInfo (3), nullptr);
    EXPECT_EQ ((*hub->getSupportedDeviceInfo (0))[1], "Dunlin");
    EXPECT_EQ ((*hub->getSupportedDeviceInfo (1))[13], "VESTRA HERON");
}

TEST_F (HubDiscoveryTest, PortsMatchByPrefixAndProductId)
{
    // In the two-device Plover case the port "Harlun Plover" contains both product strings; the
    // entry written first, "Plover" with 12ce, decides, giving 10 although the second matches the
    // port name exactly.
    const DiscoveryCase cases[] = {
        { "exact prefix", { "Harlun Dunlin" }, {}, { 1 } },
        { "prefix ignoring case, anywhere in the name", { "my harlun PETREL port" }, {}, { 2 } },
        { "unknown port", { "Some Synth" }, {}, {} },
        { "several models", { "Harlun Gannet", "Harlun Lark", "Harlun Finch" }, {}, { 0, 3, 4 } },
        { "product id required but no USB device", { "MARTEN" }, {}, {} },
        { "application product id", { "MARTEN" }, { { "MARTEN", "128f" } }, { 5 } },
        { "bootloader product id", { "MARTEN" }, { { "MARTEN", "128E" } }, { 6 } },
        { "upper-case table id matches lower-case hex", { "VESTRA HERON MIDI 1" }, { { "VESTRA HERON", "12da" } }, { 14 } },
        { "prefix of another model is not enough", { "BELUGABoot" }, { { "BELUGABoot", "12e1" } }, { 16 } },
        { "USB device of another product", { "SISKIN" }, { { "Other", "129a" } }, {} },
        { "first USB device whose product occurs wins", { "Harlun Plover" },
          { { "Plover", "12ce" }, { "Harlun Plover", "12cf" } }, { 10 } },
        { "white-space product string matches nothing", { "SISKIN" }, { { "   ", "129a" } }, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Runs the fixture's set-up for each case, on top of the one gtest makes around the whole
        // test.
        SetUp();
        writeUsb (c.usb);
        for (auto& p : c.portNames)
            ports->addPort (p);
        hub->checkConnectedDevices();
        EXPECT_EQ (connectedIndices(), c.expectedTableIndices);
        EXPECT_EQ (hub->getHeader().getDeviceList().getDeviceNames().size(), (int) c.expectedTableIndices.size());
        TearDown();
    }
}

TEST_F (HubDiscoveryTest, BootloaderSwapHappensWithinOneTick)
{
    writeUsb ({ { "Harlun ERMINE", "1291" } });
    ports->addPort ("Harlun ERMINE");
    hub->checkConnectedDevices();
    ASSERT_EQ (connectedIndices(), std::vector<int> { 7 });

    // The controller restarts into its bootloader: same port name, other product id.
    writeUsb ({ { "Harlun ERMINE", "1290" } });
    hub->checkConnectedDevices();
    EXPECT_EQ (connectedIndices(), std::vector<int> { 8 });
    EXPECT_EQ (hub->getHeader().getDeviceList().getDeviceNames(), juce::StringArray { "ERMINE_BOOTLOADER" });
}

TEST_F (HubDiscoveryTest, SharedNameReturnsFromBootloaderOneTickLate)
{
    writeUsb ({ { "MARTEN", "128e" } });
    ports->addPort ("MARTEN");
    hub->checkConnectedDevices();
    ASSERT_EQ (connectedIndices(), std::vector<int> { 6 });

    writeUsb ({ { "MARTEN", "128f" } });
    hub->checkConnectedDevices();
    // Going from entry 6 back to 5 takes two checks, with nothing connected in between; the
    // Ermine's move from 7 to 8 takes one.
    EXPECT_TRUE (connectedIndices().empty());
    hub->checkConnectedDevices();
    EXPECT_EQ (connectedIndices(), std::vector<int> { 5 });
}

TEST_F (HubDiscoveryTest, UnplugMidExchangeDropsCleanly)
{
    ports->addPort (dunlinPort);
    // A full tick, not just the connection check: it must also send the version request that the
    // unplug interrupts.
    hub->tick();
    ASSERT_EQ (device (dunlinIndex).getStatus(), Solvane::WAITING_FIRMWARE_VERSION);

    ports->removePort (dunlinPort);
    hub->tick();
    EXPECT_EQ (hub->getCurrentDevice(), nullptr);
    EXPECT_TRUE (hub->getConnectedDevices().isEmpty());
    EXPECT_TRUE (hub->getHeader().getDeviceList().getDeviceNames().isEmpty());
    // The table keeps the entry after the unplug, so its status can still be read; it must be back
    // at the start.
    EXPECT_EQ (device (dunlinIndex).getStatus(), Solvane::DEVICE_INIT);

    // A reply that was already on its way reaches nobody.
    EXPECT_FALSE (ports->deliver (dunlinPort, productReply (1, 0, 0, 1, 0, 0)));
    flushInput();
    hub->tick();
}
