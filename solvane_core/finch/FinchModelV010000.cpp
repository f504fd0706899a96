#include "FinchModelV010000.h"
#include "FinchDeviceFavsMidiHandlerV010000.h"
#include "FinchDeviceMidiHandlerV010000.h"
#include "FinchSyncCodes.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::FinchDeviceMidiHandlerV010000;

    CompactModel makeModel (const char* pageName)
    {
        // Values the controller reports are shown without being written back: it holds them already.
        CompactModel model {
            "Finch",
            { Handler::base_msg[0], Handler::base_msg[1], Handler::base_msg[2], Handler::base_msg[3], Handler::base_msg[4] },
            Handler::firmwareChunkSize,
            FinchGuiV010000_codes,
            nullptr,
            pageName,
            false,
            true
        };

        model.sixteenBitValues = true;
        model.secondPageCommand = Knobwerk::FinchDeviceFavsMidiHandlerV010000::base_msg[5];
        model.secondPageCodes = &FinchFavGuiV010000_codes;
        model.secondPageStatusText = "Favourites";
        model.lastParameterCommand = 0x7F;

        // Older files may lack keys: a missing key leaves its control alone instead of resetting it.
        model.keepsControlsOfMissingKeys = true;
        return model;
    }
} // namespace

const CompactModel& finchModelV010000()
{
    static const CompactModel model = makeModel ("Global Settings");
    return model;
}

const CompactModel& finchFavouritesModelV010000()
{
    static const CompactModel model = []
    {
        auto favourites = makeModel ("Fav settings");
        // The favourite's pads share their keys with settings of the other page.
        favourites.valueKeyPrefix = "favourite/";
        return favourites;
    }();
    return model;
}
} // namespace Solvane
