/*
 * Saves a pad layout into one of the controller's two user slots, one message at a time. The first
 * tick turns the layout into the full message list; after that a tick sends one message, waits for
 * its answer or reports the end. acknowledge() clears the wait, so that a later tick can send the
 * next message. The job registers itself with the device while it lives, and a timeout or a
 * cancellation ends in fail(), which tells the person what the slot may now hold.
 */
#include "BelugaCustomJob.h"
#include "BelugaDevice.h"
#include "BelugaMessages.h"
#include "BelugaPadColors.h"
#include "common/UserPrompts.h"

namespace Solvane
{
using namespace Beluga;

BelugaCustomJob::BelugaCustomJob (AppEnvironment* environmentToUse, Device* deviceToUse, BelugaDataAdapter* adapter)
    : WorkerJob (environmentToUse, deviceToUse), dataAdapter (adapter)
{
    statusText = "Saving...";

    // Null when the device is null or of another class; the job then runs without being
    // registered.
    registeredWith = dynamic_cast<BelugaDevice*> (device);

    if (registeredWith != nullptr)
        registeredWith->setCustomUpload (this);
}

BelugaCustomJob::~BelugaCustomJob()
{
    // A later job may have registered in the meantime, and its registration must stay.
    if (registeredWith != nullptr && registeredWith->getCustomUpload() == this)
        registeredWith->setCustomUpload (nullptr);
}

// Maps channels 1 to 16 to the bytes 0 to 15; 0, or 17 and above, gives 0.
std::uint8_t BelugaCustomJob::globalChannelByte (std::uint8_t item) noexcept
{
    return item >= 1 && item <= 16 ? (std::uint8_t) (item - 1) : 0;
}

// describeSlotAfterStop() relies on this order: two messages for the slot, three for each pad of a
// type handled here, then the store command, 2 + 64 * 3 + 1 = 195 in all. A new pad type must also
// add exactly two messages after its on colour, or the pad count told after a stop is wrong.
std::vector<juce::MidiMessage> BelugaCustomJob::buildMessages (const BelugaDataAdapter& layout, std::uint8_t s,
                                                               std::uint8_t globalChannel)
{
    std::vector<juce::MidiMessage> list;
    list.push_back (resetPadData (s));
    list.push_back (setModeFunction (s, layout.modes[0].function > 0, layout.modes[2].function > 0));

    for (std::uint8_t p = 0; p < 64; ++p)
    {
        const auto& d = layout.pads[p];
        // A channel of 16 or more makes the pad follow the global channel: with 10 there, the byte
        // is 9.
        const std::uint8_t ch = d.channel < 16 ? d.channel : globalChannelByte (globalChannel);
        // A keyboard pad with a non-zero param2 is switched off like an empty one.
        const bool gap = (d.type == ChromaticKeyboard || d.type == ScaleKeyboard) && d.param2 != 0;

        list.push_back (setKeyOnColor (s, p, d.onColour));

        if (d.type == Empty || gap)
        {
            list.push_back (setKeyColor (s, p, 0));
            list.push_back (setKeyOff (s, p));
            continue;
        }

        switch (d.type)
        {
            case VerticalFader:
            case VerticalBipolarFader:
            case HorizontalFader:
            case HorizontalBipolarFader:
            {
                using Builder = juce::MidiMessage (*) (std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t);
                const Builder faders[] { setVerticalFaderData, setVerticalBipolarFaderData, setHorizontalFaderData,
                                         setHorizontalBipolarFaderData };
                list.push_back (setKeyColor (s, p, d.colour));
                // The index relies on the four fader types being consecutive and in the order of
                // this array.
                list.push_back (faders[d.type - VerticalFader] (s, p, ch, d.param1));
                break;
            }

            case ChromaticKeyboard:
            case ScaleKeyboard:
            case DrumGrid:
            case MidiNote:
                list.push_back (setMidiNote (s, p, d.note, d.octaves, noteColourIndex (d.colour)));
                list.push_back (setKeyColor (s, p, d.colour));
                break;

            case ControlChangeButton:
                list.push_back (setKeyColor (s, p, d.colour));
                list.push_back (setControlChange (s, p, d.mode, ch, d.param1, d.param2));
                break;

            case ProgramChangeButton:
                list.push_back (setKeyColor (s, p, d.colour));
                list.push_back (setProgramChange (s, p, ch, d.param1));
                break;

            case KeyStroke:
                list.push_back (setKeyColor (s, p, d.colour));
                list.push_back (setKeyStroke (s, p, d.param1, d.param2));
                break;

            default:
                break;
        }
    }

    list.push_back (savePadData (s));
    return list;
}

juce::String BelugaCustomJob::describeSlotAfterStop (std::uint8_t slot, int sent, int acknowledged, int total)
{
    acknowledged = juce::jlimit (0, juce::jmax (0, sent), acknowledged);
    const juce::String name = slot == 0 ? "User 1" : "User 2";

    if (sent <= 0)
        return name + " was not saved: nothing was sent, so it keeps what it held before.";

    // The store command went out but its answer did not come: the Beluga may have stored the layout.
    if (sent >= total)
        return "The Beluga was sent all " + juce::String (total) + " messages, the command that stores " + name
               + " included, but did not acknowledge that command, so whether " + name
               + " now holds this layout is not known. Save again to be sure.";

    // Each message is acknowledged before the next goes: one sent and not acknowledged may or may not have been taken.
    const auto messagesSent = sent == acknowledged
                                  ? "The Beluga was sent and acknowledged " + juce::String (sent) + " of the " + juce::String (total) + " messages"
                                  : "The Beluga was sent " + juce::String (sent) + " of the " + juce::String (total)
                                        + " messages and acknowledged " + (acknowledged == 0 ? juce::String ("none of them") : juce::String (acknowledged));

    if (acknowledged == 0)
        return name + " was not saved. " + messagesSent + ": the slot may have been cleared. Save again to store the whole layout.";

    // The first message clears the slot, the second sets the top buttons, then three go to each pad.
    const int padsWritten = juce::jlimit (0, 64, (acknowledged - 2) / 3);
    // With 8 messages acknowledged, (8 - 2) / 3 gives pads 1 to 2; a pad with only some of its
    // three acknowledged is not counted.
    const juce::String pads = padsWritten == 0 ? juce::String ("none of this layout's pads")
                                               : padsWritten == 1 ? juce::String ("pad 1 of this layout")
                                                                  : "pads 1 to " + juce::String (padsWritten) + " of this layout";

    return name + " was not saved. " + messagesSent + ": the slot was cleared and holds " + pads
           + ", and the command that stores it was not sent. Save again to store the whole layout.";
}

bool BelugaCustomJob::fail (const juce::String& reason)
{
    failure = reason;
    over = true;
    // next moves on when a message is sent: stopped while waiting with next at 5, four are
    // acknowledged.
    const int acknowledged = waiting ? next - 1 : next; // the one awaited is not acknowledged
    waiting = false;
    juce::Logger::writeToLog ("BelugaCustomThreadV010000 " + reason);
    // Once the store command is out the slot may hold the layout, so the title must not claim that
    // it was not saved.
    const bool storeSent = ! messages.empty() && next >= (int) messages.size();
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, storeSent ? "Save Not Confirmed" : "Not Saved",
                                            reason + "\n" + describeSlotAfterStop (userMode, next, acknowledged, (int) messages.size()), "OK");
    return false;
}

bool BelugaCustomJob::tick()
{
    if (over)
        return false;

    if (! built)
    {
        built = true;

        if (dataAdapter == nullptr)
            return fail ("There is no layout to save.");

        // userMode and globalChannel are read here, so they must be set before the first tick.
        messages = buildMessages (*dataAdapter, userMode, globalChannel);

        // A layout that made a message past the controller's limits is not sent half.
        for (const auto& m : messages)
            if (! isBuilt (m))
                return fail ("The layout holds a value the controller cannot take.");
    }

    if (waiting)
    {
        // Counts the ticks since the last send; an unanswered message is not sent again.
        if (++waitTicks >= ackLimitTicks)
            return fail ("The Beluga did not answer.");

        return true;
    }

    // Reached only with no answer outstanding, so the store command has been acknowledged too.
    if (next == (int) messages.size())
    {
        saved = true;
        over = true;
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Save to Device",
                                                "The layout was saved to " + juce::String (userMode == 0 ? "User 1" : "User 2") + ".",
                                                "OK");
        return false;
    }

    send (messages[(size_t) next++], {});
    waiting = true;
    waitTicks = 0;
    setProgress (next, (int) messages.size());
    return true;
}

// An answer that comes when none is awaited, or after the job has ended, changes nothing.
void BelugaCustomJob::acknowledge (const std::uint8_t*, int)
{
    // What an acknowledgement holds differs between firmwares (1, the slot, 0): its arrival is the answer.
    if (waiting && ! over)
        waiting = false;
}

void BelugaCustomJob::cancelled()
{
    // Once the job has ended its result has been shown, so a cancellation after that adds no
    // second message.
    if (! over && ! saved)
        fail (getCutCause().isNotEmpty() ? getCutCause() : juce::String ("Saving was cancelled."));
}
} // namespace Solvane
