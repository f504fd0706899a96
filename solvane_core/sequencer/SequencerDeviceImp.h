#pragma once

#include "common/BasicDeviceImp.h"
#include "compact/CompactModel.h"
#include "compact/CompactSettingsPage.h"
#include "compact/CompactWorkerThread.h"
#include "sequencer/SequencerModel.h"
#include "sequencer/SequencerPage.h"
#include "sequencer/SequencerReplyHandler.h"
#include "sequencer/SequencerSyncJob.h"

#include <algorithm>
#include <memory>

namespace Solvane
{
/**
    What every sequencer controller's implementation shares: it owns the settings and
    sequencer pages, the sync thread (which also writes single sequences) and the
    bootloader-request thread, turns the pages into the device value tree and back, and
    hands every message the controller sends to the shared reply handler. A model's
    implementation gives its tables and keeps what its settings page holds apart.
*/
template <typename Interface, int protocolVersion, typename SettingsTable, typename SettingsPage, typename SeqPage>
class SequencerDeviceImp : public BasicDeviceImp<Interface, protocolVersion>,
                           private SequencerReplyHandler::Target
{
public:
    ~SequencerDeviceImp() override
    {
        stopThreads();
        settingsPage.reset();
        sequencerPage.reset();
    }

    juce::String getPageName (int index) override
    {
        juce::Logger::writeToLog ("Creating " + implementationName + " Page idx = " + juce::String (index));

        if (index == 0)
            return sequencerModel().settingsPageName;

        return index == 1 ? sequencerModel().sequencerPageName : "NoName";
    }

    juce::Component* getPage (int index) override
    {
        if (index == 0)
            return &getSettingsPage();

        return index == 1 ? &getSequencerPage() : nullptr;
    }

    int getNumberOfPages() override { return 2; }

    void processIncomingMidi (juce::MidiMessage& message) override
    {
        if (replies == nullptr)
        {
            auto& target = static_cast<SequencerReplyHandler::Target&> (*this);
            replies = std::make_unique<SequencerReplyHandler> (sequencerModel(), target, implementationName);
        }

        replies->handle (message);
    }

    void processSystemExclusive (int kind, const unsigned char* data, int length, bool incoming) override
    {
        if (kind != SequencerMessages::seqGetSetById || data == nullptr)
            return;

        // Step records for writing are filled by the sync job through the page itself.
        if (incoming)
            getSequencerPage().applyStepRecord (data, length);
    }

    void init (int pageIndex) override
    {
        if (pageIndex == 1 || pageIndex == -1)
            getSequencerPage().init();
    }

    void enablePages (bool enabled) override
    {
        if (settingsPage != nullptr)
            settingsPage->setEnabled (enabled);

        if (sequencerPage != nullptr)
        {
            sequencerPage->setEnabled (enabled);

            if (enabled)
                sequencerPage->deviceReadyAgain();
        }
    }

    juce::var getGuiElementVal (int pageIndex, int command, bool) override
    {
        // A compact settings page says which settings it holds no value of their list for: those are not written.
        if constexpr (std::is_base_of_v<CompactSettingsPage, SettingsPage>)
            if (pageIndex == 0 && command < 0x100)
                return getSettingsPage().getWritableValue (command);

        if (pageIndex == 0)
            return (int) getSettingsPage().getGuiElemMidiValue (command);

        if (pageIndex >= 1 && pageIndex <= SequencerPage::numSequences)
            return getSequencerPage().getCurrentValue (command, pageIndex - 1);

        return {};
    }

    void getDeviceValues (juce::ValueTree& tree, bool defaults) override
    {
        getSettingsPage().getGuiElementValues (tree, defaults);

        if (defaults)
            tree.setProperty ("name", "default", nullptr);

        getSequencerPage().writeSequences (tree, defaults);
    }

    bool setDeviceValues (juce::ValueTree* tree) override
    {
        if (tree == nullptr || ! tree->isValid())
            return false;

        // A tree without a single setting or sequence of this model (another model's, a damaged one) would reset everything.
        bool hasModelData = false;
        for (auto& row : SettingsTable::rows())
            hasModelData = hasModelData || tree->hasProperty (row.guiId);
        for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
            hasModelData = hasModelData || tree->getChildWithProperty ("name", SequencerPage::sequenceName (seq)).isValid();

        if (! hasModelData)
        {
            juce::Logger::writeToLog (implementationName + " setDeviceValues: no " + modelWord + " settings in the tree");
            return false;
        }

        // Each sequence the tree holds replaces its tab; the others stay as they are where the model says so.
        getSettingsPage().setGuiElementValues (*tree, juce::sendNotification);
        getSequencerPage().readSequences (*tree);
        return true;
    }

    void setDefaultValues() override
    {
        if (settingsPage != nullptr)
            applySettingsDefaults (*settingsPage);

        if (sequencerPage == nullptr)
            return;

        sequencerPage->init();
        const auto& model = sequencerModel();

        for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
            for (int code : model.controlCodes)
            {
                const auto* row = model.rowOf (code);
                const auto notification = (row->updateFlags & ComponentTable::sendSynchronously) != 0
                                              ? juce::sendNotificationSync
                                              : juce::dontSendNotification;
                sequencerPage->updateGuiElement (code, row->getDefaultValue(), seq, notification);
            }
    }

    void startSync() override
    {
        syncThread.reset();
        syncThread = makeSyncThread (true, "Syncing...");
        syncThread->launch();
    }

    void startUpdate() override
    {
        syncThread.reset();
        syncThread = makeSyncThread (false, "Loading");
        syncThread->launch();
    }

    void stopSync() override { stopThread (syncThread, CompactWorkerThread::stopTimeoutMs); }

    SettingsPage& getSettingsPage()
    {
        if (settingsPage == nullptr)
            settingsPage = std::make_unique<SettingsPage> (this->environment, this->device);

        return *settingsPage;
    }

    SeqPage& getSequencerPage()
    {
        if (sequencerPage == nullptr)
        {
            sequencerPage = std::make_unique<SeqPage> (this->environment, this->device);
            sequencerPage->onUpdateSequence = [this] (int seq) { updateSequence (seq); };
            wireSequencerPage (*sequencerPage);
        }

        return *sequencerPage;
    }

    CompactWorkerThread* getSyncThread() const noexcept { return syncThread.get(); }
    CompactWorkerThread* getBootloaderThread() const noexcept { return bootloaderThread.get(); }

    SequencerSyncJob* getSyncJob() const
    {
        return syncThread != nullptr ? dynamic_cast<SequencerSyncJob*> (&syncThread->getJob()) : nullptr;
    }

    /** Writes one sequence to the controller (the page's Import runs it). */
    void updateSequence (int seq)
    {
        syncThread.reset();
        syncThread = makeSyncThread (false, "Updating sequence");
        getSyncJob()->writeSingleSequence (seq);
        getSyncJob()->onSequenceWritten = [this] (int written, int steps, int total, bool anythingSent, const juce::String& cause)
        {
            getSequencerPage().sequenceWritten (written, steps, total, anythingSent, cause);
        };

        if (this->device != nullptr)
            this->device->setStatus (DEVICE_SYNCING);

        syncThread->launch();
    }

protected:
    /** The names are only for the log: the implementation's class and the model's word. */
    SequencerDeviceImp (AppEnvironment* environmentToUse, juce::String implementationNameToUse, juce::String modelWordToUse)
        : BasicDeviceImp<Interface, protocolVersion> (environmentToUse),
          implementationName (std::move (implementationNameToUse)),
          modelWord (std::move (modelWordToUse))
    {
    }

    virtual const SequencerModel& sequencerModel() const = 0;
    virtual const CompactModel& workerModel() const = 0;

    /** Puts the settings page back to its defaults. */
    virtual void applySettingsDefaults (SettingsPage& page) = 0;

    /** Hands a write job the tables the controller keeps apart from the pages' controls. */
    virtual void copyWriteTables (SequencerSyncJob& job) = 0;

    /** Connects what else a model's sequencer page asks of the controller. */
    virtual void wireSequencerPage (SeqPage&) {}

    static void stopThread (std::unique_ptr<CompactWorkerThread>& thread, int timeoutMs)
    {
        if (thread != nullptr)
        {
            thread->stopThread (timeoutMs);
            thread.reset();
        }
    }

    void stopThreads()
    {
        stopThread (syncThread, CompactWorkerThread::destroyTimeoutMs);
        stopThread (bootloaderThread, CompactWorkerThread::destroyTimeoutMs);
    }

    std::unique_ptr<CompactWorkerThread> makeSyncThread (bool readMode, const juce::String& title)
    {
        auto job = std::make_unique<SequencerSyncJob> (this->environment, this->device, workerModel(), sequencerModel(), readMode);
        job->fillStepRecord = [this] (int seq, int step, unsigned char (&record)[25])
        {
            getSequencerPage().fillStepRecord (seq, step, record);
        };
        job->onSequenceRead = [this] (int seq) { getSequencerPage().sequenceRead (seq); };

        if (! readMode)
        {
            copyWriteTables (*job);

            // Only what the editor knows is written: a sequence it never read stays on the controller.
            for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
                job->writesSequence[(size_t) seq] = getSequencerPage().isSequenceKnown (seq);

            if constexpr (std::is_base_of_v<CompactSettingsPage, SettingsPage>)
                job->leftOutMessage = CompactSettingsPage::describeLeftOut (modelWord, getSettingsPage().takeLeftOutOfLoad());
        }

        return std::make_unique<CompactWorkerThread> (title, true, std::move (job));
    }

    //==============================================================================
    AppEnvironment* getReplyEnvironment() override { return this->environment; }
    Device* getReplyDevice() override { return this->device; }
    SequencerSyncJob* getReplySyncJob() override { return getSyncJob(); }
    CompactWorkerJob* getReplyBootloaderJob() override { return bootloaderThread != nullptr ? &bootloaderThread->getJob() : nullptr; }
    SequencerPage& getReplySequencerPage() override { return getSequencerPage(); }

    void showSetting (int command, unsigned char value) override
    {
        getSettingsPage().updateGuiElementValWithMidiCmd (command, value, juce::dontSendNotification);
    }

    std::unique_ptr<SettingsPage> settingsPage;
    std::unique_ptr<SeqPage> sequencerPage;
    std::unique_ptr<CompactWorkerThread> syncThread;
    std::unique_ptr<CompactWorkerThread> bootloaderThread;

private:
    const juce::String implementationName;
    const juce::String modelWord;
    std::unique_ptr<SequencerReplyHandler> replies; // made with the first message: the model is known by then
};
} // namespace Solvane
