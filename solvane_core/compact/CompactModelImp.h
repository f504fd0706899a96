#pragma once

#include "CompactDeviceImp.h"

namespace Solvane
{
/**
    A compact model's implementation with the model's own page and worker threads:
    makes them when CompactImplementation asks and hands them out with their own types.
*/
template <typename Interface, typename Page, typename SyncThread, typename FirmwareThread, typename BootloaderThread>
class CompactModelImp : public CompactDeviceImp<Interface>
{
public:
    CompactModelImp (AppEnvironment* environmentToUse, const CompactModel& modelToUse)
        : CompactDeviceImp<Interface> (environmentToUse, modelToUse)
    {
    }

    /** The page, made on first use. */
    Page& getSettingsPage() { return static_cast<Page&> (this->getCompactPage()); }

    SyncThread* getSyncThread() const noexcept { return static_cast<SyncThread*> (this->getCompactSyncThread()); }

    FirmwareThread* getFirmwareThread() const noexcept
    {
        return static_cast<FirmwareThread*> (this->getCompactFirmwareThread());
    }

    BootloaderThread* getBootloaderThread() const noexcept
    {
        return static_cast<BootloaderThread*> (this->getCompactBootloaderThread());
    }

protected:
    std::unique_ptr<CompactSettingsPage> createPage() override
    {
        return std::make_unique<Page> (this->environment, this->device);
    }

    std::unique_ptr<CompactWorkerThread> createSyncThread (bool readMode) override
    {
        return std::make_unique<SyncThread> (this->environment, this->device, readMode);
    }

    std::unique_ptr<CompactWorkerThread> createBootloaderThread() override
    {
        return std::make_unique<BootloaderThread> (this->environment, this->device);
    }

    std::unique_ptr<CompactWorkerThread> createFirmwareThread (const juce::String& path) override
    {
        return std::make_unique<FirmwareThread> (this->environment, this->device, path, "Firmware Update");
    }

    /** For a model that reports keybed notes and an output monitor: plays the one on the
        page's keyboard and unpacks the other, of at least monitorBytes bytes, for
        showMonitor(). Other reports (a clock source) carry nothing the page shows. */
    void showKeybedOrMonitor (int command, const juce::uint8* body, int size, int keybedCode, int monitorCode,
                              int monitorBytes)
    {
        auto* page = static_cast<Page*> (this->getCompactPageIfMade());
        if (page == nullptr)
            return;

        if (command == keybedCode)
        {
            this->showKeybedNote (page->getPanel().keyboardState, body);
        }
        else if (command == monitorCode)
        {
            unsigned char data[CompactImplementation::reportBufferSize];
            if (this->unpackReport (body, size, monitorBytes, data))
            {
                showMonitor (page->getPanel(), data);
                page->markDisplaysRead();
            }
        }
    }

    /** Shows an unpacked output monitor report on the panel. */
    virtual void showMonitor (typename Page::Panel&, const unsigned char*) {}

private:
    JUCE_DECLARE_NON_COPYABLE (CompactModelImp)
};
} // namespace Solvane
