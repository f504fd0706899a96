#include "SimDunlin.h"

namespace
{
constexpr uint8_t productInformation = 0x00;
}

const std::vector<uint8_t>& SimDunlin::header()
{
    static const std::vector<uint8_t> bytes { 0x00, 0x6a, 0x3c, 0x7f, 0x48 };
    return bytes;
}

SimDunlin::SimDunlin (const juce::File& portFolder, const juce::String& portName)
    : SimController (portFolder, portName)
{
    setCommandHandler (productInformation, [this] (const Request& r) { answerProductInformation (r); });
    replug();
}

SimDunlin::~SimDunlin()
{
    unplug();
}

void SimDunlin::setBootloaderVersion (Version v)
{
    const std::lock_guard<std::mutex> guard (versionLock);
    bootloader = v;
}

void SimDunlin::setFirmwareVersion (Version v)
{
    const std::lock_guard<std::mutex> guard (versionLock);
    firmware = v;
}

void SimDunlin::setCommandHandler (uint8_t command, CommandHandler handler)
{
    handlers[command] = std::move (handler);
}

juce::MidiMessage SimDunlin::makeMessage (uint8_t command, const std::vector<uint8_t>& payload)
{
    auto body = header();
    body.push_back (command);
    body.insert (body.end(), payload.begin(), payload.end());
    return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
}

void SimDunlin::handleMessage (const juce::MidiMessage& message)
{
    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const auto size = (size_t) message.getSysExDataSize();
    const auto& head = header();

    if (size <= head.size() || ! std::equal (head.begin(), head.end(), body))
        return;

    const auto handler = handlers.find (body[head.size()]);
    if (handler == handlers.end())
        return;

    handler->second ({ message, body[head.size()], std::vector<uint8_t> (body + head.size() + 1, body + size) });
}

void SimDunlin::answerProductInformation (const Request& request)
{
    if (! request.payload.empty()) // only the request form is answered
        return;

    Version bl, fw;
    {
        const std::lock_guard<std::mutex> guard (versionLock);
        bl = bootloader;
        fw = firmware;
    }

    const auto byte = [] (int v) { return (uint8_t) (v & 0x7f); };
    reply (request.message, makeMessage (productInformation, { byte (bl.major), byte (bl.minor), byte (bl.patch),
                                                               byte (fw.major), byte (fw.minor), byte (fw.patch) }));
}
