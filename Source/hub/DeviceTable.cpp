#include "DeviceTable.h"

#include "beluga/BelugaBootloaderDevice.h"
#include "beluga/BelugaBootloaderDeviceImpV010000.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "bootloader/BootloaderDeviceImpV010000.h"
#include "bootloader/BootloaderRow.h"
#include "dunlin/DunlinDevice.h"
#include "dunlin/DunlinDeviceImpV010000.h"
#include "ermine/ErmineBootloaderDevice.h"
#include "ermine/ErmineBootloaderDeviceImpV010800.h"
#include "ermine/ErmineDevice.h"
#include "ermine/ErmineDeviceImpV010800.h"
#include "finch/FinchDevice.h"
#include "finch/FinchDeviceImpV010000.h"
#include "gannet/GannetDevice.h"
#include "gannet/GannetDeviceImpV010000.h"
#include "heron/HeronBootloaderDevice.h"
#include "heron/HeronBootloaderDeviceImpV010000.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"
#include "heron/HeronFirmwareUpdateThreadV010000.h"
#include "lark/LarkDevice.h"
#include "lark/LarkDeviceImpV010100.h"
#include "marten/MartenBootloaderDevice.h"
#include "marten/MartenBootloaderDeviceImpV010400.h"
#include "marten/MartenDevice.h"
#include "marten/MartenDeviceImpV010400.h"
#include "petrel/PetrelDevice.h"
#include "petrel/PetrelDeviceImpV010000.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceBootloader.h"
#include "plover/PloverDeviceImpV010000.h"
#include "siskin/SiskinBootloaderDevice.h"
#include "siskin/SiskinBootloaderDeviceImpV010000.h"
#include "siskin/SiskinDevice.h"
#include "siskin/SiskinDeviceImpV010000.h"

namespace Solvane
{
namespace
{
    template <typename DeviceClass, typename ImpClass>
    void add (std::vector<std::unique_ptr<Device>>& table, AppEnvironment* environment)
    {
        auto implementation = std::make_unique<ImpClass> (environment);
        table.push_back (std::make_unique<DeviceClass> (implementation.release()));
    }

    // The bootloader library cannot see the Heron's editor, so the Heron's upload is handed to it here.
    void registerHeronUpload()
    {
        setBootloaderUpload (
            ModelId::heronBootloader,
            [] (AppEnvironment* environment, Device* device, const juce::String& path) -> std::unique_ptr<WorkerThread>
            {
                return std::make_unique<HeronFirmwareUpdateThreadV010000> (environment, device, path, "Firmware Update");
            },
            [] (WorkerThread& thread, const juce::uint8* data, int size)
            {
                static_cast<HeronFirmwareUpdateThreadV010000&> (thread).getUpdateJob().processIncomingMidi (data, size);
            });
    }
} // namespace

std::vector<std::unique_ptr<Device>> DeviceTable::create (AppEnvironment* environment)
{
    std::vector<std::unique_ptr<Device>> table;
    table.reserve (numRegisteredModels);
    registerHeronUpload();

    add<LarkDevice, LarkDeviceImpV010100> (table, environment);
    add<DunlinDevice, DunlinDeviceImpV010000> (table, environment);
    add<PetrelDevice, PetrelDeviceImpV010000> (table, environment);
    add<GannetDevice, GannetDeviceImpV010000> (table, environment);
    add<FinchDevice, FinchDeviceImpV010000> (table, environment);
    add<MartenDevice, MartenDeviceImpV010400> (table, environment);
    add<MartenBootloaderDevice, MartenBootloaderDeviceImpV010400> (table, environment);
    add<ErmineDevice, ErmineDeviceImpV010800> (table, environment);
    add<ErmineBootloaderDevice, ErmineBootloaderDeviceImpV010800> (table, environment);
    add<PloverDevice, PloverDeviceImpV010000> (table, environment);
    add<PloverDeviceBootloader, BootloaderDeviceImpV010000> (table, environment);
    add<SiskinDevice, SiskinDeviceImpV010000> (table, environment);
    add<SiskinBootloaderDevice, SiskinBootloaderDeviceImpV010000> (table, environment);
    add<HeronDevice, HeronDeviceImpV010000> (table, environment);
    add<HeronBootloaderDevice, HeronBootloaderDeviceImpV010000> (table, environment);
    add<BelugaDevice, BelugaDeviceImpV010000> (table, environment);
    add<BelugaBootloaderDevice, BelugaBootloaderDeviceImpV010000> (table, environment);

    return table;
}
} // namespace Solvane
