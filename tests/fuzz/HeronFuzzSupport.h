#pragma once

#include "SiskinFuzzSupport.h"
#include "heron/HeronDevice.h"
#include "heron/HeronDeviceImpV010000.h"

/** A Heron with both pages made, on the fuzz environment. */
struct FuzzHeron
{
    FuzzHeron()
    {
        Solvane::UserPrompts::setInstance (&prompts);
        device.getPage (0);
        device.getPage (1);
    }

    ~FuzzHeron()
    {
        fuzz::deliverPending();
        Solvane::UserPrompts::setInstance (nullptr);
    }

    Solvane::HeronDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::HeronDeviceImpV010000&> (*device.getImplementation());
    }

    fuzz::InputScope scope;
    SilentPrompts prompts;
    FuzzEnvironment environment;
    Solvane::HeronDevice device { new Solvane::HeronDeviceImpV010000 (&environment) };
};
