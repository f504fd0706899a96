/*
 * Describes the Marten to the rest of the program: its identities with their pictures, the
 * bootloader's message bytes, the upload factory and the two device factories. All of it sits in
 * one function-local static, from which callers get a reference. The upload factory is only stored
 * here and builds its thread when it is called.
 */
#include "MartenDescriptor.h"
#include "MartenBootloaderDevice.h"
#include "MartenClasses.h"
#include "MartenDevice.h"
#include "MartenDeviceBinaryData.h"
#include "MartenDeviceImpV010400.h"
#include "MartenModelV010400.h"
#include "bootloader/BootloaderModelParts.h"
#include "compact/CompactWorkerThread.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;

    // The returned thread owns the job; the environment and device are passed on as raw pointers.
    std::unique_ptr<WorkerThread> upload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<CompactWorkerThread> (
            "Firmware Update", false,
            std::make_unique<MartenFirmwareUpdateJobV010400> (environment, device, martenWorkerModelV010400(), path));
    }

    // Each picture goes in as a pointer followed by its own size, logo first, so the pairs must
    // stay together.
    ModelPictures pictures (int count)
    {
        namespace Pictures = MartenDeviceBinaryData;
        return { count, Pictures::Asset_App_Logo_Harlun_MARTEN_png, Pictures::Asset_App_Logo_Harlun_MARTEN_pngSize,
                 Pictures::Asset_App_Image_Harlun_MARTEN_png, Pictures::Asset_App_Image_Harlun_MARTEN_pngSize };
    }
} // namespace

// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& martenDescriptor()
{
    // Brace values are matched by position, so an entry added or moved here must follow the order
    // of the members it fills.
    static const BootloaderModelParts parts {
        withBootloaderTraffic (
            withPictures (makeModelIdentity ("MARTEN", "MARTEN", "MARTEN", "MARTEN", "pid_128f", ".marten", R::never), pictures (-1), true),
            BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F })),
        withPictures (makeModelIdentity ("MARTEN", {}, "MARTEN", "MARTEN", "pid_128e", ".marten", R::never, 30000, 30000), pictures (2), false),
        { "MartenBootloaderDeviceImpV010400", {},
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, -1 }, 7, 8,
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F, 0x00 }, {}, {},
          14, 0x00, 8, 11, 8, A::statusOnModelMessage, false,
          &MARTEN::Firmware::FileLocation, "*.bin", upload, {}, "MartenDeviceBootloader", false },
        makeModelDevice<MartenDevice, MartenDeviceImpV010400>,
        makeModelDevice<MartenBootloaderDevice, MartenBootloaderDeviceImpV010400>
    };
    return parts.descriptor;
}
} // namespace Solvane
