#pragma once

#include "SimController.h"

#include <functional>
#include <map>
#include <mutex>

/**
    A simulated controller of one of the six bootloader models while it runs its bootloader:
    its port name and bootloader product id, its product reply, its status reply and its
    answers to the firmware messages, which it keeps to reassemble the file. From the n-th
    firmware message on it can go silent, answer slowly, refuse or be unplugged.
*/
class SimBootloaderController : public SimController
{
public:
    enum class Answers
    {
        anyMessage,  // Marten, Ermine, Heron: an answer on the model's header
        plover,      // 05 size, 01/02/03 blocks, result in byte 6 (01 accepts)
        resultByte8  // Siskin, Beluga: byte 8, 00 refuses
    };

    struct Row
    {
        const char* model;
        juce::String portName;
        int productId;
        std::vector<uint8_t> header;        // what its replies start with
        int commandIndex;
        std::vector<uint8_t> productReply;  // the whole reply between F0 and F7
        int statusIndex;                    // -1: no status reply
        Answers answers;
        bool packed7in8;                    // the firmware data travel 7-in-8 after the command
    };

    /** The six, as the protocol documents them. */
    static const std::vector<Row>& rows();
    static const Row& row (const juce::String& model);

    SimBootloaderController (const juce::File& portFolder, const Row& row);
    ~SimBootloaderController() override;

    enum class Failure { none, silent, slow, refusing, unplugged };

    /** From the n-th firmware message (1 = the first) on, the controller fails this way. */
    void failFrom (int n, Failure failure);

    std::vector<uint8_t> getFirmwareFile() const;
    std::vector<uint8_t> getFirmwareCommands() const;
    int getNumProductRequests() const;

    const Row& getRow() const noexcept { return model; }

    /** Called on its server thread once it has acknowledged the upload's end (03): the model whose bootloader it is
        restarts into its application there. Set before the upload; unset, it leaves its port then (unless it stays in
        its bootloader). */
    void setOnUploadEnd (std::function<void()> restart);

protected:
    void handleMessage (const juce::MidiMessage& message) override;

private:
    juce::MidiMessage answer (const std::vector<uint8_t>& tail) const;

    const Row model;
    mutable std::mutex dataLock;
    std::vector<uint8_t> file, commands;
    int firmwareMessages = 0, productRequests = 0;
    int failFromMessage = 0;
    Failure failure = Failure::none;
    std::function<void()> onUploadEnd; // under dataLock
};
