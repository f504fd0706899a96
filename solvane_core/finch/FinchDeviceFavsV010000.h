#pragma once

#include "FinchDevFavV010000Panel.h"
#include "compact/CompactModelSettingsPage.h"

namespace Solvane
{
using FinchDeviceFavsV010000Callbacks = CompactSettingsPageCallbacks;

/**
    The Finch's "Fav settings" page: which of its eight favourites is selected, and
    that favourite's note, control-change number, program-change number and pad
    mode for each of the sixteen pads. Every change a person makes goes to the
    controller at once as a favourites message; choosing another favourite then
    reads both pages again. While a transfer runs or the page puts values in place
    nothing is sent, sliders included, so a reset never writes to the controller.
*/
class FinchDeviceFavsV010000
    : public CompactModelSettingsPage<FinchDeviceFavsV010000,
                                      FinchDevFavV010000Types::FinchDevFavV010000MidiCmd,
                                      FinchDevFavV010000Types::FinchDevFavV010000ElemType,
                                      FinchDevFavV010000Types::FinchDevFavV010000Panel>
{
public:
    FinchDeviceFavsV010000 (AppEnvironment* appEnvironment, Device* device);

protected:
    juce::MidiMessage buildMessage (const CompactParameter& parameter, int value) const override;
    void afterSend (const CompactParameter& parameter) override;

private:
    Device* device;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FinchDeviceFavsV010000)
};
} // namespace Solvane
