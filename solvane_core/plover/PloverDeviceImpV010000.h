#pragma once

#include "PloverDeviceImp.h"
#include "PloverMessages.h"
#include "PloverState.h"
#include "PloverTransferJob.h"
#include "common/BasicDeviceImp.h"
#include "common/WorkerThread.h"

#include <set>

namespace Solvane
{
class PloverSyncJob;
class PloverFactoryResetJob;

/**
    The Plover's implementation for firmware protocol 1.0.0. It keeps the Plover's
    values (PloverState), makes the three pages on first request, sends each edit a
    person makes, turns the controller's replies into values, and runs the sync,
    bootloader-request, preset-transfer and factory-reset jobs.

    Pages read and edit the state (getState(), edit(), editControl()) and listen to it;
    a value the controller reports is shown and never sent back. Each value is known by its
    project key in the device's values origin: a reply marks it read, a project loaded, an edit
    set; no message goes that would carry a value not known, and a load writes only the values
    its project held. The preset and reset
    buttons call startExport(), startImport(), erase() and factoryReset(), which ask
    the person through the prompts.
*/
class PloverDeviceImpV010000 : public BasicDeviceImp<PloverDeviceImp, 0x010000>,
                               private PloverState::Listener
{
public:
    explicit PloverDeviceImpV010000 (AppEnvironment* environment);
    ~PloverDeviceImpV010000() override;

    //==============================================================================
    juce::String getPageName (int index) override;
    juce::Component* getPage (int index) override;
    /** Switching to the Device Settings page from another page on screen while the controller is
        ready asks first, since the Trackloom must stop; Cancel shows the Trackloom page instead. */
    int pageAboutToBeShown (int index) override;
    int getNumberOfPages() override { return 3; }
    bool setDeviceValues (juce::ValueTree* tree) override;
    void getDeviceValues (juce::ValueTree& tree, bool defaults) override;
    void enablePages (bool enabled) override;
    juce::var getGuiElementVal (int page, int code, bool flag) override;
    void requestBootloaderMode() override;
    void stopBootloaderMode() override;
    void sendFirmwareInfoRequest() override;
    void startFirmwareUpdate (const juce::String& path) override;
    void processIncomingMidi (juce::MidiMessage& message) override;
    void startSync() override;
    void stopSync() override;
    void startUpdate() override;
    void setDefaultValues() override;
    bool checkFirmwareFile (const juce::String& path) override;
    juce::MidiMessage getDeviceStorePrmCmd() override { return Plover::Store (false); }

    //==============================================================================
    // For the pages.
    PloverState& getState() noexcept { return state; }
    AppEnvironment* getAppEnvironment() const noexcept { return environment; }

    /** What a refused preset import says: the file, that nothing went to the controller (named with its
        port), and why. */
    juce::String describeRefusedImport (const juce::File& file, const juce::String& failure) const;

    Device* getDevice() const noexcept { return device; }

    /** A page made already, without asking anything; nullptr otherwise. */
    juce::Component* getPageIfMade (int index) const;

    /** A person's edit of a page's setting: stored and, unless a sync runs, sent. One whose message would also carry a
        value not known is neither (the person is told): false, as for a code or value the setting does not have. */
    bool edit (int code, int value);
    /** The same for a choice by its text. */
    bool editText (int code, const juce::String& text);
    /** A person's edit of a control's setting in its dialog: stored and sent at once. */
    void editControl (int control, int command, int value);

    /** 0B "Trackloom Mode" for the Trackloom page, 0C "Controller Mode" for the Controller page,
        16 "Trackloom Play state" for the Device Settings page. */
    void sendPageMode (int pageIndex);

    /** Asks for a file and exports into it (jobs 0 to 5). */
    void startExport (ImportExportStatus job);
    /** Asks for a file and imports it into the Trackloom (page 0) or the controller (page 1). */
    void startImport (int pageIndex);
    /** The same without asking: what the buttons do once a file is chosen. False when nothing started. */
    bool exportTo (ImportExportStatus job, const juce::File& file);
    bool importFrom (int pageIndex, const juce::File& file);

    enum class EraseTarget { trackloomAllPages, trackloomGlobal, controllerAllPreset };
    /** Asks, then sends the erase command. */
    void erase (EraseTarget target);

    /** Asks, then sends the guarded reset command and shows the reset window. */
    void factoryReset();

    //==============================================================================
    // For tests.
    WorkerThread* getSyncThread() const noexcept { return syncThread.get(); }
    PloverSyncJob* getSyncJob() const;
    WorkerThread* getBootloaderThread() const noexcept { return bootloaderThread.get(); }
    WorkerThread* getTransferThread() const noexcept { return transferThread.get(); }
    PloverTransferJob* getTransferJob() const;
    WorkerThread* getFactoryResetThread() const noexcept { return resetThread.get(); }
    PloverFactoryResetJob* getFactoryResetJob() const;

    static constexpr int productReplySize = 12;

private:
    void ploverValueChanged (int code, int value, PloverState::Origin origin) override;
    void sendSetting (int code);
    /** The codes of the values a setting's message carries (a track's MIDI control: its choice and,
        for "CC", the value beside it). */
    juce::Array<int> carriedBy (int code) const;
    /** The same were the setting to hold that value. */
    juce::Array<int> carriedWith (int code, int value) const;
    /** The keys of those codes (but except) whose value is not known. */
    juce::StringArray notKnownAmong (const juce::Array<int>& codes, int except = -1) const;
    /** Whether the message of a setting may go: every value it carries is known. */
    bool carriesOnlyKnown (int code) const;
    /** Takes out of a project's tree a track's "CC" whose number neither it nor the record holds; returns what
        each such choice is called ("Track1 MIDI Control Alpha"). */
    juce::StringArray leaveOutChoicesMissingTheirValue (juce::ValueTree& tree) const;
    void trackKeys();
    /** Whether the code is a track's MIDI Ctrl Alpha or Beta, whose "CC" carries the number beside it. */
    static bool isChoiceWithNumber (int code);
    void markOrigin (int code, PloverState::Origin origin);
    void send (const juce::MidiMessage& message, const juce::String& description);
    void settle (int code);
    void startSyncThread (bool readMode, const juce::String& title);
    bool isShowing (int index) const;
    void handleControlReply (const juce::uint8* data, int size);
    void handleTrackReply (const juce::uint8* data, int size);

    PloverState state;
    std::set<int> fromFile; // the codes the last project applied held
    std::unique_ptr<juce::Component> pages[3];
    std::unique_ptr<WorkerThread> syncThread, bootloaderThread, transferThread, resetThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PloverDeviceImpV010000)
};
} // namespace Solvane
