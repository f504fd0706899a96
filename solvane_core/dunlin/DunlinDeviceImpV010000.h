#pragma once

#include "DunlinDeviceImp.h"
#include "common/BasicDeviceImp.h"
#include "common/PlaceholderPage.h"

namespace Solvane
{
/** The Dunlin's implementation for firmware protocol 1.0.0. */
class DunlinDeviceImpV010000 : public BasicDeviceImp<DunlinDeviceImp, 0x010000>
{
public:
    explicit DunlinDeviceImpV010000 (AppEnvironment* environment);
    ~DunlinDeviceImpV010000() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 1; }
    void enablePages (bool enabled) override;
    void sendFirmwareInfoRequest() override;
    void processIncomingMidi (juce::MidiMessage& message) override;
    bool checkFirmwareFile (const juce::String&) override { return true; }

private:
    std::unique_ptr<PlaceholderPage> page;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DunlinDeviceImpV010000)
};
} // namespace Solvane
