#pragma once

#include "SiskinFuzzSupport.h"
#include "common/WorkerThread.h"
#include "plover/PloverDevice.h"
#include "plover/PloverDeviceImpV010000.h"

/** A Plover on the fuzz environment; its pages made, and its worker threads idle (a minute per tick). */
struct FuzzPlover
{
    FuzzPlover()
    {
        Solvane::UserPrompts::setInstance (&prompts);
        Solvane::WorkerThread::setTickOverrideMs (60000);

        for (int i = 0; i < 3; ++i)
            device.getPage (i);
    }

    ~FuzzPlover()
    {
        fuzz::deliverPending();
        Solvane::UserPrompts::setInstance (nullptr);
        Solvane::WorkerThread::setTickOverrideMs (0);
    }

    Solvane::PloverDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::PloverDeviceImpV010000&> (*device.getImplementation());
    }

    fuzz::InputScope scope;
    SilentPrompts prompts;
    FuzzEnvironment environment;
    Solvane::PloverDevice device { new Solvane::PloverDeviceImpV010000 (&environment) };
};

/** Every value the state holds is one its setting can take. */
inline bool ploverValuesValid (Solvane::PloverState& state)
{
    for (auto& p : Solvane::Plover::parameters())
        if (! p.isValidValue (state.getValue (p.code)))
            return false;
    return true;
}
