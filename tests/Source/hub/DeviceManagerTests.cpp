/*
 * Checks how DeviceManager reads a USB product id from a folder laid out like sysfs, and how it
 * trims strings. The lookup tests write device folders into a temporary directory, point
 * SOLVANE_USB_ROOT at it and ask for the id that belongs to a MIDI port name. That variable is
 * shared by the whole process, so one root is in effect at a time and a test that sets it must
 * clear it again. The trimming test needs no folder and runs both overloads over the same strings.
 */
#include <gtest/gtest.h>

#include "hub/DeviceManager.h"
#include "TestHelpers.h"

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace
{
struct FakeDevice
{
    const char* folder;
    std::optional<std::string> product;   // nullopt: no such file
    std::optional<std::string> idProduct;
};

/** A sysfs-like folder of USB devices, named by SOLVANE_USB_ROOT while it lives. */
class FakeUsbRoot
{
public:
    // The attribute files are written before the variable is set, so a lookup finds a complete
    // tree.
    explicit FakeUsbRoot (const std::vector<FakeDevice>& devices)
    {
        for (const auto& d : devices)
        {
            const auto device = root / d.folder;
            device.createDirectory();

            // An empty optional leaves the file out, while an empty string writes a file of zero
            // bytes; the cases below tell the two apart.
            if (d.product)
                device.getChildFile ("product").replaceWithData (d.product->data(), d.product->size());
            if (d.idProduct)
                device.getChildFile ("idProduct").replaceWithData (d.idProduct->data(), d.idProduct->size());
        }

        setenv ("SOLVANE_USB_ROOT", root.get().getFullPathName().toRawUTF8(), 1);
    }

    // Clears the variable rather than restoring an earlier value, and does so before the member
    // root is destroyed, so the variable does not outlive the folder it names.
    ~FakeUsbRoot() { unsetenv ("SOLVANE_USB_ROOT"); }

    TempFolder root;
};
} // namespace

TEST (DeviceManager, FindsTheProductIdOfTheFirstDeviceNamedInThePort)
{
    struct Case
    {
        const char* what;
        std::vector<FakeDevice> devices;
        std::string portName;
        std::string expected;
    };

    // Some rows depend on order. Folder "1-10" sorts before "1-2" because '1' is less than '2' at
    // the third character, so 128f wins although it is listed second. Port "SISKIN 2" contains
    // both product strings, and folder "a" comes first, giving 129a. A match without an idProduct
    // file lets the search go on to 128e, but a match whose id is "zz" ends it with an empty
    // result.
    const Case cases[] {
        { "product string inside the port name", { { "1-1", "MARTEN\n", "128f\n" } }, "MARTEN MIDI 1", "128f" },
        { "upper-case id comes back lower case", { { "1-1", "VESTRA HERON\n", "12DA\n" } }, "VESTRA HERON", "12da" },
        { "leading zeros dropped", { { "1-1", "Pad\n", "0042\n" } }, "Pad", "42" },
        { "zero stays one digit", { { "1-1", "Pad\n", "0000\n" } }, "Pad", "0" },
        { "product string trimmed", { { "1-1", " \tMARTEN \n", "128f\n" } }, "MARTEN", "128f" },
        { "first in byte-wise folder order", { { "1-2", "MARTEN\n", "128e\n" }, { "1-10", "MARTEN\n", "128f\n" } }, "MARTEN", "128f" },
        { "first match wins over later ones", { { "a", "SISKIN\n", "129a\n" }, { "b", "SISKIN 2\n", "1299\n" } }, "SISKIN 2", "129a" },
        { "no device named", { { "1-1", "BELUGA\n", "12e0\n" } }, "MARTEN", "" },
        { "product string is case sensitive", { { "1-1", "marten\n", "128f\n" } }, "MARTEN", "" },
        { "blank product matches nothing", { { "1-1", "  \n", "1111\n" }, { "1-2", "MARTEN\n", "128f\n" } }, "MARTEN", "128f" },
        { "empty product matches nothing", { { "1-1", "", "1111\n" } }, "MARTEN", "" },
        { "device without idProduct skipped", { { "1-1", "MARTEN\n", std::nullopt }, { "1-2", "MARTEN\n", "128e\n" } }, "MARTEN", "128e" },
        { "device without product skipped", { { "1-1", std::nullopt, "1111\n" }, { "1-2", "MARTEN\n", "128e\n" } }, "MARTEN", "128e" },
        { "unreadable id of the match", { { "1-1", "MARTEN\n", "zz\n" }, { "1-2", "MARTEN\n", "128e\n" } }, "MARTEN", "" },
        { "id longer than four digits", { { "1-1", "MARTEN\n", "12345\n" } }, "MARTEN", "" },
        { "empty id", { { "1-1", "MARTEN\n", "\n" } }, "MARTEN", "" },
        { "empty port name", { { "1-1", "MARTEN\n", "128f\n" } }, "", "" },
        { "no devices", {}, "MARTEN", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Built anew in each pass and destroyed at its end, so no device of one case is seen by
        // the next.
        FakeUsbRoot usb (c.devices);
        EXPECT_EQ (DeviceManager::getProductIDHexString (c.portName), c.expected);
    }
}

TEST (DeviceManager, FollowsLinkedDeviceFoldersAndSkipsOtherEntries)
{
    FakeUsbRoot usb ({ { "real", "BELUGA\n", "12e0\n" } });
    const auto& root = usb.root;

    // sysfs lists devices as links; plain files and broken links are no devices.
    (root / "0-file").replaceWithText ("BELUGA");
    // The names starting with "0-" sort ahead of "1-1" and "real", so in byte-wise order the
    // unusable entries are met before the device.
    ASSERT_EQ (::symlink ((root / "nowhere").getFullPathName().toRawUTF8(), (root / "0-broken").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ((root / "real").getFullPathName().toRawUTF8(), (root / "1-1").getFullPathName().toRawUTF8()), 0);

    (root / "0-dir").createDirectory();
    (root / "0-dir/product").createDirectory(); // a folder where the attribute should be
    (root / "0-dir/idProduct").replaceWithText ("1111");

    EXPECT_EQ (DeviceManager::getProductIDHexString ("BELUGA"), "12e0");
}

TEST (DeviceManager, RootComesFromTheEnvironmentOnEveryCall)
{
    unsetenv ("SOLVANE_USB_ROOT");
    EXPECT_EQ (DeviceManager::getUsbRoot(), "/sys/bus/usb/devices");

    {
        FakeUsbRoot first ({ { "1-1", "MARTEN", "128f" } });
        EXPECT_EQ (DeviceManager::getProductIDHexString ("MARTEN"), "128f");

        // Replaces the variable while the first root still exists; the answer changes to 128e only
        // if the root is looked up again and no earlier result is kept.
        FakeUsbRoot second ({ { "1-1", "MARTEN", "128e" } });
        EXPECT_EQ (DeviceManager::getProductIDHexString ("MARTEN"), "128e");
    }

    setenv ("SOLVANE_USB_ROOT", "/nonexistent/solvane-usb", 1);
    EXPECT_EQ (DeviceManager::getProductIDHexString ("MARTEN"), "");
    unsetenv ("SOLVANE_USB_ROOT");
}

TEST (DeviceManager, TrimsWhiteSpaceAtBothEnds)
{
    const std::pair<std::string, std::string> cases[] {
        { "", "" },
        { "   ", "" },
        { " \t\n\v\f\r", "" },
        { "MARTEN", "MARTEN" },
        { "  Harlun Dunlin \n", "Harlun Dunlin" },
        { "\tA  B\t", "A  B" },
        { "x\r\n", "x" },
    };

    for (const auto& [in, out] : cases)
    {
        SCOPED_TRACE (in);
        EXPECT_EQ (DeviceManager::str_trim (in), out);

        // The pointer overload edits in place, so it gets a writable copy with its own terminator.
        // For "x\r\n" the buffer holds four characters, and the C string read back from it must be
        // "x".
        std::vector<char> buffer (in.begin(), in.end());
        buffer.push_back (0);
        DeviceManager::str_trim (buffer.data());
        EXPECT_STREQ (buffer.data(), out.c_str());
    }

    DeviceManager::str_trim (static_cast<char*> (nullptr)); // no crash
}
