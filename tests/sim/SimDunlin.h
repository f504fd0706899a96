#pragma once

#include "SimController.h"
#include <functional>
#include <map>

/**
    A simulated Harlun Dunlin. Each command byte has its own handler in a table, so
    more of the model's commands are added by registering handlers.
*/
class SimDunlin : public SimController
{
public:
    struct Version
    {
        int major = 1, minor = 0, patch = 0;
    };

    static constexpr const char* defaultPortName = "Harlun Dunlin";

    /** The five bytes that start the body of every Dunlin message. */
    static const std::vector<uint8_t>& header();

    explicit SimDunlin (const juce::File& portFolder, const juce::String& portName = defaultPortName);
    ~SimDunlin() override;

    void setBootloaderVersion (Version);
    void setFirmwareVersion (Version);

    /** A Dunlin SysEx: header, command and payload between F0 and F7. */
    static juce::MidiMessage makeMessage (uint8_t command, const std::vector<uint8_t>& payload = {});

protected:
    /** A request addressed to the Dunlin: the body after the header's command byte. */
    struct Request
    {
        const juce::MidiMessage& message;
        uint8_t command;
        std::vector<uint8_t> payload;
    };

    using CommandHandler = std::function<void (const Request&)>;

    /** Handlers run on the server thread. */
    void setCommandHandler (uint8_t command, CommandHandler handler);

    void handleMessage (const juce::MidiMessage& message) override;

private:
    void answerProductInformation (const Request&);

    std::map<uint8_t, CommandHandler> handlers; // filled in the constructor, fixed while serving

    std::mutex versionLock;
    Version bootloader, firmware;
};
