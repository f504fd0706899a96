/*
 * Plays the device end of a step sequencer's SysEx protocol for tests, with knob bytes and eight
 * sequences kept in memory. The constructor registers the command handlers with the base class;
 * they check mode and payload, work on the state under dataLock and answer requests, while sets
 * pass silently. Tests arrange and inspect the same state through the getters and setters, and the
 * send methods imitate edits made on the device. A restart request unplugs the port, changes the
 * product id and replugs in bootloader mode, where the firmware handler collects an upload whose
 * last message leads back to the application.
 */
#include "SimMarten.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint8_t seqStepRatchet = 0x58;
// Four consecutive commands, one for each byte of a knob slot, so the command minus knobFirst is
// the byte's offset within the slot. Renumbering them would break the index in handleKnob().
constexpr uint8_t knobFirst = 0x59, knobLast = 0x5C;
constexpr uint8_t seqAddNote = 0x68, seqAddVelocity = 0x69, seqDeleteNote = 0x6A, seqLength = 0x6B, seqSwing = 0x6C,
                  seqGate = 0x6D, seqNoteProp = 0x6E, seqInfo = 0x6F, statusReport = 0x70, seqGetSetById = 0x71,
                  eraseSequence = 0x73, restoreSettings = 0x76, restartRequest = 0x77, restoreFactory = 0x7D;
// Registered as a range, so 0x02 reaches handleFirmware() too. It needs no name: its data is
// appended like that of the other two, which in addition clear the old upload and end the new one.
constexpr uint8_t firmwareStart = 0x01, firmwareEnd = 0x03;
} // namespace

// Built on the first call and kept until the program ends, which the reference held in Variant
// relies on.
const SimCompactController::Model& SimMarten::model()
{
    // id, default, minimum, maximum, stride: the range is what the editor's lists can show.
    static const Model table { { 0x00, 0x6a, 0x3c, 0x00, 0x01, 0x40, 0x7f },
                               {
                                   { 0x16, 1, 1, 16, 5 },   { 0x07, 1, 1, 16, 3 },   { 0x08, 0, 0, 1, 1 },    { 0x10, 3, 1, 3, 1 },
                                   { 0x09, 0, 0, 1, 1 },    { 0x0A, 65, 1, 16, 7 },  { 0x0F, 3, 1, 3, 2 },    { 0x0E, 0, 0, 1, 1 },
                                   { 0x1A, 0, 0, 3, 1 },    { 0x13, 65, 1, 16, 5 },  { 0x14, 0, 0, 127, 9 },  { 0x15, 65, 1, 16, 11 },
                                   { 0x19, 0, 0, 2, 1 },    { 0x29, 0, 0, 1, 1 },    { 0x2A, 78, 0, 127, 13 }, { 0x78, 0, 0, 3, 1 },
                                   { 0x25, 0, 0, 1, 1 },    { 0x20, 0, 0, 4, 1 },    { 0x23, 0, 0, 1, 1 },    { 0x22, 1, 0, 2, 1 },
                                   { 0x24, 0, 0, 2, 1 },    { 0x2B, 60, 0, 127, 17 }, { 0x27, 1, 0, 2, 1 },   { 0x21, 4, 1, 16, 3 },
                                   { 0x26, 0, 0, 1, 1 },    { 0x47, 1, 0, 2, 1 },    { 0x46, 0, 0, 1, 1 },    { 0x4C, 29, 0, 127, 19 },
                                   { 0x4A, 29, 0, 127, 23 }, { 0x4D, 1, 0, 2, 1 },   { 0x50, 2, 1, 24, 5 },   { 0x4F, 5, 5, 12, 3 },
                                   { 0x4E, 0, 0, 2, 1 },    { 0x60, 0, 0, 3, 1 },    { 0x63, 65, 1, 16, 3 },  { 0x66, 0, 0, 127, 29 },
                                   { 0x62, 65, 1, 16, 5 },  { 0x65, 0, 0, 127, 31 }, { 0x61, 65, 1, 16, 7 },  { 0x64, 0, 0, 127, 37 },
                                   { 0x57, 100, 20, 127, 41 },
                                   { 0x2C, 1, 0, 1, 1 },    { 0x67, 0, 0, 1, 1 },
                               },
                               512,
                               0 };
    return table;
}

// Delegates with one knob bank and firmware 1.4.0. The Variant's last member is left out, so it
// takes its default and step records carry a ratchet.
SimMarten::SimMarten (const juce::File& portFolder, const juce::String& portName)
    : SimMarten (portFolder, portName, Variant { model(), applicationProductId, bootloaderProductId, 1, 1, 4, 0 })
{
}

// Defaults, handlers and the USB root are in place before replug() at the end makes the port
// appear. The knob store has 64 bytes, so a variant can have at most two banks of 32.
SimMarten::SimMarten (const juce::File& portFolder, const juce::String& portName, const Variant& variant)
    : SimCompactController (portFolder, portName, variant.model, variant.applicationProductId),
      knobBanks (variant.knobBanks),
      bootloaderPid (variant.bootloaderProductId),
      applicationPid (variant.applicationProductId),
      stepsHaveRatchet (variant.stepsHaveRatchet)
{
    setFirmwareVersion ({ variant.firmwareMajor, variant.firmwareMinor, variant.firmwarePatch });
    setBootloaderVersion ({ 1, 0, 0 });

    // Gives bytes 1 and 3 of each slot their defaults; bytes 0 and 2 stay zero from the array's
    // initialiser. Slot 2 of bank 1, for example, starts at 32 + 8 = 40, so bytes 41 and 43 are
    // written.
    for (int bank = 0; bank < knobBanks; ++bank)
        for (int slot = 0; slot < 8; ++slot)
        {
            knobs[(size_t) (32 * bank + 4 * slot + 1)] = 65;
            knobs[(size_t) (32 * bank + 4 * slot + 3)] = 127;
        }

    for (int c = knobFirst; c <= knobLast; ++c)
        setCommandHandler ((uint8_t) c, [this] (const Request& r) { handleKnob (r); });

    setCommandHandler (seqInfo, [this] (const Request& r) { handleSequenceInfo (r); });
    setCommandHandler (seqGetSetById, [this] (const Request& r) { handleStep (r); });

    // One handler serves all of these, as each payload starts with the sequence index and none of
    // them is answered.
    for (auto c : { seqStepRatchet, seqAddNote, seqAddVelocity, seqDeleteNote, seqLength, seqSwing, seqGate, seqNoteProp, eraseSequence })
        setCommandHandler (c, [this] (const Request& r) { handleSequenceEdit (r); });

    // Both are acknowledged with 0x01 here; this handler leaves knobs and sequences as they are.
    for (auto c : { restoreSettings, restoreFactory })
        setCommandHandler (c, [this] (const Request& r) { reply (r.message, makeModelMessage (r.command, { 0x01 })); });

    setCommandHandler (restartRequest, [this] (const Request& r) { restartIntoBootloader (r); });

    for (int c = firmwareStart; c <= firmwareEnd; ++c)
        setCommandHandler ((uint8_t) c, [this] (const Request& r) { handleFirmware (r); });

    setUsbRoot (portFolder.getChildFile ("usb"));
    replug();
}

SimMarten::~SimMarten()
{
    // A replug still pending is cancelled first, or it could bring the port back after unplug().
    // All three calls belong in this destructor, because the handlers capture this and use members
    // that are gone once its body has ended.
    stopReplugging();
    unplug();
    shutDown();
}

// Uses the Marten's own header whatever variant is running; the handlers build their messages with
// makeModelMessage() instead.
juce::MidiMessage SimMarten::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    return SimCompactController::makeMessage (model().header, command, payload);
}

//==============================================================================
std::array<uint8_t, 32> SimMarten::getKnobs() const
{
    // Copies the first 32 of the 64 bytes; a second bank is read through getBankKnob().
    const std::lock_guard<std::mutex> guard (dataLock);
    std::array<uint8_t, 32> first {};
    std::copy (knobs.begin(), knobs.begin() + 32, first.begin());
    return first;
}

// The indices are not checked: slot must be 0 to 7, parameter 0 to 3 and bank 0 or 1. The last
// byte, 63, is bank 1, slot 7, parameter 3: 32 + 28 + 3.
uint8_t SimMarten::getBankKnob (int bank, int slot, int parameter) const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return knobs[(size_t) (32 * bank + 4 * slot + parameter)];
}

void SimMarten::setBankKnob (int bank, int slot, int parameter, uint8_t value)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    knobs[(size_t) (32 * bank + 4 * slot + parameter)] = value;
}

void SimMarten::setKnob (int slot, int parameter, uint8_t value)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    knobs[(size_t) (4 * slot + parameter)] = value;
}

// Returns a copy made under the lock, so a test can compare it at leisure while the handlers go on
// changing the original. seq must be 0 to 7.
SimMarten::Sequence SimMarten::getSequence (int seq) const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return sequences[(size_t) seq];
}

void SimMarten::setSequence (int seq, const Sequence& s)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    sequences[(size_t) seq] = s;
}

std::array<SimMarten::Sequence, 8> SimMarten::getSequences() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return sequences;
}

// Derives everything arithmetically from the seed, so equal seeds give equal setups and a test can
// predict what the editor should read. maxLength is a divisor and must be at least 1.
void SimMarten::setDistinctSetup (int seed, int maxLength)
{
    setDistinctParameters (seed);

    const std::lock_guard<std::mutex> guard (dataLock);

    // Parameter 1 stays within 1 to 16, the others within 0 to 127. With seed 3, slot 2 of bank 0
    // gets 1 + 5 % 16 = 6 for parameter 1 and (26 + 14 + 3) % 128 = 43 for parameter 2.
    for (int bank = 0; bank < knobBanks; ++bank)
        for (int slot = 0; slot < 8; ++slot)
            for (int p = 0; p < 4; ++p)
                knobs[(size_t) (32 * bank + 4 * slot + p)] =
                    (uint8_t) (p == 1 ? 1 + (slot + seed + bank) % 16 : (slot * 13 + p * 7 + seed + bank * 5) % 128);

    for (int s = 0; s < 8; ++s)
    {
        Sequence sequence;
        // Sequence 5 gets length 0, so that every setup contains an empty one. With seed 3 and
        // maxLength 16, sequence 2 gets 1 + (10 + 3) % 16 = 14.
        sequence.length = (uint8_t) (s == 5 ? 0 : 1 + (s * 5 + seed) % maxLength);
        // The list sizes are divisors, so a derived class that replaces the gates or swings must
        // leave at least one entry in both.
        sequence.gate = distinctGates[(size_t) (s + seed) % distinctGates.size()];
        sequence.swing = distinctSwings[(size_t) (s * 3 + seed) % distinctSwings.size()];

        // Advances by 1 to 3 steps, leaving gaps without notes: sequence 0 fills steps 0, 1, 3, 4,
        // 6 and so on, sequence 2 every third step.
        for (int step = 0; step < sequence.length; step += 1 + (s + step) % 3)
        {
            Step st;
            st.ratchet = (uint8_t) (1 + (step + seed) % 4);
            const int count = 1 + (step * 7 + s + seed) % 3;
            // Pitches within a step lie 5 apart modulo 60, so no pitch occurs twice and an edit by
            // pitch finds a single note. The attribute is 2 or 3, not 0, which handleStep() takes
            // as an empty slot.
            for (int i = 0; i < count; ++i)
                st.notes.push_back ({ (uint8_t) (36 + (s * 11 + step * 3 + i * 5 + seed) % 60), (uint8_t) (20 + (step * 13 + i * 31) % 108),
                                      (uint8_t) (i == 0 && step % 4 == 1 ? 2 : 3) });
            sequence.steps[step] = st;
        }

        sequences[(size_t) s] = sequence;
    }
}

//==============================================================================
bool SimMarten::sendTempo (float bpm)
{
    // The float's bits are copied and sent lowest byte first: 120 bpm is 0x42F00000 and gives 00
    // 00 F0 42. The bytes must go through pack(), as MIDI data bytes cannot have the top bit set.
    uint32_t bits = 0;
    std::memcpy (&bits, &bpm, sizeof (bits));
    const std::vector<uint8_t> data { 4, (uint8_t) (bits & 0xff), (uint8_t) ((bits >> 8) & 0xff), (uint8_t) ((bits >> 16) & 0xff),
                                      (uint8_t) (bits >> 24) };
    return send (makeModelMessage (statusReport, pack (data)));
}

bool SimMarten::sendAddNote (int seq, int step, int note)
{
    {
        // The note is stored before the message goes out, so an editor that reads the step back at
        // once finds it there. The message carries just the pitch; velocity 127 and attribute 3
        // match what handleSequenceEdit() stores for an added note. The inner block releases the
        // lock before send().
        const std::lock_guard<std::mutex> guard (dataLock);
        sequences[(size_t) seq].steps[step].notes.push_back ({ (uint8_t) note, 127, 3 });
    }
    return send (makeModelMessage (seqAddNote, { (uint8_t) seq, (uint8_t) step, (uint8_t) note }));
}

bool SimMarten::sendDeleteNote (int seq, int step, int note)
{
    return send (makeModelMessage (seqDeleteNote, { (uint8_t) seq, (uint8_t) step, (uint8_t) note }));
}

bool SimMarten::sendLength (int seq, int length)
{
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        sequences[(size_t) seq].length = (uint8_t) length;
    }
    return send (makeModelMessage (seqLength, { (uint8_t) seq, (uint8_t) length }));
}

bool SimMarten::sendStepRecord (int seq, int step)
{
    // Sends unasked the same record handleStep() gives as its answer.
    return send (stepRecord (seq, step));
}

// Builds sequence, step, the ratchet if the variant has one, then all pitches, all velocities and
// all attributes. Notes 60 and 64 with velocities 100 and 90 in step 4 of sequence 0 give 0, 4, 1,
// 60, 64, 100, 90, 3, 3. It takes dataLock, which is not recursive, so callers must not hold it.
juce::MidiMessage SimMarten::stepRecord (int seq, int step) const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    const auto& s = sequences[(size_t) seq];
    const auto found = s.steps.find (step);

    std::vector<uint8_t> payload { (uint8_t) seq, (uint8_t) step };
    // A step that is not in the map is reported with ratchet 0 and no notes, though a new Step
    // starts at 1.
    if (stepsHaveRatchet)
        payload.push_back ((uint8_t) (found != s.steps.end() ? found->second.ratchet : 0));

    if (found != s.steps.end())
    {
        const auto& notes = found->second.notes;
        for (auto& n : notes) payload.push_back (n.note);
        for (auto& n : notes) payload.push_back (n.velocity);
        for (auto& n : notes) payload.push_back (n.attribute);
    }

    return makeModelMessage (seqGetSetById, payload);
}

//==============================================================================
void SimMarten::handleKnob (const Request& r)
{
    // One bank: [slot(, value)]; several banks: [bank, knob(, value)].
    const size_t address = knobBanks > 1 ? 2 : 1;
    // Requests that come in bootloader mode or are too short to hold the address are dropped
    // without an answer.
    if (getMode() != Mode::application || r.payload.size() < address)
        return;

    const int bank = knobBanks > 1 ? r.payload[0] : 0;
    const int slot = r.payload[address - 1];
    if (bank >= knobBanks || slot >= 8)
        return;

    // Command 0x5B for slot 3 of bank 0 gives 12 + 2 = 14. The checks above keep the index inside
    // the array.
    const auto index = (size_t) (32 * bank + 4 * slot + (r.command - knobFirst));
    uint8_t value = 0;

    {
        const std::lock_guard<std::mutex> guard (dataLock);

        if (r.payload.size() == address + 1) // a set: stored, not answered
        {
            knobs[index] = r.payload[address];
            return;
        }

        // Neither a request nor a set: ignored.
        if (r.payload.size() != address)
            return;

        value = knobs[index];
    }

    // The answer repeats the address before the value and so has the layout of a set: a 65 in slot
    // 3 of a single bank comes back as [3, 65].
    std::vector<uint8_t> answer (r.payload.begin(), r.payload.begin() + (long) address);
    answer.push_back (value);
    reply (r.message, makeModelMessage (r.command, answer));
}

void SimMarten::handleSequenceInfo (const Request& r)
{
    if (getMode() != Mode::application || r.payload.empty() || r.payload[0] >= 8)
        return;

    const auto seq = r.payload[0];
    Sequence s;

    {
        const std::lock_guard<std::mutex> guard (dataLock);

        // Four bytes are a set, stored without an answer and without touching the steps. Any other
        // length is taken as a request.
        if (r.payload.size() == 4)
        {
            auto& target = sequences[seq];
            target.length = r.payload[1];
            target.gate = r.payload[2];
            target.swing = r.payload[3];
            return;
        }

        s = sequences[seq];
    }

    reply (r.message, makeModelMessage (seqInfo, { seq, s.length, s.gate, s.swing }));
}

void SimMarten::handleStep (const Request& r)
{
    if (getMode() != Mode::application || r.payload.size() < 2 || r.payload[0] >= 8 || r.payload[1] >= 64)
        return;

    const int seq = r.payload[0], step = r.payload[1];

    // Two bytes are a request. stepRecord() locks for itself, so this branch must come before the
    // lock taken further down.
    if (r.payload.size() == 2)
    {
        reply (r.message, stepRecord (seq, step));
        return;
    }

    // A written record: ratchet (where steps have one), then N notes, N velocities, N attributes; attribute 0 is an empty slot.
    const int from = stepsHaveRatchet ? 3 : 2;
    // Nine bytes with a ratchet hold (9 - 3) / 3 = 2 notes. The division drops bytes that make no
    // full group of three, and a record without notes gives 0, which clears the step below.
    const int n = ((int) r.payload.size() - from) / 3;
    Step st;
    st.ratchet = stepsHaveRatchet ? r.payload[2] : 1;

    for (int i = 0; i < n; ++i)
        if (r.payload[(size_t) (from + 2 * n + i)] != 0)
            st.notes.push_back ({ r.payload[(size_t) (from + i)], r.payload[(size_t) (from + n + i)], r.payload[(size_t) (from + 2 * n + i)] });

    const std::lock_guard<std::mutex> guard (dataLock);
    // A step left without notes is removed, not stored empty. The map holds just steps with notes,
    // and comparing two sequences relies on that.
    if (st.notes.empty())
        sequences[(size_t) seq].steps.erase (step);
    else
        sequences[(size_t) seq].steps[step] = st;
}

// Applies one edit with the lock held throughout and sends no answer. Apart from the erase, the
// cases check their own payload length and ignore other sizes.
void SimMarten::handleSequenceEdit (const Request& r)
{
    if (getMode() != Mode::application || r.payload.empty() || r.payload[0] >= 8)
        return;

    const std::lock_guard<std::mutex> guard (dataLock);
    auto& s = sequences[r.payload[0]];
    const auto& p = r.payload;

    // Uses find() because operator[] would create an empty step. The pointer leads into the step's
    // vector and is valid until notes are added or removed there, so it must be used at once.
    const auto findNote = [&s] (int step, int note) -> Note*
    {
        auto found = s.steps.find (step);
        if (found == s.steps.end())
            return nullptr;
        for (auto& n : found->second.notes)
            if (n.note == note)
                return &n;
        return nullptr;
    };

    switch (r.command)
    {
        // Clears the notes and their ratchets; length, gate and swing stay.
        case eraseSequence: s.steps.clear(); break;
        case seqLength: if (p.size() == 2) s.length = p[1]; break;
        case seqSwing: if (p.size() == 2) s.swing = p[1]; break;
        case seqGate: if (p.size() == 2) s.gate = p[1]; break;
        // A pitch the step already has is left alone, with its velocity and attribute. For a
        // step's first note, operator[] creates the step with ratchet 1.
        case seqAddNote: if (p.size() == 3 && findNote (p[1], p[2]) == nullptr) s.steps[p[1]].notes.push_back ({ p[2], 127, 3 }); break;
        case seqAddVelocity: if (p.size() == 4) if (auto* n = findNote (p[1], p[2])) n->velocity = p[3]; break;
        case seqNoteProp: if (p.size() == 4) if (auto* n = findNote (p[1], p[2])) n->attribute = p[3]; break;
        // The count() test keeps a ratchet from creating a step that has no notes.
        case seqStepRatchet: if (p.size() == 3 && s.steps.count (p[1]) != 0) s.steps[p[1]].ratchet = p[2]; break;
        case seqDeleteNote:
            if (p.size() == 3)
            {
                auto found = s.steps.find (p[1]);
                if (found != s.steps.end())
                {
                    auto& notes = found->second.notes;
                    notes.erase (std::remove_if (notes.begin(), notes.end(), [&] (const Note& n) { return n.note == p[2]; }), notes.end());
                    // Losing its last note removes the step and its ratchet with it, as in
                    // handleStep().
                    if (notes.empty())
                        s.steps.erase (found);
                }
            }
            break;
        default: break;
    }
}

//==============================================================================
void SimMarten::restartIntoBootloader (const Request&)
{
    if (getBehaviour() == Behaviour::refusing || getMode() != Mode::application)
        return;

    // The product id changes between unplug and replug, so the port comes back already showing the
    // bootloader's id. Mode and id are set before the delay is looked at, so a test that replugs
    // by hand meets the bootloader too.
    setMode (Mode::bootloader);
    unplug();
    setUsbProductId (bootloaderPid);

    // Read once, because a test may change the atomic value between the check and its use.
    const int delay = restartDelayMs;
    if (delay < 0)
        return;

    replugAfter (delay);
}

void SimMarten::handleFirmware (const Request& r)
{
    if (getMode() != Mode::bootloader)
        return;

    {
        const std::lock_guard<std::mutex> guard (dataLock);

        if (r.command == firmwareStart)
        {
            // A new start discards the upload before it; the start message's own data is then
            // appended like the rest.
            firmwareFile.clear();
            firmwareMessages.clear();
        }

        const auto data = unpack (r.payload);
        firmwareFile.insert (firmwareFile.end(), data.begin(), data.end());
        // Records the size after unpacking, so the sizes add up to the length of firmwareFile.
        firmwareMessages.push_back ({ r.command, (int) data.size() });
    }

    // The acknowledgement must go out before the restart below, which unplugs the port it travels
    // on.
    reply (r.message, makeModelMessage (r.command, { 0x00 }));

    if (r.command == firmwareEnd && getBehaviour() == Behaviour::normal && ! staysInBootloaderAfterUpload())
        restartIntoApplication();
}

void SimMarten::restartIntoApplication()
{
    // Mirrors the way into the bootloader, with the product id again changed while the port is
    // away.
    setMode (Mode::application);
    unplug();
    setUsbProductId (applicationPid);

    replugAfter (restartDelayMs);
}

std::vector<uint8_t> SimMarten::getFirmwareFile() const
{
    // Copied under the lock, as an upload may be appending at the same moment.
    const std::lock_guard<std::mutex> guard (dataLock);
    return firmwareFile;
}

std::vector<std::pair<uint8_t, int>> SimMarten::getFirmwareMessages() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return firmwareMessages;
}
