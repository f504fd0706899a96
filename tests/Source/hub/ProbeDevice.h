#pragma once

#include "AppEnvironment.h"
#include "Device.h"

/**
    Stands in for the Dunlin in hub tests: same name and ports, answers the product
    information like the Dunlin does, and records what the hub asks of it, so the
    hub's behaviour is tested apart from any model's.
*/
class ProbeDevice : public Solvane::Device
{
public:
    explicit ProbeDevice (Solvane::AppEnvironment* env) : environment (env) {}

    juce::String getName() override { return "Dunlin"; }
    juce::String getFamilyName() override { return "Dunlin"; }
    juce::String getMidiInPortPrefix() override { return "Harlun Dunlin"; }
    juce::String getMidiOutPortPrefix() override { return "Harlun Dunlin"; }
    juce::Component* getPage (int index) override { return index == 0 ? &page : nullptr; }
    int getNumberOfPages() override { return 1; }
    juce::String getPageName (int) override { return "Device Status"; }

    void requestFirmwareInfo() override;
    void processIncomingMidi() override;
    void sync() override { ++syncs; }
    void stopSync() override { ++stopSyncs; }
    void enablePages (bool enabled) override { enableCalls.push_back (enabled); }
    void setDefaultValues() override { ++defaults; }
    void updateDeviceFirmwareFromFile (juce::String path) override { firmwareFiles.add (path); }
    void requestBootloaderMode() override { ++bootloaderRequests; }

    std::vector<juce::MidiMessage> handed; // every message the hub handed over, in order
    std::vector<bool> enableCalls;
    juce::StringArray firmwareFiles;
    int syncs = 0, stopSyncs = 0, defaults = 0, bootloaderRequests = 0;

private:
    Solvane::AppEnvironment* environment;
    juce::Component page;
};
