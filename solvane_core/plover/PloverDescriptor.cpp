/*
 * Describes the Plover to the rest of the program, once for application mode and once for
 * bootloader mode, with the functions that make each device and start the upload. The bootloader
 * row points at FileLocation, which the application-mode implementation fills before it asks for
 * the restart, so the path outlives the change of device. Both device classes read their identity
 * back from this descriptor.
 */
#include "PloverDescriptor.h"
#include "PloverDevice.h"
#include "PloverDeviceBinaryData.h"
#include "PloverDeviceBootloader.h"
#include "PloverDeviceImpV010000.h"
#include "PloverFirmwareUpdateJob.h"
#include "bootloader/BootloaderDeviceImpV010000.h"
#include "bootloader/BootloaderModelParts.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;

    // Stored in the bootloader row as a function; the caller gets a thread that owns its upload
    // job.
    std::unique_ptr<WorkerThread> upload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<WorkerThread> ("Firmware Update", false,
                                               std::make_unique<PloverFirmwareUpdateJob> (environment, device, path));
    }

    ModelPictures pictures (int count)
    {
        namespace Pictures = PloverDeviceBinaryData;
        return { count, Pictures::Asset_App_Logo_Harlun_Plover_png, Pictures::Asset_App_Logo_Harlun_Plover_pngSize,
                 Pictures::Asset_App_Image_Harlun_Plover_png, Pictures::Asset_App_Image_Harlun_Plover_pngSize };
    }

    // The generic bootloader implementation, run on the Plover's row.
    std::unique_ptr<Device> makeBootloaderDevice (AppEnvironment* environment)
    {
        // Asks for the finished descriptor, so this may run only after the static below has been
        // built; a call during its initialisation would re-enter it.
        auto implementation = std::make_unique<BootloaderDeviceImpV010000> (*ploverDescriptor().bootloaderRow, environment);
        return std::make_unique<PloverDeviceBootloader> (implementation.release());
    }
} // namespace

// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& ploverDescriptor()
{
    // The factories at the end are passed as functions and not called here, which keeps the
    // initialiser from re-entering itself.
    static const BootloaderModelParts parts {
        // Its upload also sends the file's size (05) and, at the end, the restart (0D).
        withBootloaderTraffic (
            withPictures (makeModelIdentity ("Harlun Plover", "Plover", "Harlun Plover", "Harlun Plover", "pid_12cf", ".plover", R::whenVersionDiffers),
                          pictures (-1), true),
            BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x7F, 0x64 }, { 0x05, 0x0D })),
        withPictures (makeModelIdentity ("Harlun Plover", {}, "Harlun Plover", "Harlun Plover", "pid_12ce", ".plover", R::never), pictures (2), false),
        { "BootloaderDeviceImpV010000", {},
          { 0x00, 0x6A, 0x3C, -1, 0x64 }, 5, 6,
          { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x00 }, { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x77 },
          { 0x00, 0x6A, 0x3C, 0x7F, 0x64, 0x0D },
          12, 0x00, 6, 9, 6, A::readAnswerResults, true,
          &Plover::Firmware::FileLocation, "*.bin", upload, {}, "PloverDeviceBootloader", false },
        makeModelDevice<PloverDevice, PloverDeviceImpV010000>,
        makeBootloaderDevice
    };
    // The reference stays valid because the static parts are kept until the program exits.
    return parts.descriptor;
}
} // namespace Solvane
