/*
 * Puts a device under test on a recording environment and gives tests short ways to build its
 * messages and read its two pages. The constructor touches both pages first, so tests can set
 * controls at once. The value maps turn a page's state into something two runs can be compared by.
 */
#pragma once

#include "../compact/CompactFixture.h"
#include "finch/FinchDevice.h"
#include "finch/FinchDeviceFavsMidiHandlerV010000.h"
#include "finch/FinchDeviceImpV010000.h"
#include "finch/FinchDeviceMidiHandlerV010000.h"

/* These five bytes lead the SysEx data, so a message's command sits at index 5. */
const std::vector<int> finchHeader { 0x00, 0x6A, 0x3C, 0x7F, 0x46 };

/** The Finch's device on a recording environment, with both pages made. */
class FinchFixture : public CompactDeviceFixture<Solvane::FinchDevice, Solvane::FinchDeviceImpV010000>
{
protected:
    using E = Solvane::FinchDevSetV010000Types::FinchDevSetV010000ElemType;
    using F = Solvane::FinchDevFavV010000Types::FinchDevFavV010000ElemType;

    FinchFixture()
    {
        page();
        favs();
    }

    Solvane::FinchDeviceFavsV010000& favs() { return imp().getFavouritesPage(); }
    Solvane::FinchDeviceFavsV010000::Panel& favPanel() { return favs().getPanel(); }

    static juce::MidiMessage finch (std::initializer_list<int> commandAndPayload) { return onHeader (finchHeader, commandAndPayload); }
    static std::vector<int> wire (std::initializer_list<int> commandAndPayload) { return wireOn (finchHeader, commandAndPayload); }

    /** Every setting's value as the page would send it, by command. */
    std::map<int, int> settingsValues()
    {
        std::map<int, int> values;
        for (const auto* p : page().getParameters().all())
            values[p->command] = page().getMidiValue (p->command);
        return values;
    }

    /* Keyed by command like the settings map, but read from the favourites page; a repeated
       command would keep only its last value. */
    std::map<int, int> favouritesValues()
    {
        std::map<int, int> values;
        for (const auto* p : favs().getParameters().all())
            values[p->command] = favs().getMidiValue (p->command);
        return values;
    }
};
