/*
 * Assembles the one descriptor that the Siskin's devices read their identity and bootloader row
 * from. The row carries upload() and forwardAnswer() as functions, so shared bootloader code can
 * start the Siskin's upload thread and pass it incoming bytes without knowing its type.
 */
#include "SiskinDescriptor.h"
#include "SiskinBinaryData.h"
#include "SiskinBootloaderDevice.h"
#include "SiskinBootloaderDeviceImpV010000.h"
#include "SiskinDevice.h"
#include "SiskinDeviceImpV010000.h"
#include "bootloader/BootloaderModelParts.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;

    std::unique_ptr<WorkerThread> upload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<SiskinFirmwareUpdateThreadV010000> ("Firmware Update", false, environment, device, path);
    }

    // The cast is unchecked, so the thread must be one that upload() made.
    void forwardAnswer (WorkerThread& thread, const juce::uint8* data, int size)
    {
        static_cast<SiskinFirmwareUpdateThreadV010000&> (thread).getJob().processIncomingMidi (data, size);
    }

    ModelPictures pictures (int count)
    {
        namespace Pictures = SiskinBinaryData;
        return { count, Pictures::Asset_App_Logo_Harlun_SISKIN_png, Pictures::Asset_App_Logo_Harlun_SISKIN_pngSize,
                 Pictures::Asset_App_Image_harlun_SISKIN_png, Pictures::Asset_App_Image_harlun_SISKIN_pngSize };
    }
} // namespace

// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& siskinDescriptor()
{
    // The devices' constructors call siskinDescriptor() themselves, so the factories are only
    // named here, not run: entering this function again while the static is being built is
    // undefined behaviour.
    static const BootloaderModelParts parts {
        withPictures (makeModelIdentity ("SISKIN", "SISKIN", "SISKIN", "SISKIN", "pid_129A", ".siskin", R::always), pictures (2), true),
        withPictures (makeModelIdentity ("SISKIN", {}, "SISKIN", "SISKIN", "pid_1299", ".siskin", R::never), pictures (2), false),
        { "SiskinBootloaderDeviceImpV010000", "firmware update",
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, -1 }, 7, 8,
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F, 0x00 }, {}, {},
          14, 0x00, 8, 11, -1, A::forwardBlockAnswers, true,
          &Siskin::Firmware::FileLocation, "*.bin", upload, forwardAnswer, "SiskinBootloaderDevice", true },
        makeModelDevice<SiskinDevice, SiskinDeviceImpV010000>,
        makeModelDevice<SiskinBootloaderDevice, SiskinBootloaderDeviceImpV010000>
    };
    // Refers into the static, so callers may keep the reference while the program runs.
    return parts.descriptor;
}
} // namespace Solvane
