#pragma once

#include "AppEnvironment.h"
#include "Device.h"

/**
    A configurable controller model for shell tests: its name, port, pages and
    pictures are given, and it answers the firmware request with a version the test
    delivers, so that the header and panel are tested apart from any real model.
*/
class TestModel : public Solvane::Device
{
public:
    struct Spec
    {
        juce::String name;
        juce::StringArray pages;
        juce::MemoryBlock logo, picture; // PNG bytes; both empty: a model without pictures
    };

    TestModel (Solvane::AppEnvironment* env, Spec spec);

    juce::String getName() override { return spec.name; }
    juce::String getFamilyName() override { return spec.name + " Family"; }
    juce::String getMidiInPortPrefix() override { return portName(); }
    juce::String getMidiOutPortPrefix() override { return portName(); }
    int getNumberOfPages() override { return spec.pages.size(); }
    juce::String getPageName (int index) override { return spec.pages[index]; }
    juce::Component* getPage (int index) override;
    int getResourceNum() override { return spec.logo.isEmpty() && spec.picture.isEmpty() ? 0 : 2; }
    const unsigned char* getResource (Solvane::DeviceResources which, int& size) override;

    void requestFirmwareInfo() override;
    void processIncomingMidi() override;

    juce::String portName() const { return "Test " + spec.name; }

    /** The SysEx reply that reports a firmware version. */
    static juce::MidiMessage versionReply (int major, int minor, int patch);

    /** The firmware request the model sends. */
    static juce::MidiMessage versionRequest();

    juce::Array<int> pageRequests; // every getPage index, in order

private:
    Solvane::AppEnvironment* environment;
    Spec spec;
    juce::OwnedArray<juce::Component> pages;
};

/** PNG bytes of a picture of the given size, filled with one colour. */
juce::MemoryBlock makePng (int width, int height, juce::Colour colour);
