#pragma once

#include "FuzzSupport.h"
#include "finch/FinchDevice.h"
#include "finch/FinchDeviceImpV010000.h"

/** A Finch with both pages on the fuzz environment: made once, reset before every input (the replies
    and files reach both pages, which cost far more to make than an input costs to handle). */
struct FuzzFinch
{
    FuzzFinch()
    {
        fuzz::useQuietPrompts();
        device.getPage (0);
        device.getPage (1);
        reset();
    }

    ~FuzzFinch() { fuzz::deliverPending(); }

    /** As a device just connected: its flags and both pages at their defaults. */
    void reset()
    {
        fuzz::resetDevice (device);
        device.setDefaultValues();
        environment.sentBytes = 0;
        environment.reports = 0;
        fuzz::settleWidgets (device, widgets);
    }

    juce::String describe() { return fuzz::describe (device) + juce::String (environment.reports) + " reports\n"; }

    Solvane::FinchDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::FinchDeviceImpV010000&> (*device.getImplementation());
    }

    /** Every value both pages would send must be one their widgets can hold. */
    void checkValues()
    {
        auto& settings = imp().getSettingsPage();
        for (const auto* p : settings.getParameters().all())
        {
            const int value = settings.getMidiValue (p->command);
            if (value < 0 || value > (p->command == 0x16 ? 300 : 127))
                std::abort();
        }

        auto& favourites = imp().getFavouritesPage();
        for (const auto* p : favourites.getParameters().all())
            if (favourites.getMidiValue (p->command) > 127)
                std::abort();
    }

    /** Delivers the widget notifications the input caused. */
    void settle() { fuzz::deliverPending(); }

    fuzz::InputScope scope;
    FuzzEnvironment environment;
    Solvane::FinchDevice device { new Solvane::FinchDeviceImpV010000 (&environment) };
    std::vector<fuzz::WidgetValues> widgets;
};
