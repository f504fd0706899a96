#pragma once

#include "ProbeDevice.h"

/**
    A probe device with values to save and load, a name and ports of its choosing,
    and a page that can be made to be missing (as before a model's page is built).
*/
class ShellDevice : public ProbeDevice
{
public:
    ShellDevice (Solvane::AppEnvironment* env, const juce::String& modelName, const juce::String& extension)
        : ProbeDevice (env), name (modelName), fileExt (extension)
    {
    }

    juce::String getName() override { return name; }
    juce::String getFamilyName() override { return name; }
    juce::String getMidiInPortPrefix() override { return "Harlun " + name; }
    juce::String getMidiOutPortPrefix() override { return "Harlun " + name; }
    juce::String getFileExt() override { return fileExt; }
    juce::Component* getPage (int index) override { return pageExists ? ProbeDevice::getPage (index) : nullptr; }

    // Properties as they are, and one child per sequence as the sequencer models write them.
    void getDeviceValues (juce::ValueTree& tree, bool) override
    {
        for (auto& property : values)
            tree.setProperty (property.name, property.value, nullptr);
        for (int i = 0; i < sequenceLengths.size(); ++i)
            tree.appendChild (juce::ValueTree ("Sequence", { { "length", sequenceLengths[i] } }), nullptr);
    }

    bool setDeviceValues (juce::ValueTree* tree) override
    {
        received.push_back (tree->createCopy());
        values.clear();
        for (int i = 0; i < tree->getNumProperties(); ++i)
            values.set (tree->getPropertyName (i), tree->getProperty (tree->getPropertyName (i)));
        sequenceLengths.clear();
        for (auto child : *tree)
            sequenceLengths.add (child["length"]);
        return writeBack;
    }

    void updateDevice() override { ++updates; }

    juce::NamedValueSet values;
    juce::Array<int> sequenceLengths;
    bool writeBack = true;
    bool pageExists = true;
    std::vector<juce::ValueTree> received; // every tree handed to setDeviceValues
    int updates = 0;

private:
    juce::String name, fileExt;
};
