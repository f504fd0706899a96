#pragma once

#include "BelugaDeviceImp.h"
#include "common/ModelDevice.h"

#include <functional>

namespace Solvane
{
class BelugaCustomJob;

/**
    The Beluga as the hub sees it for the whole run. It keeps its implementation while the
    controller reports the same firmware version, so a reconnect keeps the pages and what
    they hold; a new implementation takes the old one's pages over.

    The parts of the editor that wait for the controller register here, since the device
    outlives every implementation and page: the running custom-mode upload, the program
    page's reply handler and the handler of the controller's pad and button messages.
*/
class BelugaDevice : public ModelDevice<BelugaDeviceImp>
{
public:
    explicit BelugaDevice (BelugaDeviceImp* implementationToOwn);
    ~BelugaDevice() override;

    /** Project files keep nothing of the Beluga: the person is told where its settings are kept. */
    juce::String describeWhatProjectFilesLeaveOut() override;
    std::vector<UnkeptWork> getWorkKeptNowhereElse() override;
    /** Where Custom Mode's Import and Export start. */
    juce::File getPresetFolder() override { return presetFolder(); }
    static juce::File presetFolder();

    void setCustomUpload (BelugaCustomJob* job) noexcept { customUpload = job; }
    BelugaCustomJob* getCustomUpload() const noexcept { return customUpload; }

    /** Replies 67..73 with their body (F0 and F7 left out); empty: nobody takes them. */
    std::function<void (const juce::uint8*, int)> programReplies;
    /** Every message that is no SysEx (pads and buttons); empty: nobody takes them. */
    std::function<void (const juce::MidiMessage&)> controllerInput;

protected:
    std::unique_ptr<BelugaDeviceImp> createImplementation (AppEnvironment* environment) override;

private:
    BelugaCustomJob* customUpload = nullptr; // registered by the job itself
};
} // namespace Solvane
