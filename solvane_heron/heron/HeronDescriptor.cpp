/*
 * Describes the Heron in one static descriptor that joins two identities, the bootloader row and
 * the functions that make both devices. The row names the functions for an upload: one makes the
 * firmware thread, the other passes incoming bytes to that thread's job. It also points at
 * Heron::Firmware::FileLocation, the variable that the device's startFirmwareUpdate fills before
 * it asks for the restart.
 */
#include "HeronDescriptor.h"
#include "HeronBinaryData.h"
#include "bootloader/BootloaderModelParts.h"
#include "heron/HeronBootloaderDevice.h"
#include "heron/HeronBootloaderDeviceImpV010000.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"
#include "heron/HeronClasses.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;

    std::unique_ptr<WorkerThread> upload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<HeronFirmwareUpdateThreadV010000> ("Firmware Update", false, environment, device, path);
    }

    void forwardAnswer (WorkerThread& thread, const juce::uint8* data, int size)
    {
        // The cast is unchecked, so the thread must be one that upload made.
        static_cast<HeronFirmwareUpdateThreadV010000&> (thread).getJob().processIncomingMidi (data, size);
    }

    // One picture on the list: the logo and the placeholder picture.
    ModelPictures pictures()
    {
        namespace Pictures = HeronBinaryData;
        return { 1, Pictures::Asset_App_Logo_Harlun_Heron_png, Pictures::Asset_App_Logo_Harlun_Heron_pngSize,
                 Pictures::Asset_App_PlaceHolder_Harlun_Heron_png, Pictures::Asset_App_PlaceHolder_Harlun_Heron_pngSize };
    }

    std::unique_ptr<Device> makeBootloaderDevice (AppEnvironment* environment)
    {
        // Reads the finished descriptor, so it may run only after heronDescriptor has returned;
        // building the static merely stores this function.
        const auto& row = *heronDescriptor().bootloaderRow;
        auto implementation = std::make_unique<HeronBootloaderDeviceImpV010000> (row, environment);
        return std::make_unique<HeronBootloaderDevice> (*heronDescriptor().bootloader, row, implementation.release());
    }
} // namespace

// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& heronDescriptor()
{
    static const BootloaderModelParts parts {
        withPictures (makeModelIdentity ("HERON", "HERON", "VESTRA HERON", "VESTRA HERON", "pid_12DB", ".heron", R::always, 5000, 5000, { ".syx" }),
                      pictures(), false),
        withPictures (makeModelIdentity ("HERON", {}, "VESTRA HERON", "VESTRA HERON", "pid_12DA", ".heron", R::never, 5000, 5000, { ".syx" }),
                      pictures(), false),
        { "HeronBootloaderDeviceImpV010000", "firmware update",
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, -1 }, 7, 12,
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x08, 0x00 }, {}, {},
          12, 0x09, 9, 9, -1, A::forwardAll, true,
          &Heron::Firmware::FileLocation, "*.syx", upload, forwardAnswer },
        makeModelDevice<HeronDevice, HeronDeviceImpV010000>,
        makeBootloaderDevice
    };
    // The static keeps the row and the identities at fixed addresses, since devices and
    // implementations are built on references into them.
    return parts.descriptor;
}
} // namespace Solvane
