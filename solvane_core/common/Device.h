#pragma once

#include "BootloaderTraffic.h"
#include "DeviceStatus.h"
#include "UnkeptWork.h"
#include "ValuesOrigin.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    Base of every controller model and bootloader mode. One object per device-table
    entry lives for the whole run. Every operation has a default so that a model
    overrides only what it supports.

    Incoming MIDI: the hub calls addIncomingMidiMessage on the message thread; the
    batch is handed to processIncomingMidi from the async update, under the queue lock.
    Lock order: queue lock, then status lock.
*/
class Device : private juce::AsyncUpdater
{
public:
    Device() = default;
    ~Device() override;

    void handleAsyncUpdate() override;

    virtual juce::String getName() { return {}; }
    virtual juce::String getFamilyName() { return {}; }
    virtual juce::Component* getPage (int index) { return nullptr; }
    virtual int getNumberOfPages() { return 0; }
    virtual juce::String getPageName (int index) { return {}; }
    virtual DeviceStatus getStatus();
    virtual void setStatus (DeviceStatus newStatus);
    virtual DeviceGlobalStatus getGlobalStatus();
    virtual void setGlobalStatus (DeviceGlobalStatus newStatus);
    /** Whether the controller is known to run its bootloader: found so by its status check, or a
        bootloader-mode device, which only ever runs it. Nothing but firmware is written to it then. */
    virtual bool runsItsBootloader() { return getGlobalStatus() == DEVICE_MODE_BOOTLOADER; }
    /** What the controller's bootloader takes from this device while it runs it; by default nothing. */
    virtual const BootloaderTraffic& getBootloaderTraffic();
    virtual int getResourceNum() { return 0; }
    virtual const unsigned char* getResource (DeviceResources which, int& size);
    virtual void getDeviceValues (juce::ValueTree& tree, bool defaults) {}
    virtual bool setDeviceValues (juce::ValueTree* tree) { return false; }
    virtual void setDefaultValues() {}
    virtual juce::var getGuiElementVal (int kind, int command, bool flag) { return {}; }
    virtual void enablePages (bool enabled) {}
    virtual void initPage (int index) { setStatus (DEVICE_INIT); }
    virtual void sync() {}
    virtual void stopSync() {}
    virtual void updateDevice() {}
    virtual bool isSynced() { return synced; }
    virtual void setSynced (bool s) { synced = s; }
    virtual bool isUpdated() { return updated; }
    virtual void setUpdated (bool u) { updated = u; }
    virtual void requestBootloaderMode() {}
    virtual void stopBootloaderMode() {}
    virtual void updateDeviceFirmwareFromFile (juce::String path) {}
    virtual bool checkFirmwareFile (juce::String path) { return false; }
    virtual bool isFirmwareVersionSupported (int version) { return false; }
    virtual void requestFirmwareInfo() {}
    virtual void stopFirmwareUpdate() {}
    virtual int getFirmwareVersion() { return -1; }
    virtual void supportFirmwareVersion (int version) {}
    virtual void supportBootloaderProductVersion (int version) {}
    virtual void load (juce::String path) {}
    virtual void save (juce::String& path, juce::ValueTree* tree) {}
    virtual juce::String getFileExt() { return ".json"; }
    /** What the person must know before saving a project: the settings a project file does not keep
        and where they are kept instead; empty when it keeps them all. */
    virtual juce::String describeWhatProjectFilesLeaveOut() { return {}; }
    /** Where the model's own preset files (of the project's extension) are proposed; none by default.
        A project is never proposed there, where it could be taken for a preset or replace one. */
    virtual juce::File getPresetFolder() { return {}; }
    /** Work a quit would lose: one entry for each page that holds what is neither in a file nor kept
        by the controller, whether the controller is plugged in or not; empty when there is none. */
    virtual std::vector<UnkeptWork> getWorkKeptNowhereElse() { return {}; }
    virtual juce::StringArray getFWExts() { return { ".bin" }; }
    virtual void getDeviceSlotNames (juce::ValueTree& tree) {}
    virtual int getDefaultSlot() { return 0; }
    virtual int getSlot() { return slot; }
    virtual void setSlot (int s) { slot = s; }
    virtual juce::String getMidiInPortPrefix() { return {}; }
    virtual juce::String getMidiOutPortPrefix() { return {}; }
    virtual juce::String getMidiInPID() { return {}; }
    virtual juce::String getMidiOutPID() { return {}; }
    virtual void addIncomingMidiMessage (const juce::MidiMessage& message);
    /** Hands the model at once what has come in and waits for the async update (message thread): the last
        answers of a controller going are heard before its going is judged. */
    void processIncomingNow() { handleUpdateNowIfNeeded(); }
    virtual void parseSysExclData (int kind, const juce::uint8* data, int size, bool flag) {}
    virtual juce::MidiMessage getDeviceStorePrmCmd() { return {}; }
    virtual int getfmUpdateResponseWaitTimeMS() { return 5000; }
    virtual int getfmUpdateFirstResponseWaitTimeMS() { return 5000; }
    virtual void processIncomingMidi() {}

    /** The hub is about to show the page with this index (a switch by the person, or the first page
        once the controller has answered). A device that must ask the person something first does it
        here, never in getPage, and returns the page to show: this one, or another if the person
        turned the switch down. */
    virtual int pageAboutToBeShown (int index) { return index; }

    /** How many times the status has been set to WAITING_DEVICE_ANSWER: one more for every request a
        job sends, so the hub times each request out from its own send. */
    int getRequestsSent();

    /** The hub gave up waiting for the answer to a job's request and moved the job on: a read that
        counts these between its request and its next pass knows that answer was lost. */
    void answerTimedOut();
    int getAnswerTimeouts();

    /** Where a firmware upload stands: the block sent last (from 1; 0 before the first) and how many
        the file makes. Uploads set it as they send, so whoever ends the upload can say where. */
    void setFirmwareBlock (int block, int total);
    int getFirmwareBlock();
    int getFirmwareBlockCount();

    /** Why the firmware upload ended without success, in the person's words; the hub shows it with
        FIRMWARE_UPDATE_FAILED. Taking it clears it. */
    void setFirmwareFailure (const juce::String& reason);
    juce::String takeFirmwareFailure();
    bool hasFirmwareFailure();

    /** Where the values its pages show come from; every path that shows, writes or saves them asks here. */
    ValuesOrigin& getValuesOrigin() const noexcept { return valuesOrigin; }

    /** Runs any queued batch now (tests and shut-down use it). */
    void flushIncomingMidi() { handleUpdateNowIfNeeded(); }

protected:
    juce::CriticalSection queueLock;
    juce::CriticalSection statusLock;
    juce::Array<juce::MidiMessage> incomingQueue;
    juce::Array<juce::MidiMessage> processingBatch; // what processIncomingMidi reads

private:
    int slot = 0;
    bool synced = false;
    bool updated = false;
    DeviceStatus status = DEVICE_INIT;
    int requestsSent = 0;
    int answerTimeouts = 0;
    int firmwareBlock = 0, firmwareBlockCount = 0;
    juce::String firmwareFailure;
    DeviceGlobalStatus globalStatus = DEVICE_MODE_UNKNOWN;
    mutable ValuesOrigin valuesOrigin;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Device)
};
} // namespace Solvane
