#pragma once

#include "BelugaDataAdapter.h"
#include "common/WorkerJob.h"

#include <vector>

namespace Solvane
{
/**
    Stores a custom-mode layout in one of the Beluga's user modes: the whole list of messages
    is made from the layout first (clear, top-button functions, three messages per pad, then
    the commit), then each goes out once the controller has acknowledged the one before.

    Each message gets its own wait of ackLimitTicks. Any acknowledgement moves the run on,
    whatever it holds. A controller that stays silent that long or a Cancel ends the run, and the
    person is told what the slot now holds ("Not Saved"), or, once the commit itself went out
    unanswered, that it was sent and not confirmed ("Save Not Confirmed").

    While it lives it is the Beluga device's custom upload: the device hands it every
    acknowledgement (10..20) that arrives while it waits.
*/
class BelugaDevice;

class BelugaCustomJob : public WorkerJob
{
public:
    BelugaCustomJob (AppEnvironment* environment, Device* device, BelugaDataAdapter* dataAdapter);
    ~BelugaCustomJob() override;

    bool tick() override;
    void cancelled() override;
    bool writesToController() const override { return true; }
    int getTickIntervalMs() const override { return tickIntervalMs; }

    /** 0 "User 1", 1 "User 2". */
    void setUserMode (std::uint8_t slot) noexcept { userMode = slot; }
    /** The page's "Channel" item: 0 "ALL", 1..16 channel 1..16. */
    void setGlobalChannel (std::uint8_t item) noexcept { globalChannel = item; }

    /** An acknowledgement of the message sent last (message thread); its contents do not matter. */
    void acknowledge (const std::uint8_t* body, int size);

    bool isWaiting() const noexcept { return waiting; }
    int getMessagesSent() const noexcept { return next; }
    bool isSaved() const noexcept { return saved; }
    const juce::String& getFailure() const noexcept { return failure; }

    /** The messages that store layout in slot; globalChannel as setGlobalChannel takes it. */
    static std::vector<juce::MidiMessage> buildMessages (const BelugaDataAdapter& layout, std::uint8_t slot,
                                                         std::uint8_t globalChannel);

    /** The channel byte of a pad whose record says "the page's channel" (16). "ALL" has no
        channel of its own and sends 0, channel 1. */
    static std::uint8_t globalChannelByte (std::uint8_t item) noexcept;

    /** What the person is told a slot holds after a run stopped with `sent` of `total` messages sent
        (all of them: the store command went out and was not acknowledged), of which the Beluga
        acknowledged the first `acknowledged`: only those count as held. */
    static juce::String describeSlotAfterStop (std::uint8_t slot, int sent, int acknowledged, int total);

    static constexpr int tickIntervalMs = 10;
    static constexpr int ackLimitTicks = 300; // 3 s for each acknowledgement

private:
    bool fail (const juce::String& reason);

    BelugaDataAdapter* dataAdapter; // the page's, not owned
    BelugaDevice* registeredWith = nullptr; // outlives the job: its pages own the job's thread
    std::uint8_t userMode = 0;
    std::uint8_t globalChannel = 0;
    std::vector<juce::MidiMessage> messages;
    bool built = false;
    bool waiting = false;
    bool saved = false;
    bool over = false;
    int next = 0;
    int waitTicks = 0;
    juce::String failure;
};
} // namespace Solvane
