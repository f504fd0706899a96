#pragma once

#include "FuzzSupport.h"
#include "siskin/SiskinDevice.h"
#include "siskin/SiskinDeviceImpV010000.h"

/** A Siskin on the fuzz environment, without pages: its files go to the parameter state, which the
    pages only follow. Made afresh for every input. */
struct FuzzSiskin
{
    FuzzSiskin() { fuzz::useQuietPrompts(); }

    ~FuzzSiskin() { fuzz::deliverPending(); }

    Solvane::SiskinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::SiskinDeviceImpV010000&> (*device.getImplementation());
    }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    Solvane::SiskinDevice device { new Solvane::SiskinDeviceImpV010000 (&environment) };
};

/** A Siskin with its pages, whose widgets hear every change the replies make: made once, reset before
    every input, as the pages cost far more to make than an input costs to handle. */
struct FuzzSiskinWithPages : FuzzSiskin
{
    FuzzSiskinWithPages()
    {
        device.getPage (0);
        device.getPage (1);
        reset();
    }

    /** As a device just connected: its flags and the state at its defaults (the pages follow). */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues();
        environment.sentBytes = 0;
        environment.reports = 0;
        settle();
        fuzz::settleWidgets (device, widgets);
    }

    /** The relayout a shown or hidden widget asks for 100 ms later, done now: the layout an input
        leaves then depends on the input alone, not on how long it took or on the one before. */
    void settle()
    {
        fuzz::deliverPending();
        for (int i = 0; i < device.getNumberOfPages(); ++i)
            if (auto* page = imp().getPageIfMade (i))
                page->getPanel()->getCoordinator().relayoutNow();
    }

    std::vector<fuzz::WidgetValues> widgets;

    juce::String describe() { return fuzz::describe (device) + juce::String (environment.reports) + " reports\n"; }
};
