#pragma once

#include "FinchClasses.h"
#include "FinchDeviceFavsV010000.h"
#include "FinchDeviceSettingsV010000.h"
#include "compact/CompactModelImp.h"

namespace Solvane
{
/**
    The Finch's implementation for firmware protocol 1.0.0: the compact models'
    shared handling with the Finch's two pages ("Global Settings" and "Fav
    settings") and threads. Besides the single-value replies it takes the
    arpeggiator tempo in its three-byte form and the favourites replies, and it
    refuses a project whose values its widgets cannot show.
*/
class FinchDeviceImpV010000 : public CompactModelImp<FinchDeviceImp, FinchDeviceSettingsV010000, FinchSyncThreadV010000,
                                                     FinchFirmwareUpdateThreadV010000, FinchBootloaderThreadV010000>
{
public:
    explicit FinchDeviceImpV010000 (AppEnvironment* environment);
    ~FinchDeviceImpV010000() override;

    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    int getNumberOfPages() override { return 2; }
    void enablePages (bool enabled) override;
    juce::var getGuiElementVal (int pageIndex, int command, bool flag) override;
    bool setDeviceValues (juce::ValueTree* tree) override;
    void requestBootloaderMode() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void stopFirmwareUpdate() override;

    /** The favourites page, made on first use. */
    FinchDeviceFavsV010000& getFavouritesPage();
    FinchDeviceFavsV010000* getFavouritesPageIfMade() const noexcept { return favouritesPage.get(); }

    static constexpr int favouritesReplyBodySize = 8;
    static constexpr int tempoReplyBodySize = 9;

protected:
    void handleReport (int command, const juce::uint8* body, int size) override;

private:
    std::unique_ptr<FinchDeviceFavsV010000> favouritesPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FinchDeviceImpV010000)
};
} // namespace Solvane
