/*
 * Assembles the descriptor that covers the Beluga both as a normal device and as its bootloader.
 * The two have separate identities and device factories but share their pictures. Firmware upload
 * is plugged in as a pair of functions, one making the worker thread and one passing it the
 * controller's answers.
 */
#include "BelugaDescriptor.h"
#include "BelugaBinaryData.h"
#include "BelugaBootloaderDevice.h"
#include "BelugaBootloaderDeviceImpV010000.h"
#include "BelugaDevice.h"
#include "BelugaDeviceImpV010000.h"
#include "BelugaFirmwareUpdateThreadV010000.h"
#include "bootloader/BootloaderModelParts.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;

    std::unique_ptr<WorkerThread> upload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<BelugaFirmwareUpdateThreadV010000> (environment, device, path);
    }

    // The cast is unchecked, so thread must be one that upload made; the two functions have to be
    // replaced together.
    void forwardAnswer (WorkerThread& thread, const juce::uint8* data, int size)
    {
        static_cast<BelugaFirmwareUpdateThreadV010000&> (thread).processIncomingMidi (data, size);
    }

    ModelPictures pictures()
    {
        namespace Pictures = BelugaBinaryData;
        return { 2, Pictures::Asset_App_Logo_Harlun_BELUGA_png, Pictures::Asset_App_Logo_Harlun_BELUGA_pngSize,
                 Pictures::Asset_App_Image_harlun_BELUGA_png, Pictures::Asset_App_Image_harlun_BELUGA_pngSize };
    }
} // namespace

// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& belugaDescriptor()
{
    // The first identity belongs to the application device and the second to the bootloader, and
    // the two makeModelDevice entries follow the same order. The identities also differ in their
    // renewal rule: whenVersionDiffers for the first, never for the second.
    static const BootloaderModelParts parts {
        withPictures (makeModelIdentity ("BELUGA", "BELUGA", "BELUGA", "BELUGA", "pid_12E0", ".beluga", R::whenVersionDiffers),
                      pictures(), false),
        withPictures (makeModelIdentity ("BELUGABoot", "BELUGA", "BELUGABoot", "BELUGABoot", "pid_12E1", ".beluga", R::never,
                                         15000, 5000),
                      pictures(), false),
        { "BelugaBootloaderDeviceImpV010000", "firmware update",
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, -1 }, 7, 8,
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00 }, {}, {},
          14, 0x00, 8, 11, -1, A::forwardBlockAnswers, true,
          &Beluga::Firmware::FileLocation, "*.bin", upload, forwardAnswer },
        makeModelDevice<BelugaDevice, BelugaDeviceImpV010000>,
        makeModelDevice<BelugaBootloaderDevice, BelugaBootloaderDeviceImpV010000>
    };
    // The reference points into the static object, so callers may keep it while the program runs.
    return parts.descriptor;
}
} // namespace Solvane
