#pragma once

#include "FuzzSupport.h"
#include "UserPrompts.h"
#include "siskin/SiskinDevice.h"
#include "siskin/SiskinDeviceImpV010000.h"

/** Answers every question with no and shows nothing, so no window is needed. */
class SilentPrompts : public Solvane::UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override { ++shown; }
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override { ++shown; }
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseDirectory (const juce::String&, const juce::File&) override { return {}; }

    int shown = 0;
};

/** A Siskin on the fuzz environment, with both pages made when its widgets are to hear the changes. */
struct FuzzSiskin
{
    explicit FuzzSiskin (bool withPages)
    {
        Solvane::UserPrompts::setInstance (&prompts);

        if (withPages)
        {
            device.getPage (0);
            device.getPage (1);
        }
    }

    ~FuzzSiskin()
    {
        fuzz::deliverPending();
        Solvane::UserPrompts::setInstance (nullptr);
    }

    Solvane::SiskinDeviceImpV010000& imp()
    {
        return dynamic_cast<Solvane::SiskinDeviceImpV010000&> (*device.getImplementation());
    }

    fuzz::InputScope scope;
    SilentPrompts prompts;
    FuzzEnvironment environment;
    Solvane::SiskinDevice device { new Solvane::SiskinDeviceImpV010000 (&environment) };
};
