/*
 * Joins a model's abstract interface to the behaviour compact models share, by inheriting from
 * both. Calls arriving through Interface land on the overrides here, which mostly forward to
 * CompactImplementation, where the work is done. A few are answered on the spot with a constant or
 * an empty body. Because each is marked override, an Interface that lacks one of these virtual
 * methods, or declares it with another signature, does not compile.
 */
#pragma once

#include "CompactImplementation.h"

namespace Solvane
{
/**
    A compact model's implementation interface answered by CompactImplementation.
    The model's firmware class derives from this with its own interface and adds its
    page, threads and reports.
*/
template <typename Interface, int protocolVersion = 0x010000>
class CompactDeviceImp : public Interface,
                         public CompactImplementation
{
public:
    // Interface gets no arguments, so it needs a default constructor.
    CompactDeviceImp (AppEnvironment* environmentToUse, const CompactModel& modelToUse)
        : CompactImplementation (environmentToUse, modelToUse)
    {
    }

    // The class name in front of the call is needed here and in the forwards below: without it the
    // call would find this override again and recurse without end.
    juce::String getPageName (int index) override { return CompactImplementation::getPageName (index); }
    juce::Component* getPage (int index) override { return CompactImplementation::getPage (index); }
    int getNumberOfPages() override { return 1; }
    bool setDeviceValues (juce::ValueTree* tree) override { return CompactImplementation::setDeviceValues (tree); }
    void getDeviceValues (juce::ValueTree& tree, bool defaults) override { CompactImplementation::getDeviceValues (tree, defaults); }
    void init (int) override {}
    void enablePages (bool enabled) override { CompactImplementation::enablePages (enabled); }

    juce::var getGuiElementVal (int pageIndex, int command, bool flag) override
    {
        return CompactImplementation::getGuiElementVal (pageIndex, command, flag);
    }

    void requestBootloaderMode() override { CompactImplementation::requestBootloaderMode(); }
    void stopBootloaderMode() override { CompactImplementation::stopBootloaderMode(); }
    void sendFirmwareInfoRequest() override { CompactImplementation::sendFirmwareInfoRequest(); }
    void startFirmwareUpdate (const juce::String& path) override { CompactImplementation::startFirmwareUpdate (path); }
    void stopFirmwareUpdate() override { CompactImplementation::stopFirmwareUpdate(); }
    void processIncomingMidi (juce::MidiMessage& message) override { CompactImplementation::processIncomingMidi (message); }

    void saveDeviceDataToJson (juce::String& out, juce::DynamicObject* root, juce::ValueTree* values) override
    {
        CompactImplementation::saveDeviceDataToJson (out, root, values);
    }

    // Project files load through setDeviceValues.
    void loadDeviceDataFromJson (const juce::String&, const juce::String&) override {}
    void startSync() override { CompactImplementation::startSync(); }
    void stopSync() override { CompactImplementation::stopSync(); }
    void startUpdate() override { CompactImplementation::startUpdate(); }
    void setDefaultValues() override { CompactImplementation::setDefaultValues(); }
    // A model with another protocol version passes it as the second template argument.
    int getVersion() override { return protocolVersion; }
    // Raw bytes handed in here are dropped; processIncomingMidi is the route that reaches the
    // shared code.
    void processSystemExclusive (int, const unsigned char*, int, bool) override {}
    // True for any path, so it tells nothing about the file. CompactFirmwareUpdateJob fails a
    // missing, unreadable or empty one when it opens it.
    bool checkFirmwareFile (const juce::String&) override { return true; }
    void setDevice (Device* deviceToUse) override { CompactImplementation::setDevice (deviceToUse); }
    juce::MidiMessage getDeviceStorePrmCmd() override { return CompactImplementation::getDeviceStorePrmCmd(); }
    AppEnvironment* getEnvironment() const override { return CompactImplementation::getEnvironment(); }
};
} // namespace Solvane
