/*
 * Pins down what DeviceTable::create returns: which device classes, in which order, and what each
 * answers for names, ports, firmware, waits, pictures and slots. Each table test builds a fresh
 * table over a FakeAppEnvironment, which is declared first and so is destroyed after the devices
 * created with its address. Apart from the first, these tests pick entries by their position, so
 * an entry inserted or moved in the table means renumbering the index lists here as well as
 * changing the expected rows. The last test needs no table and compares the models' constants with
 * literal text.
 */
#include "hub/DeviceTable.h"
#include "FakeAppEnvironment.h"
#include "beluga/BelugaDescriptor.h"
#include "dunlin/DunlinDescriptor.h"
#include "finch/FinchDescriptor.h"
#include "gannet/GannetDescriptor.h"
#include "lark/LarkDescriptor.h"
#include "marten/MartenDescriptor.h"
#include "petrel/PetrelDescriptor.h"
#include "wren/WrenConstants.h"

#include "DunlinDeviceBinaryData.h"
#include "ErmineDeviceBinaryData.h"
#include "GannetDeviceBinaryData.h"
#include "HeronBinaryData.h"
#include "MartenDeviceBinaryData.h"
#include "PetrelDeviceBinaryData.h"
#include "PloverDeviceBinaryData.h"
#include "SiskinBinaryData.h"

#include <cxxabi.h>
#include <set>
#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
// Gives the class an entry was really created as: typeid on a reference to a polymorphic object
// yields the dynamic type, and the demangler turns its encoded name into one like
// "Solvane::LarkDevice". A name that can't be demangled comes back as "?", which matches no row
// and so fails the comparison.
juce::String className (const Device& device)
{
    int status = 0;
    char* name = abi::__cxa_demangle (typeid (device).name(), nullptr, nullptr, &status);
    const juce::String result (name != nullptr ? name : "?");
    // The demangler allocates the text with malloc and leaves it to the caller. The String above
    // already holds its own copy, and freeing null is allowed.
    std::free (name);
    return result;
}

// One expected entry. The prefix and the pid each stand for both directions, as the test compares
// the MIDI input and output getters with the same column.
struct Row
{
    const char* deviceClass;
    const char* name;
    const char* family;
    const char* prefix;
    // Compared with its exact case, and the rows differ in it: "pid_12cf" for Plover but
    // "pid_12DB" for Heron. The first five rows expect an empty string.
    const char* pid;
    const char* fileExtension;
    // One byte for each part of the version, so 0x010801 is 1.8.1 and 0x010400 is 1.4.0. The
    // bootloader rows expect -1.
    int firmwareVersion;
};

// What the hub sees of each entry, in table order.
const Row expectedTable[] = {
    { "Solvane::LarkDevice", "Lark", "Lark", "Harlun Lark", "", ".Lark", 0x010100 },
    { "Solvane::DunlinDevice", "Dunlin", "Dunlin", "Harlun Dunlin", "", ".dunlin", 0x010000 },
    { "Solvane::PetrelDevice", "Petrel", "Petrel", "Harlun Petrel", "", ".petrel", 0x010000 },
    { "Solvane::GannetDevice", "Gannet", "Gannet", "Harlun Gannet", "", ".gannet", 0x010000 },
    { "Solvane::FinchDevice", "Finch", "Finch", "Harlun Finch", "", ".finch", 0x010000 },
    { "Solvane::MartenDevice", "MARTEN", "MARTEN", "MARTEN", "pid_128f", ".marten", 0x010400 },
    { "Solvane::MartenBootloaderDevice", "MARTEN", "", "MARTEN", "pid_128e", ".marten", -1 },
    { "Solvane::ErmineDevice", "ERMINE", "ERMINE", "Harlun ERMINE", "pid_1291", ".ermine", 0x010801 }, // the implementation reports 1.8.1
    { "Solvane::ErmineBootloaderDevice", "ERMINE_BOOTLOADER", "", "Harlun ERMINE", "pid_1290", ".ermine", -1 },
    { "Solvane::PloverDevice", "Harlun Plover", "Plover", "Harlun Plover", "pid_12cf", ".plover", 0x010000 },
    { "Solvane::PloverDeviceBootloader", "Harlun Plover", "", "Harlun Plover", "pid_12ce", ".plover", -1 },
    { "Solvane::SiskinDevice", "SISKIN", "SISKIN", "SISKIN", "pid_129A", ".siskin", 0x010000 },
    { "Solvane::SiskinBootloaderDevice", "SISKIN", "", "SISKIN", "pid_1299", ".siskin", -1 },
    { "Solvane::HeronDevice", "HERON", "HERON", "VESTRA HERON", "pid_12DB", ".heron", 0x010000 },
    { "Solvane::HeronBootloaderDevice", "HERON", "", "VESTRA HERON", "pid_12DA", ".heron", -1 },
    { "Solvane::BelugaDevice", "BELUGA", "BELUGA", "BELUGA", "pid_12E0", ".beluga", 0x010000 },
    { "Solvane::BelugaBootloaderDevice", "BELUGABoot", "BELUGA", "BELUGABoot", "pid_12E1", ".beluga", -1 },
};
} // namespace

TEST (DeviceTable, HoldsTheSeventeenEntriesInTableOrder)
{
    FakeAppEnvironment environment;
    const auto table = DeviceTable::create (&environment);

    // Must stop the test on a mismatch, because the loop runs to the table's size and a longer
    // table would read past the end of expectedTable.
    ASSERT_EQ (table.size(), std::size (expectedTable));

    for (size_t i = 0; i < table.size(); ++i)
    {
        // Traced by position, since a name doesn't identify an entry: "MARTEN" is both entry 5 and
        // entry 6.
        SCOPED_TRACE ("entry " + std::to_string (i));
        auto& device = *table[i];
        const auto& row = expectedTable[i];

        EXPECT_EQ (className (device), row.deviceClass);
        EXPECT_EQ (device.getName(), row.name);
        EXPECT_EQ (device.getFamilyName(), row.family);
        EXPECT_EQ (device.getMidiInPortPrefix(), row.prefix);
        EXPECT_EQ (device.getMidiOutPortPrefix(), row.prefix);
        EXPECT_EQ (device.getMidiInPID(), row.pid);
        EXPECT_EQ (device.getMidiOutPID(), row.pid);
        EXPECT_EQ (device.getFileExt(), row.fileExtension);
        EXPECT_EQ (device.getFirmwareVersion(), row.firmwareVersion);
        // The slot and the status are the same for every entry, so they have no column in the
        // rows.
        EXPECT_EQ (device.getSlot(), 0);
        EXPECT_EQ (device.getStatus(), DEVICE_INIT);
    }

    // Building the table talks to no controller.
    EXPECT_TRUE (environment.sent.empty());
}

TEST (DeviceTable, BootloaderModesKeepTheirOwnFirmwareFilesAndWaits)
{
    FakeAppEnvironment environment;
    const auto table = DeviceTable::create (&environment);

    struct Waits
    {
        size_t index;
        // Two separate waits in milliseconds, neither derived from the other: Ermine's bootloader
        // has the longer first wait, 90000 against 30000, while Beluga's has the shorter, 5000
        // against 15000.
        int response, firstResponse;
        const char* firmwareExtension;
    };

    const Waits expected[] = {
        { 1, 5000, 5000, ".bin" },   // an application-mode model keeps the defaults
        { 6, 30000, 30000, ".bin" }, // Marten
        { 8, 30000, 90000, ".bin" }, // Ermine
        { 10, 5000, 5000, ".bin" },  // Plover
        { 14, 5000, 5000, ".syx" },  // Heron
        { 16, 15000, 5000, ".bin" }, // Beluga
    };

    for (const auto& w : expected)
    {
        SCOPED_TRACE (table[w.index]->getName().toStdString());
        EXPECT_EQ (table[w.index]->getfmUpdateResponseWaitTimeMS(), w.response);
        EXPECT_EQ (table[w.index]->getfmUpdateFirstResponseWaitTimeMS(), w.firstResponse);
        // Compares the whole list with a list of one, so an additional extension fails as well as
        // a wrong one.
        EXPECT_EQ (table[w.index]->getFWExts(), juce::StringArray (w.firmwareExtension));
    }
}

TEST (DeviceTable, ModelsAnswerTheirPicturesAndSlotNames)
{
    FakeAppEnvironment environment;
    const auto table = DeviceTable::create (&environment);

    struct Pictures
    {
        size_t index;
        int resourceNum;       // as each model answers it; callers look only at whether it is 0
        // An entry that names itself here owns its pictures. Entry 6 names 5, so the Marten
        // bootloader must hand out the very data of the Marten.
        size_t pictureSource;  // the entry whose pictures these are (a bootloader mode shows its model's)
        bool workingProjectSlot;
    };

    const Pictures expected[] = {
        { 1, 2, 1, true },     // Dunlin
        { 2, 2, 2, true },     // Petrel
        { 3, 2, 3, true },     // Gannet
        { 4, 0, 4, true },     // Finch: no pictures
        { 5, -1, 5, true },    // Marten
        { 6, 2, 5, false },    // Marten bootloader
        { 7, -1, 7, false },   // Ermine
        { 8, 2, 7, false },    // Ermine bootloader
        { 9, -1, 9, true },    // Plover
        { 10, 2, 9, false },   // Plover bootloader
        { 11, 2, 11, true },   // Siskin
        { 12, 2, 11, false },  // Siskin bootloader
        { 13, 1, 13, false },  // Heron
        { 14, 1, 13, false },  // Heron bootloader
        { 15, 2, 15, false },  // Beluga
        { 16, 2, 15, false },  // Beluga bootloader
    };

    // Addresses of the pictures met so far, across all entries of the loop.
    std::set<const unsigned char*> seen;

    for (const auto& e : expected)
    {
        SCOPED_TRACE ("entry " + std::to_string (e.index));
        auto& device = *table[e.index];
        auto& source = *table[e.pictureSource];
        EXPECT_EQ (device.getResourceNum(), e.resourceNum);

        for (auto which : { DEVICE_RESOURCE_LOGO, DEVICE_RESOURCE_IMAGE })
        {
            // No picture has a size of -1, so where no picture is expected, the check for 0 passes
            // only if getResource wrote the size itself.
            int size = -1, sourceSize = -1;
            const auto* data = device.getResource (which, size);
            // Compares addresses and not contents: a bootloader mode has to share its model's
            // embedded data, and a second copy of the same picture would fail.
            EXPECT_EQ (data, source.getResource (which, sourceSize));
            EXPECT_EQ (size, sourceSize);

            // Only 0 means that there are no pictures; -1 and the positive numbers go on to the
            // decoding below. Leaving here also keeps the null pointer away from the checks that
            // read the data.
            if (e.resourceNum == 0)
            {
                EXPECT_EQ (data, nullptr);
                EXPECT_EQ (size, 0);
                continue;
            }

            // A PNG that decodes: a logo wider than high for the 200 x 80 button, a picture for the 220 column.
            ASSERT_NE (data, nullptr);
            // The loader accepts other image formats too, so the signature is checked separately:
            // in a PNG file the letters "PNG" are the second to fourth bytes.
            const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
            ASSERT_TRUE (image.isValid());
            EXPECT_EQ (juce::String::fromUTF8 ((const char*) data + 1, 3), "PNG");
            // The least width depends on the picture: 200 for the logo, 220 for the image. The
            // check after it, wider than high, holds for both.
            EXPECT_GE (image.getWidth(), which == DEVICE_RESOURCE_LOGO ? 200 : 220);
            EXPECT_GT (image.getWidth(), image.getHeight());

            // Bootloader modes are left out because they repeat their model's addresses on
            // purpose. Among the owners, an address that is already in the set means that two
            // models, or the logo and the image of one model, share a picture.
            if (e.index == e.pictureSource)
                EXPECT_TRUE (seen.insert (data).second) << "every model has pictures of its own";
        }

        // Nothing for the resource between the two.
        int size = -1;
        EXPECT_EQ (device.getResource ((DeviceResources) 1, size), nullptr);
        EXPECT_EQ (size, 0);

        // A new tree for each entry, so the property counts below show what this device alone
        // added.
        juce::ValueTree slots ("slots");
        device.getDeviceSlotNames (slots);
        if (e.workingProjectSlot)
        {
            EXPECT_EQ (slots.getNumProperties(), 2);
            EXPECT_EQ (slots.getProperty ("slot-0").toString(), "Working Project");
            // The type is checked first because the cast on the next line would also turn the text
            // "1" into 1.
            EXPECT_TRUE (slots.getProperty ("slots").isInt());
            EXPECT_EQ ((int) slots.getProperty ("slots"), 1);
        }
        else
        {
            EXPECT_EQ (slots.getNumProperties(), 0);
        }
    }
}

// The test before this one shows that the pictures are valid and distinct; this one shows that
// they are the intended ones, by looking each up by name in its model's own resources.
TEST (DeviceTable, PicturesAreTheModelsNamedResources)
{
    FakeAppEnvironment environment;
    const auto table = DeviceTable::create (&environment);

    using Lookup = const char* (*) (const char*, int&);
    struct Named
    {
        size_t index;
        DeviceResources which;
        // Each model's resources sit in a namespace of their own with a lookup function of their
        // own, so the row carries the function along with the name.
        Lookup lookup;
        const char* name;
    };

    // The names have to match letter for letter, including where they break the pattern: Siskin's
    // image is spelled with a small "harlun", and Heron's image is called "PlaceHolder".
    const Named expected[] = {
        { 1, DEVICE_RESOURCE_LOGO, DunlinDeviceBinaryData::getNamedResource, "Asset_App_Logo_Harlun_Dunlin_png" },
        { 1, DEVICE_RESOURCE_IMAGE, DunlinDeviceBinaryData::getNamedResource, "Asset_App_Image_Harlun_Dunlin_png" },
        { 2, DEVICE_RESOURCE_LOGO, PetrelDeviceBinaryData::getNamedResource, "Asset_App_Logo_Harlun_Petrel_png" },
        { 2, DEVICE_RESOURCE_IMAGE, PetrelDeviceBinaryData::getNamedResource, "Asset_App_Image_Harlun_Petrel_png" },
        { 3, DEVICE_RESOURCE_LOGO, GannetDeviceBinaryData::getNamedResource, "Asset_App_Logo_Harlun_Gannet_png" },
        { 3, DEVICE_RESOURCE_IMAGE, GannetDeviceBinaryData::getNamedResource, "Asset_App_Image_Harlun_Gannet_png" },
        { 5, DEVICE_RESOURCE_LOGO, MartenDeviceBinaryData::getNamedResource, "Asset_App_Logo_Harlun_MARTEN_png" },
        { 5, DEVICE_RESOURCE_IMAGE, MartenDeviceBinaryData::getNamedResource, "Asset_App_Image_Harlun_MARTEN_png" },
        { 7, DEVICE_RESOURCE_LOGO, ErmineDeviceBinaryData::getNamedResource, "Asset_App_Logo_Harlun_ERMINE_png" },
        { 7, DEVICE_RESOURCE_IMAGE, ErmineDeviceBinaryData::getNamedResource, "Asset_App_Image_Harlun_ERMINE_png" },
        { 9, DEVICE_RESOURCE_LOGO, PloverDeviceBinaryData::getNamedResource, "Asset_App_Logo_Harlun_Plover_png" },
        { 9, DEVICE_RESOURCE_IMAGE, PloverDeviceBinaryData::getNamedResource, "Asset_App_Image_Harlun_Plover_png" },
        { 11, DEVICE_RESOURCE_LOGO, SiskinBinaryData::getNamedResource, "Asset_App_Logo_Harlun_SISKIN_png" },
        { 11, DEVICE_RESOURCE_IMAGE, SiskinBinaryData::getNamedResource, "Asset_App_Image_harlun_SISKIN_png" },
        { 13, DEVICE_RESOURCE_LOGO, HeronBinaryData::getNamedResource, "Asset_App_Logo_Harlun_Heron_png" },
        { 13, DEVICE_RESOURCE_IMAGE, HeronBinaryData::getNamedResource, "Asset_App_PlaceHolder_Harlun_Heron_png" },
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.name);
        int size = -1, namedSize = -1;
        const auto* data = table[e.index]->getResource (e.which, size);
        const auto* named = e.lookup (e.name, namedSize);
        // An unknown name gives null. Stopping here keeps a misspelled row from passing as equal
        // to a device that has no picture.
        ASSERT_NE (named, nullptr);
        // The casts bring two different character pointer types to one and make this a comparison
        // of addresses rather than of text.
        EXPECT_EQ ((const void*) data, (const void*) named);
        EXPECT_EQ (size, namedSize);
    }
}

// Wren has no row in the expected table above, so its constants are checked only here.
TEST (ModelConstants, HaveTheirExactSpellings)
{
    // Holding the value as a juce::String lets one list compare all the constants as text. Case
    // counts: Lark's extension is ".Lark" with a capital, the other models' are lower case.
    const std::pair<juce::String, const char*> constants[] = {
        { SOLVANE_DUNLIN_PRODUCTOR, "Harlun" },
        { SOLVANE_DUNLIN_MIDI_IN_PORT_PREFIX, "Harlun Dunlin" },
        { SOLVANE_DUNLIN_FILE_EXTENTION, ".dunlin" },
        { SOLVANE_LARK_MIDI_OUT_PORT_PREFIX, "Harlun Lark" },
        { SOLVANE_LARK_FILE_EXTENTION, ".Lark" },
        { SOLVANE_PETREL_FILE_EXTENTION, ".petrel" },
        { SOLVANE_GANNET_MIDI_IN_PORT_PREFIX, "Harlun Gannet" },
        { SOLVANE_FINCH_FILE_EXTENTION, ".finch" },
        { SOLVANE_WREN_NAME, "WREN" },
        { SOLVANE_WREN_BOOTLOADER_NAME, "WREN_BOOTLOADER" },
        { SOLVANE_WREN_MIDI_IN_PORT_PREFIX, "WREN" },
        { SOLVANE_WREN_MIDI_OUT_PORT_PREFIX, "WREN" },
        { SOLVANE_WREN_FILE_EXTENTION, ".hex" },
        { SOLVANE_WREN_FWFILES_EXTENTION, ".syx" },
        { SOLVANE_WREN_BOOTLOADER_MODE_PID, "pid_1292" },
        { SOLVANE_WREN_PID, "pid_1293" },
    };

    for (const auto& [value, expected] : constants)
        EXPECT_EQ (value, expected);

    EXPECT_TRUE (MARTEN::Firmware::FileLocation.isEmpty());
    EXPECT_TRUE (Beluga::Firmware::FileLocation.isEmpty());
}
