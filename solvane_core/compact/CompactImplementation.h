#pragma once

#include "CompactModel.h"
#include "CompactSettingsPage.h"
#include "CompactWorkerThread.h"

namespace Solvane
{
/**
    What every compact model's firmware-1.0.0 implementation does, whatever its
    model: owns the settings page and the three worker threads, sends the product
    request and handles every message the controller sends (versions, parameter
    values, acknowledgements), moving the device status on for the hub's status
    machine and the waiting threads. A model adds its page, its threads and the
    reports of 8 or more bytes that it sends (keybed notes, output monitors).

    CompactDeviceImp puts it behind a model's implementation interface.
*/
class CompactImplementation
{
public:
    CompactImplementation (AppEnvironment* environment, const CompactModel& model);
    virtual ~CompactImplementation();

    juce::String getPageName (int index);
    juce::Component* getPage (int index);
    bool setDeviceValues (juce::ValueTree* tree);
    void getDeviceValues (juce::ValueTree& tree, bool defaults);
    void enablePages (bool enabled);
    juce::var getGuiElementVal (int pageIndex, int command, bool flag);
    void requestBootloaderMode();
    void stopBootloaderMode();
    void sendFirmwareInfoRequest();
    void startFirmwareUpdate (const juce::String& path);
    void stopFirmwareUpdate();
    void processIncomingMidi (juce::MidiMessage& message);
    void saveDeviceDataToJson (juce::String& out, juce::DynamicObject* root, juce::ValueTree* values);
    void startSync();
    void stopSync();
    void startUpdate();
    void setDefaultValues();
    juce::MidiMessage getDeviceStorePrmCmd();
    void setDevice (Device* deviceToUse) { device = deviceToUse; }
    AppEnvironment* getEnvironment() const { return environment; }

    /** The page, made on first use. */
    CompactSettingsPage& getCompactPage();
    CompactSettingsPage* getCompactPageIfMade() const noexcept { return page.get(); }

    CompactWorkerThread* getCompactSyncThread() const noexcept { return syncThread.get(); }
    CompactWorkerThread* getCompactFirmwareThread() const noexcept { return firmwareThread.get(); }
    CompactWorkerThread* getCompactBootloaderThread() const noexcept { return bootloaderThread.get(); }

    const CompactModel& getModel() const noexcept { return model; }

    /** A firmware block acknowledged: an upload waiting for the controller's answer sends its next block. */
    static void acknowledgeFirmwareBlock (Device* device);

    /** Reports are unpacked into a buffer of this many bytes; longer ones are ignored. */
    static constexpr int reportBufferSize = 32;

protected:
    virtual std::unique_ptr<CompactSettingsPage> createPage() = 0;
    virtual std::unique_ptr<CompactWorkerThread> createSyncThread (bool readMode) = 0;
    virtual std::unique_ptr<CompactWorkerThread> createBootloaderThread() = 0;
    virtual std::unique_ptr<CompactWorkerThread> createFirmwareThread (const juce::String& path) = 0;

    /** A message of 8 or more body bytes other than a product reply; the answer bookkeeping follows it. */
    virtual void handleReport (int command, const juce::uint8* body, int size);

    /** Plays a keybed report (status less 0x80 at offset 6, note at 7) on the keyboard. */
    static void showKeybedNote (juce::MidiKeyboardState& keyboard, const juce::uint8* body);

    /** Unpacks a report's payload (from offset 6); false, with nothing written, unless it holds
        between minimumBytes and reportBufferSize bytes. */
    static bool unpackReport (const juce::uint8* body, int size, int minimumBytes, unsigned char (&data)[reportBufferSize]);

    AppEnvironment* environment; // the hub; not owned
    Device* device = nullptr;    // the device that owns this; not owned
    const CompactModel& model;

private:
    void startTransfer (bool readMode);
    void completeAnswer (int command);

    std::unique_ptr<CompactSettingsPage> page;
    std::unique_ptr<CompactWorkerThread> syncThread;
    std::unique_ptr<CompactWorkerThread> firmwareThread;
    std::unique_ptr<CompactWorkerThread> bootloaderThread;
    bool uploadFollowsRestart = false; // the running upload began after a restart into the bootloader

    JUCE_DECLARE_NON_COPYABLE (CompactImplementation)
};
} // namespace Solvane
