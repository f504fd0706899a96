#pragma once

#include "common/BasicDeviceImp.h"
#include "compact/CompactModel.h"
#include "compact/CompactSettingsPage.h"
#include "compact/CompactWorkerThread.h"
#include "sequencer/SequencerModel.h"
#include "sequencer/SequencerPage.h"
#include "sequencer/SequencerReplyHandler.h"
#include "sequencer/SequencerSyncJob.h"

#include <NotKnownMark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
        marksWatch.reset();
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
        Held held { markLoaded (*tree), {} };
        for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
            held.sequences[(size_t) seq] = SequencerPage::holdsSequenceAsKnown (*tree, seq);
        heldByLoad = held;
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
        limitWritesToLoad (*getSyncJob(), std::exchange (heldByLoad, std::nullopt));
        syncThread->launch();
    }

    void stopSync() override { stopThread (syncThread); }

    SettingsPage& getSettingsPage()
    {
        if (settingsPage == nullptr)
            settingsPage = std::make_unique<SettingsPage> (this->environment, this->device);

        // The page's values are named to the record once: each starts not known until read, loaded or set. Its
        // marks follow the record from then on.
        if (! keysTracked && this->device != nullptr)
        {
            keysTracked = true;
            watchRecord();
            this->device->getValuesOrigin().track (keysOfRead());
        }

        return *settingsPage;
    }

    /** The keys of every value a whole read fills: the settings, then the knobs, then the channel presets. */
    juce::StringArray keysOfRead() const
    {
        const auto& model = sequencerModel();
        juce::StringArray keys;
        const auto add = [&keys] (const juce::String& key)
        {
            if (key.isNotEmpty())
                keys.addIfNotAlreadyThere (key);
        };

        for (int entry : model.settingsCodes)
            add (keyOfSetting (entry));

        for (int command = SequencerMessages::knobCC; command <= SequencerMessages::knobRangeHigh && model.knobSlots > 0; ++command)
            for (int bank = 0; bank < model.knobBanks; ++bank)
                for (int knob = 0; knob < model.knobSlots; ++knob)
                    add (keyOfKnob (command, bank, knob));

        for (int row = 0; row < model.channelPresetRows; ++row)
            for (int channel = 1; channel <= 16; ++channel)
                add (keyOfChannelPreset (row, channel));

        return keys;
    }

    /** Sets or clears the mark of each settings control by whether the value it shows is known: the values
        origin tells it of each change. */
    void showSettingsMarks()
    {
        for (int seq = 0; sequencerPage != nullptr && seq < SequencerPage::numSequences; ++seq)
            showSequenceMarks (seq);

        if (settingsPage == nullptr || this->device == nullptr)
            return;

        const auto& origin = this->device->getValuesOrigin();
        for (const auto& [control, key] : shownKeys())
            if (control != nullptr)
                ferrocast::widgets::NotKnownMark::set (*control, ! origin.isKnown (key));
    }

    /** Sets or clears the mark of a sequence's Length, Swing and Gate, each by whether its value is known: the
        page tells it of each change it makes, the values origin of the others (File > New, a controller found anew). */
    void showSequenceMarks (int seq)
    {
        using ferrocast::widgets::NotKnownMark;

        auto& page = *sequencerPage;
        auto& bar = page.getSequence (seq).getTabBar();
        NotKnownMark::set (bar.getLengthSlider(), ! page.isValueKnown (seq, SequencerModel::lengthCode));
        NotKnownMark::set (bar.getSwingCombo(), ! page.isValueKnown (seq, SequencerModel::swingCode));
        NotKnownMark::set (bar.getSwingSlider(), ! page.isValueKnown (seq, SequencerModel::swingCode));
        NotKnownMark::set (bar.getGateCombo(), ! page.isValueKnown (seq, SequencerModel::gateCode));
    }

    SeqPage& getSequencerPage()
    {
        if (sequencerPage == nullptr)
        {
            sequencerPage = std::make_unique<SeqPage> (this->environment, this->device);
            sequencerPage->onUpdateSequence = [this] (int seq) { updateSequence (seq); };
            sequencerPage->onSequenceKnownChanged = [this] (int seq) { showSequenceMarks (seq); };
            for (int seq = 0; seq < SequencerPage::numSequences; ++seq)
                showSequenceMarks (seq);
            watchRecord();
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

    /** The key in the device's value tree of a setting the read asks for (an entry of the settings codes), of a
        knob parameter (command knobCC to knobRangeHigh) and of a channel preset (row, channel 1-16); empty
        where the model keeps no such value. Any thread: they read tables only. */
    virtual juce::String keyOfSetting (int) const { return {}; }
    virtual juce::String keyOfKnob (int, int, int) const { return {}; }
    virtual juce::String keyOfChannelPreset (int, int) const { return {}; }

    /** Each settings control that shows a value of the read, with that value's key (a knob's or a preset's
        control shows the one its bank, layer or channel choice picks). */
    virtual std::vector<std::pair<juce::Component*, juce::String>> shownKeys() { return {}; }

    /** Marks loaded the keys of the read that the tree holds and the settings page now shows as the tree
        has them (a value the page could not take keeps what it held, and its origin); returns them. */
    juce::StringArray markLoaded (const juce::ValueTree& tree)
    {
        juce::ValueTree shown ("root");
        getSettingsPage().getGuiElementValues (shown, false);

        juce::StringArray held;
        for (const auto& key : keysOfRead())
        {
            if (! tree.hasProperty (key) || ! shown.hasProperty (key) || shown.getProperty (key) != tree.getProperty (key))
                continue;

            held.add (key);
            if (this->device != nullptr)
                this->device->getValuesOrigin().markLoaded (key);
        }
        return held;
    }

    /** What a tree applied by setDeviceValues held of the values a load writes. */
    struct Held
    {
        juce::StringArray keys;                                     // of the settings, knobs and presets
        std::array<bool, SequencerPage::numSequences> sequences {}; // held as known
    };

    /** A load writes what its file held, and only what the editor knows: a value never read, loaded or set
        (a default shown, what another controller reported) is left to the controller. Without a file (none
        was applied first), every value known is written. */
    void limitWritesToLoad (SequencerSyncJob& job, std::optional<Held> loaded)
    {
        // A model that names none of its values keeps to its whole record: the write guard stands for it.
        if (this->device == nullptr || keysOfRead().isEmpty())
            return;

        // A tab the file does not hold as known keeps what it shows: that is not the file's, and is not written.
        for (int seq = 0; loaded.has_value() && ! sequencerModel().projectClearsAbsentSequences && seq < SequencerPage::numSequences; ++seq)
            job.writesSequence[(size_t) seq] = job.writesSequence[(size_t) seq] && loaded->sequences[(size_t) seq];

        std::optional<juce::StringArray> held;
        if (loaded.has_value())
            held = loaded->keys;

        const auto* origin = &this->device->getValuesOrigin();
        const auto writes = [origin, held] (const juce::String& key)
        {
            if (held.has_value())
                return key.isNotEmpty() && held->contains (key) && origin->isKnown (key);
            return key.isEmpty() || origin->isKnown (key);
        };

        job.writesSetting = [this, writes] (int entry) { return writes (keyOfSetting (entry)); };
        job.writesKnob = [this, writes] (int command, int bank, int knob) { return writes (keyOfKnob (command, bank, knob)); };
        job.writesChannelPreset = [this, writes] (int row, int channel) { return writes (keyOfChannelPreset (row, channel)); };
    }

    static void stopThread (std::unique_ptr<CompactWorkerThread>& thread)
    {
        if (thread != nullptr)
        {
            thread->stop();
            thread.reset();
        }
    }

    void stopThreads()
    {
        stopThread (syncThread);
        stopThread (bootloaderThread);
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

    void settingRead (int command) override { markRead (keyOfSetting (command)); }
    void knobRead (int command, int bank, int knob) override { markRead (keyOfKnob (command, bank, knob)); }
    void channelPresetRead (int row, int channel) override { markRead (keyOfChannelPreset (row, channel)); }

    /** The marks follow the record from the first page made on. */
    void watchRecord()
    {
        if (marksWatch == nullptr && this->device != nullptr)
            marksWatch = std::make_unique<ValuesOrigin::Watch> (this->device->getValuesOrigin(), [this] { showSettingsMarks(); });
    }

    void markRead (const juce::String& key)
    {
        if (key.isNotEmpty() && this->device != nullptr)
            this->device->getValuesOrigin().markRead (key);
    }

    std::unique_ptr<SettingsPage> settingsPage;
    std::unique_ptr<SeqPage> sequencerPage;
    std::unique_ptr<CompactWorkerThread> syncThread;
    std::unique_ptr<CompactWorkerThread> bootloaderThread;

private:
    const juce::String implementationName;
    const juce::String modelWord;
    std::unique_ptr<SequencerReplyHandler> replies; // made with the first message: the model is known by then
    bool keysTracked = false;
    std::unique_ptr<ValuesOrigin::Watch> marksWatch; // the marks follow the record once a page is made
    std::optional<Held> heldByLoad; // what the last tree applied held, until its write is made
};
} // namespace Solvane
