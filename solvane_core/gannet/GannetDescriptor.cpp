#include "GannetDescriptor.h"
#include "GannetDevice.h"
#include "GannetDeviceImpV010000.h"
#include "GannetDeviceBinaryData.h"
#include "compact/CompactModelParts.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& gannetDescriptor()
{
    namespace Pictures = GannetDeviceBinaryData;
    static const CompactModelParts parts {
        SOLVANE_GANNET_NAME, SOLVANE_GANNET_MIDI_IN_PORT_PREFIX, SOLVANE_GANNET_MIDI_OUT_PORT_PREFIX, SOLVANE_GANNET_FILE_EXTENTION,
        { 2, Pictures::Asset_App_Logo_Harlun_Gannet_png, Pictures::Asset_App_Logo_Harlun_Gannet_pngSize,
          Pictures::Asset_App_Image_Harlun_Gannet_png, Pictures::Asset_App_Image_Harlun_Gannet_pngSize },
        true, makeModelDevice<GannetDevice, GannetDeviceImpV010000>,
        BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x01, 0x4F })
    };
    return parts.descriptor;
}
} // namespace Solvane
