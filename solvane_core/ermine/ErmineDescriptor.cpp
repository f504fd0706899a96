/*
 * Builds the one descriptor that ties the Ermine's two modes together: an identity with pictures
 * for each, the row that drives the bootloader upload, and a factory pairing each device with its
 * implementation. The two helpers supply the row's upload thread and the pictures. The row and the
 * editor meet through the shared firmware path.
 */
#include "ErmineDescriptor.h"
#include "ErmineBootloaderDevice.h"
#include "ErmineClasses.h"
#include "ErmineDevice.h"
#include "ErmineDeviceBinaryData.h"
#include "ErmineDeviceImpV010800.h"
#include "bootloader/BootloaderModelParts.h"
#include "compact/CompactWorkerThread.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;

    // The thread takes ownership of the job, so whoever holds the returned thread holds the whole
    // upload.
    std::unique_ptr<WorkerThread> upload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<CompactWorkerThread> ("Firmware Update", false,
                                                      std::make_unique<ErmineFirmwareUpdateJobV010800> (environment, device, path));
    }

    ModelPictures pictures (int count)
    {
        namespace Pictures = ErmineDeviceBinaryData;
        return { count, Pictures::Asset_App_Logo_Harlun_ERMINE_png, Pictures::Asset_App_Logo_Harlun_ERMINE_pngSize,
                 Pictures::Asset_App_Image_Harlun_ERMINE_png, Pictures::Asset_App_Image_Harlun_ERMINE_pngSize };
    }
} // namespace

// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& ermineDescriptor()
{
    // The row takes the address of FileLocation, not its text, because startFirmwareUpdate sets
    // the path later. Being static, the parts outlive the call and the returned reference stays
    // valid.
    static const BootloaderModelParts parts {
        withBootloaderTraffic (
            withPictures (makeModelIdentity ("ERMINE", "ERMINE", "Harlun ERMINE", "Harlun ERMINE", "pid_1291", ".ermine", R::never), pictures (-1), false),
            BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F })),
        withPictures (makeModelIdentity ("ERMINE_BOOTLOADER", {}, "Harlun ERMINE", "Harlun ERMINE", "pid_1290", ".ermine", R::never, 30000, 90000),
                      pictures (2), false),
        { "ErmineBootloaderDeviceImpV010800", "firmware update",
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, -1 }, 7, 8,
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F, 0x00 }, {}, {},
          14, 0x00, 8, 11, 8, A::statusOnModelMessage, true,
          &Ermine::Firmware::FileLocation, "*.bin", upload, {}, "ErmineBootloaderDevice", true },
        makeModelDevice<ErmineDevice, ErmineDeviceImpV010800>,
        makeModelDevice<ErmineBootloaderDevice, ErmineBootloaderDeviceImpV010800>
    };
    return parts.descriptor;
}
} // namespace Solvane
