/*
 * Supplies what sets the favourites page apart from the shared compact page: its model and table,
 * the message for a changed value, and a new sync after another favourite is chosen.
 */
#include "FinchDeviceFavsV010000.h"
#include "FinchDeviceFavsMidiHandlerV010000.h"
#include "FinchFavParameterTableV010000.h"
#include "FinchModelV010000.h"

namespace Solvane
{
FinchDeviceFavsV010000::FinchDeviceFavsV010000 (AppEnvironment* environment, Device* deviceToUse)
    : CompactModelSettingsPage (*this, environment, deviceToUse, finchFavouritesModelV010000(),
                                FinchFavParameterTableV010000::table()),
      device (deviceToUse)
{
    slidersWaitForTransfers = true;
}

juce::MidiMessage FinchDeviceFavsV010000::buildMessage (const CompactParameter& parameter, int value) const
{
    // The closing false picks the write form, the one that carries the value; the cast keeps its
    // low byte.
    return Knobwerk::FinchDeviceFavsMidiHandlerV010000::CreateMessage ((unsigned char) parameter.command,
                                                                       (unsigned char) value, false);
}

// Commands other than the selector need no follow-up, and without a device the re-read is skipped.
void FinchDeviceFavsV010000::afterSend (const CompactParameter& parameter)
{
    // The pads' values belong to the favourite the controller has selected: read them again.
    if (parameter.command == FinchDevFavV010000Types::CMD_FAV_SELECT && device != nullptr)
        device->sync();
}
} // namespace Solvane
