#include "hub/DeviceTable.h"
#include "FakeAppEnvironment.h"
#include "ModelConstants.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

using namespace Solvane;

namespace
{
juce::String className (const Device& device)
{
    int status = 0;
    char* name = abi::__cxa_demangle (typeid (device).name(), nullptr, nullptr, &status);
    const juce::String result (name != nullptr ? name : "?");
    std::free (name);
    return result;
}

struct Row
{
    const char* deviceClass;
    const char* name;
    const char* family;
    const char* prefix;
    const char* pid;
    const char* fileExtension;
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

    ASSERT_EQ (table.size(), std::size (expectedTable));

    for (size_t i = 0; i < table.size(); ++i)
    {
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
        EXPECT_EQ (table[w.index]->getFWExts(), juce::StringArray (w.firmwareExtension));
    }
}

TEST (ModelConstants, HaveTheirExactSpellings)
{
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
