#include "BelugaDescriptor.h"
#include "BelugaBootloaderDevice.h"
#include "BelugaBootloaderDeviceImpV010000.h"
#include "BelugaDevice.h"
#include "BelugaDeviceImpV010000.h"
#include "bootloader/BootloaderRow.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;

    // Built on first use, so no other module's start-up code can see them half made.
    const ModelIdentity& applicationIdentity()
    {
        static const ModelIdentity identity = makeModelIdentity ("BELUGA", "BELUGA", "BELUGA", "BELUGA", "pid_12E0", ".beluga", R::always);
        return identity;
    }

    const ModelIdentity& bootloaderIdentity()
    {
        static const ModelIdentity identity = makeModelIdentity ("BELUGABoot", "BELUGA", "BELUGABoot", "BELUGABoot", "pid_12E1", ".beluga", R::never, 15000, 5000);
        return identity;
    }

    const BootloaderRow& bootloaderRow()
    {
        static const BootloaderRow row {
            "BelugaBootloaderDeviceImpV010000", "firmware update",
            { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, -1 }, 7, 8,
            { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00 }, {}, {},
            14, 0x00, 8, 11, -1, A::forwardBlockAnswers, true,
            &Beluga::Firmware::FileLocation, "*.bin", {}, {}
        };
        return row;
    }

    std::unique_ptr<Device> makeDevice (AppEnvironment* environment)
    {
        return makeModelDevice<BelugaDevice, BelugaDeviceImpV010000> (environment);
    }

    std::unique_ptr<Device> makeBootloaderDevice (AppEnvironment* environment)
    {
        return makeModelDevice<BelugaBootloaderDevice, BelugaBootloaderDeviceImpV010000> (environment);
    }
} // namespace

const ModelDescriptor& belugaDescriptor()
{
    static const ModelDescriptor descriptor { applicationIdentity(), makeDevice, &bootloaderIdentity(), makeBootloaderDevice, &bootloaderRow() };
    return descriptor;
}
} // namespace Solvane
