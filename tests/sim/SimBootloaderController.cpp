/*
 * Plays the bootloaders of six controller models with one message handler, steered by a table row
 * that holds the header, the position of the command byte, the product reply, the packing and the
 * way of answering. handleMessage drops foreign headers, answers product and status requests, and
 * takes everything else as firmware: it records the bytes, applies any armed failure and
 * acknowledges. An end message that did not fail runs the restart callback or takes the port off
 * the bus. What tests read or arm is shared with the handler under dataLock.
 */
#include "SimBootloaderController.h"
#include "SimModels.h"
#include "common/SevenInEight.h"

namespace
{
using A = SimBootloaderController::Answers;

const std::vector<uint8_t> martenHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F };
const std::vector<uint8_t> ermineHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F };
const std::vector<uint8_t> ploverHeader { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
const std::vector<uint8_t> siskinHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };
const std::vector<uint8_t> heronHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 };
// The simulated Heron firmware files end with a message of this command (SimHeron's uploadEndCommand).
constexpr uint8_t heronUploadEnd = 0x73;
const std::vector<uint8_t> belugaHeader { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F };

// The first list is taken by value, so the header constants stay unchanged.
std::vector<uint8_t> join (std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}
} // namespace

const std::vector<SimBootloaderController::Row>& SimBootloaderController::rows()
{
    // The port name and product id are the device table's bootloader entry of the model.
    static const auto table = []
    {
        // The empty port name and the -1 after it are filled in by the loop below. The number
        // after the header is the command's index, equal to the header's length. The one after the
        // product reply is the index of the status result; -1 means that 74 gets no status answer
        // and is handled as firmware.
        std::vector<Row> made {
            { "Marten", {}, -1, martenHeader, 7, join (martenHeader, { 0x00, 1, 0, 0, 1, 4, 0 }), 8, A::anyMessage, true },
            { "Ermine", {}, -1, ermineHeader, 7, join (ermineHeader, { 0x00, 1, 0, 0, 1, 8, 0 }), 8, A::anyMessage, true },
            { "Plover", {}, -1, ploverHeader, 5, join (ploverHeader, { 0x00, 1, 0, 0, 1, 0, 0 }), 6, A::plover, true },
            { "Siskin", {}, -1, siskinHeader, 7, join (siskinHeader, { 0x00, 1, 0, 0, 1, 0, 0 }), -1, A::resultByte8, true },
            { "Heron", {}, -1, heronHeader, 7, join (heronHeader, { 0x09, 0x00, 0x01, 0x00, 0x05 }), -1, A::anyMessage, false },
            { "Beluga", {}, -1, belugaHeader, 7, join (belugaHeader, { 0x00, 1, 0, 0, 1, 2, 0 }), -1, A::resultByte8, true },
        };
        for (auto& row : made)
        {
            const auto& entry = getSimModels()[(size_t) getSimModelIndex (row.model, true)];
            row.portName = entry.portName;
            row.productId = entry.usbProductId;
        }
        return made;
    }();
    return table;
}

const SimBootloaderController::Row& SimBootloaderController::row (const juce::String& name)
{
    // Case is ignored, and an unknown name gets the first row, the Marten's, rather than an error.
    for (auto& r : rows())
        if (name.equalsIgnoreCase (r.model))
            return r;
    return rows().front();
}

SimBootloaderController::SimBootloaderController (const juce::File& portFolder, const Row& rowToUse)
    : SimController (portFolder, rowToUse.portName, rowToUse.productId), model (rowToUse)
{
    setUsbRoot (portFolder.getChildFile ("usb"));
    // The port is there as soon as the object is made, so a caller that wants another USB root has
    // to unplug it first.
    replug();
}

SimBootloaderController::~SimBootloaderController()
{
    // Takes the port away while the members that handleMessage uses still exist.
    unplug();
}

void SimBootloaderController::failFrom (int n, Failure how)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    // The number counts firmware messages from 1, leaving out product and status requests. With 3,
    // the first two are acknowledged normally and the failure applies from the third on, not to
    // that one alone.
    failFromMessage = n;
    failure = how;
}

std::vector<uint8_t> SimBootloaderController::getFirmwareFile() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return file;
}

std::vector<uint8_t> SimBootloaderController::getFirmwareCommands() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return commands;
}

int SimBootloaderController::getNumProductRequests() const
{
    const std::lock_guard<std::mutex> guard (dataLock);
    return productRequests;
}

juce::MidiMessage SimBootloaderController::answer (const std::vector<uint8_t>& tail) const
{
    const auto bytes = join (model.header, tail);
    return juce::MidiMessage::createSysExMessage (bytes.data(), (int) bytes.size());
}

void SimBootloaderController::handleMessage (const juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* data = message.getSysExData();
    const int size = message.getSysExDataSize();
    // For the Plover byte 3 is skipped as well, so only its first three bytes, 00 6A 3C, are
    // compared.
    const auto headerSize = (int) model.header.size();

    // The header's own "any" byte (the product request's 7F, the Heron's 00) is not compared.
    for (int i = 0; i < headerSize - 1 && i < size; ++i)
        if (i != 3 || model.answers != A::plover)
            if (data[i] != model.header[(size_t) i])
                return;

    // Also drops messages shorter than the header, which the loop above lets through.
    if (size <= model.commandIndex)
        return;

    const int command = data[model.commandIndex];
    // The row whose product reply carries 09 (the Heron) is asked with 08. The others are asked
    // with a bare 00: with a command index of 7 the body must be exactly 8 bytes, and a 00 with a
    // payload counts as firmware.
    const bool productRequest = (model.answers == A::anyMessage && model.productReply[(size_t) model.commandIndex] == 0x09)
                                    ? (command == 0x08)
                                    : (command == 0x00 && size == model.commandIndex + 1);

    if (productRequest)
    {
        {
            const std::lock_guard<std::mutex> guard (dataLock);
            ++productRequests;
        }
        reply (message, juce::MidiMessage::createSysExMessage (model.productReply.data(), (int) model.productReply.size()));
        return;
    }

    if (command == 0x74 && model.statusIndex >= 0)
    {
        std::vector<uint8_t> tail (1, 0x74);
        // Pads with zeros so that the final 01 lands on statusIndex: for the Marten 8 - 7 + 1 = 2
        // bytes, 74 01, which puts 01 at body index 8.
        tail.resize ((size_t) (model.statusIndex - headerSize + 1), 0);
        tail.back() = 0x01;
        reply (message, answer (tail));
        return;
    }

    // A firmware message.
    Failure now = Failure::none;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        ++firmwareMessages;
        // Recorded before the failure is acted on, so a message that is refused or left unanswered
        // is listed too.
        commands.push_back ((uint8_t) command);
        if (failure != Failure::none && firmwareMessages >= failFromMessage)
            now = failure;

        const int payloadAt = model.commandIndex + 1;
        // The Plover's size message carries no firmware.
        if (model.answers == A::plover && command == 0x05)
        {
        }
        else if (model.packed7in8)
        {
            std::vector<uint8_t> chunk ((size_t) Solvane::SevenInEight::unpackedSize (size - payloadAt));
            // The buffer is sized from the packed length, then cut to the count that unpack
            // returns.
            chunk.resize ((size_t) Solvane::SevenInEight::unpack (data + payloadAt, size - payloadAt, chunk.data(), (int) chunk.size()));
            file.insert (file.end(), chunk.begin(), chunk.end());
        }
        else if (command != 0x05)
        {
            // Unpacked models send plain bytes, kept from just after the command to the end;
            // command 05 adds nothing to the file.
            file.insert (file.end(), data + payloadAt, data + size);
        }
    }

    // Changes the result byte of the Plover and resultByte8 answers; an anyMessage answer has none
    // to change.
    const bool refuse = now == Failure::refusing;
    juce::MidiMessage ack;
    switch (model.answers)
    {
        case A::anyMessage:  ack = answer ({ (uint8_t) command, 0x00 }); break;
        case A::plover:      ack = answer ({ (uint8_t) command, (uint8_t) (refuse ? 0x00 : 0x01) }); break;
        case A::resultByte8: ack = answer ({ (uint8_t) command, (uint8_t) (refuse ? 0x00 : 0x01) }); break;
    }

    switch (now)
    {
        case Failure::silent:
            return;
        case Failure::unplugged:
            unplug();
            return;
        case Failure::slow:
            // Set before the reply so that this answer is already slow; the Failure::none case
            // below puts normal behaviour back.
            setBehaviour (Behaviour::slow);
            reply (message, ack);
            return;
        case Failure::refusing:
            // A bootloader that answers anything at all acknowledges; a refusal needs a result byte.
            if (model.answers == A::anyMessage)
                return;
            send (ack);
            return;
        case Failure::none:
            setBehaviour (Behaviour::normal);
            reply (message, ack);
            break;
    }

    // 03 carries the last block; the Heron's messages are the file's own, whose last one is its end marker.
    if (command != (model.packed7in8 ? 0x03 : heronUploadEnd) || now != Failure::none)
        return;

    // Copied under the lock and called outside it: the callback unplugs this bootloader, and
    // setOnUploadEnd, which needs the same lock, may be called from another thread meanwhile.
    std::function<void()> restart;
    {
        const std::lock_guard<std::mutex> guard (dataLock);
        restart = onUploadEnd;
    }

    // A real bootloader restarts into the new firmware: alone, with no application of its own here, it leaves.
    if (restart)
        restart();
    else if (! staysInBootloaderAfterUpload())
        unplug();
}

// An empty function brings back the default of leaving the bus by itself. A callback already under
// way finishes on its own copy.
void SimBootloaderController::setOnUploadEnd (std::function<void()> restart)
{
    const std::lock_guard<std::mutex> guard (dataLock);
    onUploadEnd = std::move (restart);
}
