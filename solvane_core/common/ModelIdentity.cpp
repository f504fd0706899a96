#include "ModelIdentity.h"
#include "ModelConstants.h"

#include "DunlinDeviceBinaryData.h"
#include "ErmineDeviceBinaryData.h"
#include "GannetDeviceBinaryData.h"
#include "HeronBinaryData.h"
#include "MartenDeviceBinaryData.h"
#include "PetrelDeviceBinaryData.h"
#include "PloverDeviceBinaryData.h"
#include "SiskinBinaryData.h"

#include <array>

namespace Solvane
{
namespace
{
    using R = ImplementationRenewal;

    ModelIdentity row (const juce::String& name, const juce::String& family, const juce::String& inPrefix,
                       const juce::String& outPrefix, const juce::String& pid, const juce::String& extension,
                       R renewal, int responseWaitMs = 5000, int firstResponseWaitMs = 5000,
                       const juce::StringArray& firmwareExtensions = { ".bin" })
    {
        return { name, family, inPrefix, outPrefix, pid, pid, extension, firmwareExtensions,
                 responseWaitMs, firstResponseWaitMs, renewal };
    }

    ModelPictures pictures (int count, const char* logo, int logoSize, const char* image, int imageSize)
    {
        return { count, logo, logoSize, image, imageSize };
    }

    // A model's own pictures, and the "Working Project" slot where the model names one.
    ModelIdentity dressed (ModelIdentity identity, const ModelPictures& pictures, bool workingProjectSlot)
    {
        identity.pictures = pictures;
        identity.workingProjectSlot = workingProjectSlot;
        return identity;
    }

    // Built on first use, so no other module's start-up code can see it half made.
    const std::array<ModelIdentity, numRegisteredModels>& identities()
    {
        namespace Dunlin = DunlinDeviceBinaryData;
        namespace Petrel = PetrelDeviceBinaryData;
        namespace Gannet = GannetDeviceBinaryData;
        namespace Marten = MartenDeviceBinaryData;
        namespace Ermine = ErmineDeviceBinaryData;
        namespace Plover = PloverDeviceBinaryData;
        namespace Siskin = SiskinBinaryData;
        namespace Heron = HeronBinaryData;

        const auto dunlin = pictures (2, Dunlin::Asset_App_Logo_Harlun_Dunlin_png, Dunlin::Asset_App_Logo_Harlun_Dunlin_pngSize,
                                      Dunlin::Asset_App_Image_Harlun_Dunlin_png, Dunlin::Asset_App_Image_Harlun_Dunlin_pngSize);
        const auto petrel = pictures (2, Petrel::Asset_App_Logo_Harlun_Petrel_png, Petrel::Asset_App_Logo_Harlun_Petrel_pngSize,
                                      Petrel::Asset_App_Image_Harlun_Petrel_png, Petrel::Asset_App_Image_Harlun_Petrel_pngSize);
        const auto gannet = pictures (2, Gannet::Asset_App_Logo_Harlun_Gannet_png, Gannet::Asset_App_Logo_Harlun_Gannet_pngSize,
                                      Gannet::Asset_App_Image_Harlun_Gannet_png, Gannet::Asset_App_Image_Harlun_Gannet_pngSize);
        const auto marten = [] (int count)
        {
            return pictures (count, Marten::Asset_App_Logo_Harlun_MARTEN_png, Marten::Asset_App_Logo_Harlun_MARTEN_pngSize,
                             Marten::Asset_App_Image_Harlun_MARTEN_png, Marten::Asset_App_Image_Harlun_MARTEN_pngSize);
        };
        const auto ermine = [] (int count)
        {
            return pictures (count, Ermine::Asset_App_Logo_Harlun_ERMINE_png, Ermine::Asset_App_Logo_Harlun_ERMINE_pngSize,
                             Ermine::Asset_App_Image_Harlun_ERMINE_png, Ermine::Asset_App_Image_Harlun_ERMINE_pngSize);
        };
        const auto plover = [] (int count)
        {
            return pictures (count, Plover::Asset_App_Logo_Harlun_Plover_png, Plover::Asset_App_Logo_Harlun_Plover_pngSize,
                             Plover::Asset_App_Image_Harlun_Plover_png, Plover::Asset_App_Image_Harlun_Plover_pngSize);
        };
        const auto siskin = pictures (2, Siskin::Asset_App_Logo_Harlun_SISKIN_png, Siskin::Asset_App_Logo_Harlun_SISKIN_pngSize,
                                      Siskin::Asset_App_Image_harlun_SISKIN_png, Siskin::Asset_App_Image_harlun_SISKIN_pngSize);
        const auto heron = pictures (1, Heron::Asset_App_Logo_Harlun_Heron_png, Heron::Asset_App_Logo_Harlun_Heron_pngSize,
                                     Heron::Asset_App_PlaceHolder_Harlun_Heron_png, Heron::Asset_App_PlaceHolder_Harlun_Heron_pngSize);
        const ModelPictures none;

        static const std::array<ModelIdentity, numRegisteredModels> table {
            row (SOLVANE_LARK_NAME, SOLVANE_LARK_NAME, SOLVANE_LARK_MIDI_IN_PORT_PREFIX, SOLVANE_LARK_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_LARK_FILE_EXTENTION, R::whenVersionDiffers),
            dressed (row (SOLVANE_DUNLIN_NAME, SOLVANE_DUNLIN_NAME, SOLVANE_DUNLIN_MIDI_IN_PORT_PREFIX, SOLVANE_DUNLIN_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_DUNLIN_FILE_EXTENTION, R::whenVersionDiffers), dunlin, true),
            dressed (row (SOLVANE_PETREL_NAME, SOLVANE_PETREL_NAME, SOLVANE_PETREL_MIDI_IN_PORT_PREFIX, SOLVANE_PETREL_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_PETREL_FILE_EXTENTION, R::whenVersionDiffers), petrel, true),
            dressed (row (SOLVANE_GANNET_NAME, SOLVANE_GANNET_NAME, SOLVANE_GANNET_MIDI_IN_PORT_PREFIX, SOLVANE_GANNET_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_GANNET_FILE_EXTENTION, R::whenVersionDiffers), gannet, true),
            dressed (row (SOLVANE_FINCH_NAME, SOLVANE_FINCH_NAME, SOLVANE_FINCH_MIDI_IN_PORT_PREFIX, SOLVANE_FINCH_MIDI_OUT_PORT_PREFIX, {}, SOLVANE_FINCH_FILE_EXTENTION, R::whenVersionDiffers), none, true),
            dressed (row ("MARTEN", "MARTEN", "MARTEN", "MARTEN", "pid_128f", ".marten", R::never), marten (-1), true),
            dressed (row ("MARTEN", {}, "MARTEN", "MARTEN", "pid_128e", ".marten", R::never, 30000, 30000), marten (2), false),
            dressed (row ("ERMINE", "ERMINE", "Harlun ERMINE", "Harlun ERMINE", "pid_1291", ".ermine", R::never), ermine (-1), false),
            dressed (row ("ERMINE_BOOTLOADER", {}, "Harlun ERMINE", "Harlun ERMINE", "pid_1290", ".ermine", R::never, 30000, 90000), ermine (2), false),
            dressed (row ("Harlun Plover", "Plover", "Harlun Plover", "Harlun Plover", "pid_12cf", ".plover", R::whenVersionDiffers), plover (-1), true),
            dressed (row ("Harlun Plover", {}, "Harlun Plover", "Harlun Plover", "pid_12ce", ".plover", R::never), plover (2), false),
            dressed (row ("SISKIN", "SISKIN", "SISKIN", "SISKIN", "pid_129A", ".siskin", R::always), siskin, true),
            dressed (row ("SISKIN", {}, "SISKIN", "SISKIN", "pid_1299", ".siskin", R::never), siskin, false),
            dressed (row ("HERON", "HERON", "VESTRA HERON", "VESTRA HERON", "pid_12DB", ".heron", R::always, 5000, 5000, { ".syx" }), heron, false),
            dressed (row ("HERON", {}, "VESTRA HERON", "VESTRA HERON", "pid_12DA", ".heron", R::never, 5000, 5000, { ".syx" }), heron, false),
            row ("BELUGA", "BELUGA", "BELUGA", "BELUGA", "pid_12E0", ".beluga", R::always),
            row ("BELUGABoot", "BELUGA", "BELUGABoot", "BELUGABoot", "pid_12E1", ".beluga", R::never, 15000, 5000),
        };
        return table;
    }
} // namespace

const ModelIdentity& getModelIdentity (ModelId model)
{
    return identities()[(size_t) model];
}
} // namespace Solvane
