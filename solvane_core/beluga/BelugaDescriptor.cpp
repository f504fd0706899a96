#include "BelugaDescriptor.h"
#include "BelugaBootloaderDevice.h"
#include "BelugaBootloaderDeviceImpV010000.h"
#include "BelugaDevice.h"
#include "BelugaDeviceImpV010000.h"
#include "bootloader/BootloaderModelParts.h"

namespace Solvane
{
namespace
{
    using A = BootloaderAnswers;
    using R = ImplementationRenewal;
} // namespace

// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& belugaDescriptor()
{
    static const BootloaderModelParts parts {
        makeModelIdentity ("BELUGA", "BELUGA", "BELUGA", "BELUGA", "pid_12E0", ".beluga", R::always),
        makeModelIdentity ("BELUGABoot", "BELUGA", "BELUGABoot", "BELUGABoot", "pid_12E1", ".beluga", R::never, 15000, 5000),
        { "BelugaBootloaderDeviceImpV010000", "firmware update",
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, -1 }, 7, 8,
          { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x00 }, {}, {},
          14, 0x00, 8, 11, -1, A::forwardBlockAnswers, true,
          &Beluga::Firmware::FileLocation, "*.bin", {}, {} },
        makeModelDevice<BelugaDevice, BelugaDeviceImpV010000>,
        makeModelDevice<BelugaBootloaderDevice, BelugaBootloaderDeviceImpV010000>
    };
    return parts.descriptor;
}
} // namespace Solvane
