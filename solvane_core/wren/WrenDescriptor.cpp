/*
 * Builds the Wren's description once, as a single static table that holds the application
 * identity, the bootloader identity and row, and the functions that make the devices and the
 * upload thread. Both modes use the same port prefixes and differ in product id. The public
 * accessors return references into that table, so they stay valid until the program's statics are
 * destroyed.
 */
#include "WrenDescriptor.h"
#include "WrenBootloaderDevice.h"
#include "WrenBootloaderDeviceImpV010000.h"
#include "WrenDevice.h"
#include "WrenDeviceImpV010000.h"
#include "WrenFirmwareUpdateThreadV010000.h"
#include "bootloader/BootloaderModelParts.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;

    std::unique_ptr<WorkerThread> upload (AppEnvironment* environment, Device* device, const juce::String& path)
    {
        return std::make_unique<WrenFirmwareUpdateThreadV010000> (environment, device, path);
    }

    void forwardAnswer (WorkerThread& thread, const juce::uint8* data, int size)
    {
        // The cast is unchecked and holds because the same table row names upload, which makes
        // this very thread type; change the two together.
        static_cast<WrenFirmwareUpdateThreadV010000&> (thread).acknowledge (data, size);
    }

    // Devices are passed as functions, not made here, so a device's constructor can call
    // wrenDescriptor() without re-entering this initialisation. FileLocation goes in by address,
    // so a path set after the table is built can still be seen.
    const BootloaderModelParts& parts()
    {
        // The bootloader answers on the application's header; its product reply carries the
        // application's version first, then its own.
        static const BootloaderModelParts wren {
            withBootloaderTraffic (
                withPictures (makeModelIdentity (SOLVANE_WREN_NAME, SOLVANE_WREN_NAME, SOLVANE_WREN_MIDI_IN_PORT_PREFIX,
                                                 SOLVANE_WREN_MIDI_OUT_PORT_PREFIX, SOLVANE_WREN_PID, SOLVANE_WREN_FILE_EXTENTION,
                                                 R::whenVersionDiffers, 5000, 5000, { SOLVANE_WREN_FWFILES_EXTENTION }),
                              {}, true),
                BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x7F, 0x40 })),
            withPictures (makeModelIdentity (SOLVANE_WREN_BOOTLOADER_NAME, SOLVANE_WREN_NAME, SOLVANE_WREN_MIDI_IN_PORT_PREFIX,
                                             SOLVANE_WREN_MIDI_OUT_PORT_PREFIX, SOLVANE_WREN_BOOTLOADER_MODE_PID,
                                             SOLVANE_WREN_FILE_EXTENTION, R::never),
                          {}, false),
            { "WrenBootloaderDeviceImpV010000", {},
              { 0x00, 0x6A, 0x3C, -1, 0x40 }, 5, 6,
              { 0x00, 0x6A, 0x3C, 0x7F, 0x40, 0x00 }, {}, {},
              12, 0x00, 9, 6, 6, A::forwardBlockAnswers, true,
              &WrenFirmwareUpdateThreadV010000::FileLocation, "*.bin", upload, forwardAnswer },
            makeModelDevice<WrenDevice, WrenDeviceImpV010000>,
            makeModelDevice<WrenBootloaderDevice, WrenBootloaderDeviceImpV010000>
        };
        return wren;
    }
} // namespace

// Built on first use, so no other module's start-up code can see them half made.
const ModelIdentity& wrenIdentity()
{
    return parts().application;
}

const ModelDescriptor& wrenDescriptor()
{
    return parts().descriptor;
}
} // namespace Solvane
