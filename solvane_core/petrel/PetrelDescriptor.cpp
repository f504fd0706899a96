#include "PetrelDescriptor.h"
#include "PetrelDevice.h"
#include "PetrelDeviceImpV010000.h"
#include "PetrelDeviceBinaryData.h"
#include "compact/CompactModelParts.h"

namespace Solvane
{
// Built on first use, so no other module's start-up code can see it half made.
const ModelDescriptor& petrelDescriptor()
{
    namespace Pictures = PetrelDeviceBinaryData;
    static const CompactModelParts parts {
        SOLVANE_PETREL_NAME, SOLVANE_PETREL_MIDI_IN_PORT_PREFIX, SOLVANE_PETREL_MIDI_OUT_PORT_PREFIX, SOLVANE_PETREL_FILE_EXTENTION,
        { 2, Pictures::Asset_App_Logo_Harlun_Petrel_png, Pictures::Asset_App_Logo_Harlun_Petrel_pngSize,
          Pictures::Asset_App_Image_Harlun_Petrel_png, Pictures::Asset_App_Image_Harlun_Petrel_pngSize },
        true, makeModelDevice<PetrelDevice, PetrelDeviceImpV010000>,
        BootloaderTraffic::statusChecked ({ 0x00, 0x6A, 0x3C, 0x7F, 0x47 })
    };
    return parts.descriptor;
}
} // namespace Solvane
