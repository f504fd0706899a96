#pragma once

#include "BootloaderDisplay.h"
#include "BootloaderRow.h"
#include "common/ForwardingDevice.h"

namespace Solvane
{
/**
    A controller of one of the six models while it runs its bootloader: its model's identity,
    one page whose UPDATE starts the upload, and its implementation for everything else.
*/
template <typename Imp>
class BootloaderModeDevice : public ForwardingDevice<Imp>
{
public:
    BootloaderModeDevice (ModelId model, Imp* implementationToOwn)
        : ForwardingDevice<Imp> (getModelIdentity (model), implementationToOwn), row (getBootloaderRow (model))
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
        if (page == nullptr)
            page = std::make_shared<BootloaderDisplay> ("Update", [this] { startUpdate(); });
        return page.get();
    }

    int getNumberOfPages() override { return 1; }
    juce::String getPageName (int) override { return row.pageName; }

    /** UPDATE on the page. */
    void startUpdate()
    {
        this->setStatus (FIRMWARE_UPDATING);
        if (this->implementation != nullptr)
            this->implementation->startFirmwareUpdate (this);
    }

    // The hub asks this after an unanswered first block; a controller already in its
    // bootloader cannot be asked again, so the upload ends as failed instead of stalling.
    void requestBootloaderMode() override
    {
        if (this->getStatus() == FIRMWARE_BOOLOADER_REQUESTED)
            this->setStatus (FIRMWARE_UPDATE_FAILED);
    }

    BootloaderDisplay* getDisplay() const noexcept { return page.get(); }

private:
    const BootloaderRow& row;
    std::shared_ptr<BootloaderDisplay> page;
};
} // namespace Solvane
