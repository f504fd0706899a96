#pragma once

#include "FuzzSupport.h"
#include "common/UserPrompts.h"
#include "finch/FinchDevice.h"
#include "finch/FinchDeviceImpV010000.h"

/** Answers every question without a window: a refused file asks the person to read a message. */
class SilentPrompts : public Solvane::UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override { ++messages; }
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override { ++messages; }
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseDirectory (const juce::String&, const juce::File&) override { return {}; }

    int messages = 0;
};

/** A Finch with both pages on the fuzz environment. */
struct FuzzFinch
{
    FuzzFinch()
    {
        Solvane::UserPrompts::setInstance (&prompts);
        device.getPage (0);
        device.getPage (1);
    }

    ~FuzzFinch()
    {
        fuzz::deliverPending();
        Solvane::UserPrompts::setInstance (nullptr);
    }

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
    SilentPrompts prompts;
    FuzzEnvironment environment;
    Solvane::FinchDevice device { new Solvane::FinchDeviceImpV010000 (&environment) };
};
