#pragma once

#include "BootloaderDisplay.h"
#include "common/FirmwareFailure.h"
#include "BootloaderRow.h"
#include "common/ForwardingDevice.h"
#include "common/UserPrompts.h"

namespace Solvane
{
/**
    A controller while it runs its bootloader: its model's bootloader-mode identity and row,
    one page whose UPDATE starts the upload, and its implementation for everything else.
*/
template <typename Imp>
class BootloaderModeDevice : public ForwardingDevice<Imp>
{
public:
    BootloaderModeDevice (const ModelIdentity& identity, const BootloaderRow& rowToUse, Imp* implementationToOwn)
        : ForwardingDevice<Imp> (identity, implementationToOwn), row (rowToUse)
    {
    }

    ~BootloaderModeDevice() override
    {
        // The upload goes before the page whose button started it.
        this->implementation.reset();
        page.reset();
    }

    juce::Component* getPage (int) override
    {
        if (row.pageLogName != nullptr)
            juce::Logger::writeToLog (juce::String (row.pageLogName) + "::getPage");

        if (page == nullptr)
            page = std::make_shared<BootloaderDisplay> ("Update", [this] { startUpdate(); });
        return page.get();
    }

    int getNumberOfPages() override { return 1; }
    bool runsItsBootloader() override { return true; }

    // It speaks only its bootloader's protocol: product request, upload and what the upload needs.
    const BootloaderTraffic& getBootloaderTraffic() override
    {
        static const auto whole = BootloaderTraffic::wholeProtocol();
        return whole;
    }
    juce::String getPageName (int index) override
    {
        if (row.pageLogName != nullptr && row.logsPageNameRequests)
            juce::Logger::writeToLog ("Creating " + juce::String (row.pageLogName) + " Page idx = " + juce::String (index));
        return row.pageName;
    }

    /** UPDATE on the page. */
    void startUpdate()
    {
        this->setStatus (FIRMWARE_UPDATING);
        if (this->implementation != nullptr)
            this->implementation->startFirmwareUpdate (this);
    }

    /** A file picked with Device > Firmware Upgrade or delivered by the firmware download: handed
        over as the model's editor hands its file over, and uploaded at once without asking. */
    void updateDeviceFirmwareFromFile (juce::String path) override
    {
        // A second file never cuts into an upload that runs. (The hub hands none over and says so, naming the
        // controller; this guards every other caller.)
        const auto status = this->getStatus();
        if (status == FIRMWARE_UPDATING || status == FIRMWARE_UPDATING_WAIT_FIRST_RESPONSE || status == FIRMWARE_UPDATING_WAIT_RESPONSE)
        {
            UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Cannot Update Firmware",
                                                    "A firmware update is running; this file was not used: " + path, "OK");
            return;
        }

        // Only a full path is ever handed over; a relative one would be read from wherever the program runs.
        // The upgrade ends before it began, and the hub tells it, naming the controller and its port.
        if (! juce::File::isAbsolutePath (path))
        {
            this->setFirmwareFailure (FirmwareFailure::fileUnreadable (path));
            this->setStatus (FIRMWARE_UPDATE_FAILED);
            return;
        }

        *row.fileLocation = juce::File (path).getFullPathName();
        startUpdate();
    }

    // The hub asks this after an unanswered first block; a controller already in its
    // bootloader cannot be asked again, so the upload ends as failed instead of stalling.
    void requestBootloaderMode() override
    {
        if (this->getStatus() == FIRMWARE_BOOLOADER_REQUESTED)
        {
            this->setFirmwareFailure (FirmwareFailure::stoppedAnswering (this->getFirmwareBlock(), this->getFirmwareBlockCount()));
            this->setStatus (FIRMWARE_UPDATE_FAILED);
        }
    }

    BootloaderDisplay* getDisplay() const noexcept { return page.get(); }

private:
    const BootloaderRow& row;
    std::shared_ptr<BootloaderDisplay> page;
};
} // namespace Solvane
