#pragma once

#include "SiskinFuzzSupport.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"

/** A Heron on the fuzz environment, without pages: its replies and files go to the parameter state,
    which the pages only follow. Made afresh for every input. */
struct FuzzHeron
{
    FuzzHeron() { fuzz::useQuietPrompts(); }

    ~FuzzHeron() { fuzz::deliverPending(); }

    Solvane::HeronDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::HeronDeviceImpV010000&> (*device.getImplementation());
    }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    Solvane::HeronDevice device { new Solvane::HeronDeviceImpV010000 (&environment) };
};

/** A Heron with both pages, which follow the state and take the factory reset's answer: made once,
    reset before every input, as the pages cost far more to make than an input costs to handle. */
struct FuzzHeronWithPages : FuzzHeron
{
    FuzzHeronWithPages()
    {
        device.getPage (0);
        device.getPage (1);
        reset();
    }

    /** As a device just connected: its flags, the state at its defaults (the pages follow), no reserved
        byte reported. */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues();
        // The implementation owns the bytes and shows them only for reading; a new one holds none.
        const_cast<Solvane::Heron::HeronReservedBytes&> (imp().getReservedBytes()).clear();
        environment.sentBytes = 0;
        environment.reports = 0;
        fuzz::settleWidgets (device, widgets);
    }

    std::vector<fuzz::WidgetValues> widgets;

    juce::String describe()
    {
        juce::String reserved;
        for (int group = 0; group < Solvane::Heron::numResolverRows; ++group)
            for (int position = 0; position < Solvane::Heron::maxPayloadItems; ++position)
                reserved << (int) imp().getReservedBytes().get (group, position) << " ";

        return fuzz::describe (device) + reserved + "\n" + juce::String (environment.reports) + " reports\n";
    }
};
