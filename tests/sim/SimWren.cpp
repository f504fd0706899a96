/*
 * Simulates a controller driven by SysEx commands: the constructor ties command bytes to handlers,
 * and a handler checks the payload, reads or changes state, and replies where the command has an
 * answer. Plain settings are kept through the base class and described by one table, which also
 * supplies the header and the id list. Knob slots, sequences, the channel preset and the logs of
 * writes live here behind wrenLock, shared by the handlers and the functions tests call. Several
 * commands serve as both read and write, told apart only by payload length.
 */
#include "SimWren.h"

namespace
{
constexpr uint8_t productInformation = 0x00;
constexpr uint8_t firstKnobCommand = 0x59;
constexpr uint8_t channelPresetCommand = 0x5E;
constexpr uint8_t sequenceInformation = 0x6F;
constexpr uint8_t step = 0x71;
constexpr uint8_t restoreSettings = 0x76;
constexpr uint8_t restoreFactory = 0x7D;
constexpr size_t firmwareChunk = 224;

// In the order of Slot: CC 0, channel 65, range 0 to 127. A reset restores these same values.
constexpr SimWren::Slot slotDefaults { 0, 65, 0, 127 };
} // namespace

const SimCompactController::Model& SimWren::model()
{
    // Static, because the constructor hands the table to the base class before any member of
    // SimWren exists.
    static const Model table = []
    {
        // A default may lie outside its own minimum and maximum: 0x0A starts at 65 with a range of
        // 0 to 15. Clamping defaults to the range would change what a reset restores.
        Model m { { 0x00, 0x6a, 0x3c, 0x7f, 0x40 }, {}, firmwareChunk, 0 };

        // id, default, minimum, maximum, stride: each within what the Wren's page can show.
        m.parameters = {
            { 0x16, 0, 0, 15, 1 },   { 0x07, 0, 0, 15, 1 },   { 0x08, 0, 0, 1, 1 },    { 0x10, 3, 1, 3, 1 },
            { 0x09, 0, 0, 1, 1 },    { 0x0A, 65, 0, 15, 1 },  { 0x0F, 3, 1, 3, 1 },    { 0x0E, 0, 0, 1, 1 },
            { 0x1A, 0, 0, 3, 1 },    { 0x13, 65, 0, 15, 1 },  { 0x14, 0, 0, 127, 7 },  { 0x15, 65, 0, 15, 1 },
            { 0x19, 0, 0, 2, 1 },    { 0x29, 0, 0, 1, 1 },    { 0x2A, 78, 0, 127, 7 }, { 0x78, 0, 0, 3, 1 },
            { 0x25, 0, 0, 1, 1 },    { 0x20, 0, 0, 4, 1 },    { 0x23, 0, 0, 1, 1 },    { 0x22, 1, 0, 2, 1 },
            { 0x24, 0, 0, 2, 1 },    { 0x2B, 60, 0, 127, 5 }, { 0x27, 1, 0, 2, 1 },    { 0x21, 3, 0, 15, 1 },
            { 0x26, 0, 0, 1, 1 },    { 0x2C, 1, 0, 1, 1 },    { 0x47, 1, 0, 2, 1 },    { 0x46, 0, 0, 1, 1 },
            { 0x4A, 0, 0, 127, 3 },  { 0x4C, 29, 0, 127, 5 }, { 0x4D, 1, 0, 2, 1 },    { 0x50, 2, 1, 24, 1 },
            { 0x4F, 5, 5, 12, 1 },   { 0x4E, 0, 0, 2, 1 },    { 0x60, 0, 0, 3, 1 },    { 0x67, 0, 0, 1, 1 },
            { 0x63, 65, 0, 15, 1 },  { 0x66, 0, 0, 127, 7 },  { 0x62, 65, 0, 15, 1 },  { 0x65, 0, 0, 127, 7 },
            { 0x61, 65, 0, 15, 1 },  { 0x64, 0, 0, 127, 7 },  { 0x57, 100, 20, 127, 3 }, { 0x32, 0, 0, 127, 7 },
            { 0x5D, 0, 0, 1, 1 },    { 0x7B, 0, 0, 1, 1 },    { 0x5F, 0, 0, 127, 7 },  { 0x2E, 0, 0, 127, 7 },
            { 0x2F, 0, 0, 127, 7 },  { 0x30, 0, 0, 127, 7 },  { 0x31, 0, 0, 127, 7 },  { 0x33, 0, 0, 127, 7 },
            { 0x34, 0, 0, 127, 7 },  { 0x35, 0, 0, 127, 7 },
            // Not read by a sync, written by the page.
            { 0x7A, 0, 0, 1, 1 },    { 0x7C, 0, 0, 1, 1 },    { 0x7E, 0, 0, 1, 1 },
        };
        return m;
    }();

    return table;
}

const std::vector<uint8_t>& SimWren::header()
{
    return model().header;
}

const std::vector<uint8_t>& SimWren::parameterIds()
{
    // Derived from the table, so a setting added there appears here in the same position without a
    // second list to maintain.
    static const std::vector<uint8_t> ids = []
    {
        std::vector<uint8_t> result;
        for (auto& p : model().parameters)
            result.push_back (p.id);
        return result;
    }();
    return ids;
}

SimWren::SimWren (const juce::File& portFolder, const juce::String& portName)
    : SimCompactController (portFolder, portName, model(), usbProductId)
{
    slots.fill (slotDefaults);

    for (const auto& p : model().parameters)
        setCommandHandler (p.id, [this] (const Request& r) { handleSetting (r); });

    // Covers 0x59 to 0x5C, one command for each of a slot's four values. These ids must stay out
    // of the settings table, whose handlers are registered just above.
    for (uint8_t command = firstKnobCommand; command < firstKnobCommand + 4; ++command)
        setCommandHandler (command, [this] (const Request& r) { handleKnob (r); });

    setCommandHandler (productInformation, [this] (const Request& r)
    {
        if (! r.payload.empty())
            return;

        const auto app = getFirmwareVersion(), boot = getBootloaderVersion();
        // SysEx data bytes must stay below 0x80, so version parts are cut to seven bits: 130 would
        // be sent as 2.
        const auto byte = [] (int v) { return (uint8_t) (v & 0x7f); };
        reply (r.message, makeModelMessage (productInformation, { byte (app.major), byte (app.minor), byte (app.patch),
                                                                  byte (boot.major), byte (boot.minor), byte (boot.patch) }));
    });

    setCommandHandler (channelPresetCommand, [this] (const Request& r)
    {
        if (r.payload.size() != 4)
            return;

        const std::lock_guard<std::mutex> guard (wrenLock);
        channelPreset = r.payload;
    });

    setCommandHandler (sequenceInformation, [this] (const Request& r)
    {
        // Four bytes (sequence, length, gate, swing) are a write and get no answer; other lengths
        // go to the reader, which accepts just the sequence number.
        if (r.payload.size() == 4)
            handleSequenceWrite (r);
        else
            handleSequenceInformation (r);
    });
    setCommandHandler (step, [this] (const Request& r)
    {
        // A write carries sequence, step and ratchet, then eight notes, eight velocities and eight
        // attributes, 27 bytes in all. A read has only the first two.
        if (r.payload.size() == 3 + 24)
            handleSequenceWrite (r);
        else
            handleStep (r);
    });

    for (uint8_t command : { 0x58, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x73 })
        setCommandHandler (command, [this] (const Request& r) { handleSequenceWrite (r); });
    setCommandHandler (restoreSettings, [this] (const Request& r) { handleReset (r); });
    setCommandHandler (restoreFactory, [this] (const Request& r) { handleReset (r); });

    // The bootloader has a product id of its own: set before the controller leaves, so it comes back under it.
    setCommandHandler (0x77, [this] (const Request& r)
    {
        // Checked before the product id changes, so an ignored request leaves the controller
        // entirely as it was.
        if (ignoresTheBootloaderRequest())
            return;

        setUsbProductId (bootloaderProductId);
        enterBootloader (r);
    });

    // Done last, with the slots filled and all handlers registered, so a request arriving after
    // the replug finds the controller complete.
    setUsbRoot (portFolder.getChildFile ("usb"));
    replug();
}

SimWren::~SimWren()
{
    // Must happen here and not be left to the base destructor: the handlers capture this and use
    // wrenLock and the members below it, which are destroyed before the base destructor runs.
    shutDown();
}

juce::MidiMessage SimWren::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (header(), command, payload);
}

//==============================================================================
SimWren::Slot SimWren::getSlot (int slot) const
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    // Returns a copy made under the lock. An index out of range throws std::out_of_range, a
    // negative one too, as the cast turns it into a huge value.
    return slots.at ((size_t) slot);
}

void SimWren::setSlot (int slot, const Slot& values)
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    slots.at ((size_t) slot) = values;
}

SimWren::Sequence SimWren::getSequence (int index) const
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    // Callers get their own copy, so changing it has no effect until it is given back through
    // setSequence.
    return sequences.at ((size_t) index);
}

void SimWren::setSequence (int index, const Sequence& sequence)
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    sequences.at ((size_t) index) = sequence;
}

void SimWren::setAllSequenceLengths (uint8_t length)
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    for (auto& s : sequences)
        s.length = length;
}

std::vector<uint8_t> SimWren::getChannelPreset() const
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    return channelPreset;
}

std::vector<int> SimWren::getWrittenEntries() const
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    return written;
}

void SimWren::clearWrittenEntries()
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    written.clear();
}

int SimWren::getNumResets() const
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    return resets;
}

//==============================================================================
void SimWren::handleSetting (const Request& r)
{
    // An empty payload reads the setting and one byte writes it; anything longer gets no answer.
    if (getMode() != Mode::application || r.payload.size() > 1)
        return;

    if (r.payload.size() == 1) // the write form: applied and echoed
    {
        setParameter (r.command, r.payload[0]);
        {
            const std::lock_guard<std::mutex> guard (wrenLock);
            written.push_back (r.command);
        }
    }

    // Both forms answer with the value read back from the store, not with the byte received. The
    // lock is already released here.
    reply (r.message, makeModelMessage (r.command, { (uint8_t) getParameter (r.command) }));
}

void SimWren::handleKnob (const Request& r)
{
    // The empty check must precede payload[0]. One byte (slot) reads and two (slot, value) write.
    if (getMode() != Mode::application || r.payload.empty() || r.payload.size() > 2 || r.payload[0] >= numSlots)
        return;

    const auto slot = r.payload[0];
    // The command selects the place in the slot: 0x5B - 0x59 = 2, the range's low end.
    const auto field = (size_t) (r.command - firstKnobCommand);
    uint8_t value = 0;

    {
        const std::lock_guard<std::mutex> guard (wrenLock);

        if (r.payload.size() == 2)
        {
            slots[slot][field] = r.payload[1];
            // Knob entries cannot be mistaken for settings in the log: 0x5A for slot 3 is stored
            // as 0x5A03, while a setting is its bare command, below 0x100.
            written.push_back (r.command << 8 | slot);
        }

        value = slots[slot][field];
    }

    reply (r.message, makeModelMessage (r.command, { slot, value }));
}

void SimWren::handleSequenceInformation (const Request& r)
{
    if (r.payload.size() != 1 || r.payload[0] >= numSequences)
        return;

    // getSequence takes wrenLock itself, so it must not be called with the lock held: a std::mutex
    // cannot be locked twice by one thread.
    const auto s = getSequence (r.payload[0]);
    reply (r.message, makeModelMessage (sequenceInformation, { r.payload[0], s.length, s.gate, s.swing }));
}

void SimWren::handleStep (const Request& r)
{
    if (r.payload.size() != 2 || r.payload[0] >= numSequences || r.payload[1] >= maxSteps)
        return;

    // Copied by value on purpose: getSequence returns a temporary, and a reference into it would
    // dangle after this statement.
    const auto st = getSequence (r.payload[0]).steps[r.payload[1]];
    // Same layout as the 27-byte step write, so a reply's payload can be sent back unchanged as a
    // write.
    std::vector<uint8_t> payload { r.payload[0], r.payload[1], st.ratchet };
    payload.insert (payload.end(), st.notes.begin(), st.notes.end());
    payload.insert (payload.end(), st.velocities.begin(), st.velocities.end());
    payload.insert (payload.end(), st.attributes.begin(), st.attributes.end());
    reply (r.message, makeModelMessage (step, payload));
}

void SimWren::resetSettings()
{
    for (const auto& p : model().parameters)
        setParameter (p.id, p.defaultValue);

    const std::lock_guard<std::mutex> guard (wrenLock);
    slots.fill (slotDefaults);
}

void SimWren::handleReset (const Request& r)
{
    if (r.payload.size() != 1 || r.payload[0] != 1)
        return;

    // Takes the lock itself, hence the call before the block below. Both resets restore settings
    // and slots; only the factory one also refills the sequences, to length 16, gate 90, swing 50
    // and empty steps.
    resetSettings();

    {
        const std::lock_guard<std::mutex> guard (wrenLock);
        ++resets;

        if (r.command == restoreFactory)
            sequences.fill (Sequence {});
    }

    reply (r.message, makeModelMessage (r.command, { 1 }));
}

//==============================================================================
std::vector<std::vector<uint8_t>> SimWren::getSequenceWrites() const
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    return sequenceWrites;
}

void SimWren::clearSequenceWrites()
{
    const std::lock_guard<std::mutex> guard (wrenLock);
    sequenceWrites.clear();
}

bool SimWren::reportNoteAdded (int sequence, int stepIndex, int note)
{
    // Only sends the message; the simulator's own sequence is not changed, so a later read of the
    // step will not show the note unless setSequence put it there.
    return send (makeModelMessage (0x68, { (uint8_t) sequence, (uint8_t) stepIndex, (uint8_t) note }));
}

bool SimWren::reportNoteDeleted (int sequence, int stepIndex, int note)
{
    return send (makeModelMessage (0x6A, { (uint8_t) sequence, (uint8_t) stepIndex, (uint8_t) note }));
}

bool SimWren::reportSetting (uint8_t command, int sequence, int value)
{
    return send (makeModelMessage (command, { (uint8_t) sequence, (uint8_t) value }));
}

void SimWren::handleSequenceWrite (const Request& r)
{
    if (getMode() != Mode::application || r.payload.empty() || r.payload[0] >= numSequences)
        return;

    const std::lock_guard<std::mutex> guard (wrenLock);
    // Logged before the checks of each command's own length and step, so a message that ends up
    // changing nothing, such as a 68 without its note, still appears in getSequenceWrites.
    std::vector<uint8_t> entry { r.command };
    entry.insert (entry.end(), r.payload.begin(), r.payload.end());
    sequenceWrites.push_back (entry);

    auto& s = sequences[r.payload[0]];
    const auto& p = r.payload;

    // A note of a step is its place among the step's eight; a place with attribute 0 is empty.
    const auto placeOf = [&] (Step& st, uint8_t note) -> int
    {
        // The attribute has to be tested as well: an empty place holds note 0 and would otherwise
        // match a search for note 0.
        for (size_t i = 0; i < st.notes.size(); ++i)
            if (st.attributes[i] != 0 && st.notes[i] == note)
                return (int) i;
        return -1;
    };

    if (r.command == 0x68 || r.command == 0x69 || r.command == 0x6A || r.command == 0x6E)
    {
        // Adding and deleting carry sequence, step and note; 69 and 6E add a fourth byte, the new
        // velocity or attribute.
        const size_t wanted = (r.command == 0x68 || r.command == 0x6A) ? 3 : 4;
        if (p.size() != wanted || p[1] >= maxSteps)
            return;

        auto& st = s.steps[p[1]];
        int place = placeOf (st, p[2]);

        if (r.command == 0x68)
        {
            // A new note plays at full velocity as a standard note until told otherwise; a ninth is dropped.
            if (place >= 0)
                return;
            // Stops at the first free place: attributes 3, 0, 3, 0 give place 1. A note already in
            // the step returned above, keeping its velocity and attribute.
            for (size_t i = 0; i < st.attributes.size() && place < 0; ++i)
                if (st.attributes[i] == 0)
                    place = (int) i;
            if (place < 0)
                return;
            st.notes[(size_t) place] = p[2];
            st.velocities[(size_t) place] = 127;
            st.attributes[(size_t) place] = 3;
            return;
        }

        // Deleting or changing a note the step does not hold does nothing.
        if (place < 0)
            return;

        const auto i = (size_t) place;
        // Deleting leaves a gap that the next added note can fill; the other notes keep their
        // places. For 6E an attribute of 0 is ignored, since storing it would mark the place empty
        // and so remove the note.
        if (r.command == 0x6A)
            st.notes[i] = st.velocities[i] = st.attributes[i] = 0;
        else if (r.command == 0x69)
            st.velocities[i] = p[3];
        else if (p[3] != 0)
            st.attributes[i] = p[3];
        return;
    }

    // The rest: settings, erase, information and whole steps.
    switch (r.command)
    {
        case 0x6B: if (p.size() == 2) s.length = p[1]; break;
        case 0x6C: if (p.size() == 2) s.swing = p[1]; break;
        case 0x6D: if (p.size() == 2) s.gate = p[1]; break;
        // An erased sequence gets the default gate, swing and steps but length 0, where a factory
        // reset gives 16.
        case 0x73: s = Sequence {}; s.length = 0; break;
        // No length check is needed: the constructor's handler passes this command on only with
        // exactly four bytes, and a step write only with 27.
        case sequenceInformation: s.length = p[1]; s.gate = p[2]; s.swing = p[3]; break;
        case step:
            if (p[1] < maxSteps)
            {
                auto& st = s.steps[p[1]];
                st.ratchet = p[2];
                // Offsets 3, 11 and 19 each start a run of eight bytes, the last ending at 27, the
                // payload's full length.
                std::copy (p.begin() + 3, p.begin() + 11, st.notes.begin());
                std::copy (p.begin() + 11, p.begin() + 19, st.velocities.begin());
                std::copy (p.begin() + 19, p.begin() + 27, st.attributes.begin());
            }
            break;
        case 0x58: if (p.size() == 3 && p[1] < maxSteps) s.steps[p[1]].ratchet = p[2]; break;
        default: break;
    }
}
