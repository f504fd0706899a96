#pragma once

#include "BelugaBootloaderThreadV010000.h"
#include "BelugaDeviceImp.h"
#include "common/BasicDeviceImp.h"

#include <array>

namespace Solvane
{
/**
    The Beluga's implementation for firmware protocol 1.0.0: it asks for the versions, makes
    the three pages on first request, routes the controller's replies and sends the controller
    into its bootloader for a firmware update.

    Replies: the product information goes to the hub; acknowledgements 10..20 to the custom-mode
    upload while it waits for one; 67..73 to the program page's handler; everything that is no
    SysEx to the pad handler. Everything else is dropped.
*/
class BelugaDeviceImpV010000 : public BasicDeviceImp<BelugaDeviceImp, 0x010000>
{
public:
    explicit BelugaDeviceImpV010000 (AppEnvironment* environment);
    ~BelugaDeviceImpV010000() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return numPages; }
    void enablePages (bool enabled) override;
    bool setDeviceValues (juce::ValueTree*) override { return true; }
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override;
    void processIncomingMidi (juce::MidiMessage& message) override;
    void takeOverFrom (BelugaDeviceImp& previous) override;
    std::unique_ptr<juce::Component> releasePage (int index) override;
    std::vector<UnkeptWork> getWorkKeptNowhereElse() override;

    /** The page if it was made; null otherwise (makes nothing). */
    juce::Component* getPageIfMade (int index) const;
    BelugaBootloaderThreadV010000* getBootloaderThread() const noexcept { return bootloaderThread.get(); }

    /** Routes one SysEx body (F0 and F7 left out). */
    void routeSysEx (const juce::uint8* body, int size);

    static constexpr int numPages = 3;

private:
    std::unique_ptr<juce::Component> makePage (int index);

    std::unique_ptr<BelugaBootloaderThreadV010000> bootloaderThread;
    std::array<std::unique_ptr<juce::Component>, numPages> pages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaDeviceImpV010000)
};
} // namespace Solvane
