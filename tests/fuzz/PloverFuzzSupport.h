#pragma once

#include "FuzzSupport.h"
#include "common/WorkerThread.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"

/** A Plover on the fuzz environment, without pages (its files go to the state, which the pages only
    follow), its worker threads idle (a minute per tick). Made afresh for every input. */
struct FuzzPlover
{
    FuzzPlover()
    {
        fuzz::useQuietPrompts();
        // For the whole run: a fixture made while another lives must not undo it.
        Solvane::WorkerThread::setTickOverrideMs (60000);
    }

    ~FuzzPlover() { fuzz::deliverPending(); }

    Solvane::PloverDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::PloverDeviceImpV010000&> (*device.getImplementation());
    }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    Solvane::PloverDevice device { new Solvane::PloverDeviceImpV010000 (&environment) };
};

/** A Plover with its three pages, whose widgets hear every change the replies make: made once, reset
    before every input, as the pages cost far more to make than an input costs to handle. */
struct FuzzPloverWithPages : FuzzPlover
{
    FuzzPloverWithPages()
    {
        for (int i = 0; i < 3; ++i)
            device.getPage (i);

        reset();
    }

    /** As a device just connected: its flags and the state at its defaults (the pages follow). */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues();
        environment.sentBytes = 0;
        environment.reports = 0;
        fuzz::settleWidgets (device, widgets);
    }

    std::vector<fuzz::WidgetValues> widgets;

    juce::String describe() { return fuzz::describe (device) + juce::String (environment.reports) + " reports\n"; }
};

/** Every value the state holds is one its setting can take. */
inline bool ploverValuesValid (Solvane::PloverState& state)
{
    for (auto& p : Solvane::Plover::parameters())
        if (! p.isValidValue (state.getValue (p.code)))
            return false;
    return true;
}
