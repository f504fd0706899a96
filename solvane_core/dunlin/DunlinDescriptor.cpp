#include "DunlinDescriptor.h"
#include "DunlinDevice.h"
#include "DunlinDeviceImpV010000.h"
#include "DunlinDeviceBinaryData.h"
#include "compact/CompactModelParts.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& dunlinDescriptor()
{
    namespace Pictures = DunlinDeviceBinaryData;
    static const CompactModelParts parts {
        SOLVANE_DUNLIN_NAME, SOLVANE_DUNLIN_MIDI_IN_PORT_PREFIX, SOLVANE_DUNLIN_MIDI_OUT_PORT_PREFIX, SOLVANE_DUNLIN_FILE_EXTENTION,
        { 2, Pictures::Asset_App_Logo_Harlun_Dunlin_png, Pictures::Asset_App_Logo_Harlun_Dunlin_pngSize,
          Pictures::Asset_App_Image_Harlun_Dunlin_png, Pictures::Asset_App_Image_Harlun_Dunlin_pngSize },
        true, makeModelDevice<DunlinDevice, DunlinDeviceImpV010000>,
        BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x7F, 0x48 })
    };
    return parts.descriptor;
}
} // namespace Solvane
