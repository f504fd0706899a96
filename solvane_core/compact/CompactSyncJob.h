#pragma once

#include "CompactWorkerJob.h"

#include <optional>
#include <set>
#include <vector>

namespace Solvane
{
/**
    Reads every setting from a compact controller (read mode, a sync) or writes the
    page's values to it (write mode, an update). Acts while the device is
    DEVICE_SYNCING: first asks whether the controller runs its application, then
    transfers one identifier per pass in the model's sync order, then those of the
    model's second page where it has one. Read mode waits for each answer (or the
    hub's answer timeout); write mode sends one identifier every pass, leaving out
    the display-only ones and those the page holds no value of their list for. A read the time-out moved past any request ends not
    synced, and the person is told once how many values went unread.
*/
class CompactSyncJob : public CompactWorkerJob
{
public:
    CompactSyncJob (AppEnvironment* environment, Device* device, const CompactModel& model, bool readMode);

    bool tick() override;
    void cancelled() override;
    bool writesToController() const override { return ! readMode; }
    bool readsFromController() const override { return readMode; }
    juce::String describeCancel() const override;

    bool isReadMode() const noexcept { return readMode; }
    int getStep() const noexcept { return step; }

    /** The identifiers this job transfers, in order. */
    const std::vector<int>& getIdentifiers() const noexcept { return identifiers; }

    /** The second page's identifiers, transferred after the others; empty for a model of one page. */
    const std::vector<int>& getSecondPageIdentifiers() const noexcept { return secondIdentifiers; }

    /** The reply handling saw an answer with this command while the device waits: true when it
        answers the request out. An answer to any other request, such as a late one to a request
        the hub already gave up, must not move the job on. */
    bool answers (int command) const noexcept { return command == awaitedCommand; }

    /** Requests the hub's time-out moved past: the settings, and those of the second page. */
    int getUnanswered() const noexcept { return unansweredSettings + unansweredSecondPage; }

    static constexpr int statusTries = 3;

    /** The settings the load that started this write left out ("name: why"): a write that ends names
        them in one message. */
    void setLeftOut (const juce::StringArray& names) { leftOut = names; }

    /** A load's write: only these settings, the values the file held, and nothing of the second page, which no
        file holds. Without it (no load), every setting the page holds a writable value for. */
    void setWrittenOnly (std::optional<std::set<int>> commands) { writtenOnly = std::move (commands); }

private:
    void transfer (int identifier);
    void transferSecondPage (int identifier);
    void ask (const juce::MidiMessage& request, const juce::String& description, int command);

    int step = 0; // 0 status check, 1 transfer, 2 second page, 4 and 5 closing
    const bool readMode;
    std::vector<int> identifiers, secondIdentifiers;
    size_t next = 0;
    int tries = statusTries;
    bool requestSent = false;
    int count = 0;
    int total = 0;
    int awaitedCommand = -1; // the command byte the answer to the request out carries
    bool awaitingAnswer = false; // a settings or second-page request is out
    int askedStep = 0;
    int timeoutsAtAsk = 0;       // the device's answer time-outs when it went out
    int unansweredSettings = 0, unansweredSecondPage = 0;

    juce::StringArray leftOut;
    std::optional<std::set<int>> writtenOnly;

    void countLostAnswer();
    void finishRead();
    void tellLeftOut();
};
} // namespace Solvane
