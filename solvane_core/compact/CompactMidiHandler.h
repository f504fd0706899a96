#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Knobwerk
{
/**
    What the compact models' message builders share: every message body opens with
    the model's five header bytes (the maker's identifier and two model bytes),
    then a command byte and, in the write form, one value byte or 7-in-8 packed
    data. Each call assembles its bytes in a buffer of its own, so builders may run
    on any thread.
*/
class CompactMidiHandler
{
public:
    static constexpr int headerSize = 5;
    static constexpr int commandOffset = headerSize;
    static constexpr int payloadOffset = headerSize + 1;

    static constexpr unsigned char productInformationCommand = 0x00;
    static constexpr unsigned char firmwareStartCommand = 0x01;
    static constexpr unsigned char firmwareContinueCommand = 0x02;
    static constexpr unsigned char firmwareEndCommand = 0x03;
    static constexpr unsigned char storeCommand = 0x72;
    static constexpr unsigned char bootloaderStatusCommand = 0x74;
    static constexpr unsigned char enterBootloaderCommand = 0x77;

    /** Whether a reply body is the model's: long enough to carry a command, with the maker's identifier and
        the model byte of header. Byte 3 is not examined. */
    static bool isReplyOf (const unsigned char* header, const unsigned char* body, int size) noexcept;

    /** Writes the body of a single-value message into out (7 bytes of room); returns its length, 6 or 7. */
    static int msgBase (const unsigned char* header, unsigned char* out, unsigned char command, unsigned char value, bool request);

    /** A single-value message: the request form (command only) or the write form (command and value). */
    static juce::MidiMessage createMessage (const unsigned char* header, unsigned char command, unsigned char value, bool request);

    /** Writes the body of a message in the wide value form into out (9 bytes of room); returns its length:
        6 for a request, 7 for a value below 128, 9 (three value bytes) otherwise. */
    static int msgBaseWide (const unsigned char* header, unsigned char* out, unsigned char command, unsigned short value,
                            bool request);

    /** A single-value message in the wide value form. */
    static juce::MidiMessage createWideMessage (const unsigned char* header, unsigned char command, unsigned short value,
                                                bool request);

    /** The value of the three bytes of the wide form. */
    static unsigned short decodeWideValue (const unsigned char* threeBytes) noexcept;

    /** Writes the body of a message that addresses one identifier under a command into out (8 bytes of room):
        the header, the command, the identifier and, unless request, the value. Returns 7 or 8. */
    static int msgBaseOnCommand (const unsigned char* header, unsigned char command, unsigned char* out,
                                 unsigned char identifier, unsigned char value, bool request);

    static juce::MidiMessage createMessageOnCommand (const unsigned char* header, unsigned char command,
                                                     unsigned char identifier, unsigned char value, bool request);

    /** The command followed by the data, packed; no data gives the request form. */
    static juce::MidiMessage firmwareMessage (const unsigned char* header, unsigned char command, const unsigned char* data, int length);

    /** The shared 7-in-8 packing (Solvane::SevenInEight) under the compact models' names:
        out needs SevenInEight::packedSize (length) bytes and exactly that many are written.
        Returns the packed length. */
    static int data_to_sysex (const unsigned char* in, unsigned char* out, unsigned short length);

    /** Unpacks length packed bytes; out needs SevenInEight::unpackedSize (length) bytes and
        exactly that many are written. Returns the data count. */
    static unsigned char sysex_to_data (const unsigned char* in, unsigned char* out, unsigned char length);
};

/**
    The builders every compact model offers under its own name, on its own header.
    Model supplies base_msg (its five header bytes).
*/
template <typename Model>
class CompactDeviceMidiHandler : public CompactMidiHandler
{
public:
    static juce::MidiMessage CreateMessage (unsigned char command, unsigned char value, bool request)
    {
        return createMessage (Model::base_msg, command, value, request);
    }

    static int msgBase (unsigned char* out, unsigned char command, unsigned char value, bool request)
    {
        return CompactMidiHandler::msgBase (Model::base_msg, out, command, value, request);
    }

    static juce::MidiMessage ProductRequest() { return CreateMessage (productInformationCommand, 0, true); }
    static juce::MidiMessage Store (bool request) { return CreateMessage (storeCommand, 0, request); }
    static juce::MidiMessage RequestBootLoaderMode() { return CreateMessage (enterBootloaderCommand, 0, true); }
    static juce::MidiMessage BootLoaderStatus (bool request) { return CreateMessage (bootloaderStatusCommand, 0, request); }

    static juce::MidiMessage FirmwareUpdateStart (const unsigned char* data, int length)
    {
        return firmwareMessage (Model::base_msg, firmwareStartCommand, data, length);
    }

    static juce::MidiMessage FirmwareUpdateContinue (const unsigned char* data, int length)
    {
        return firmwareMessage (Model::base_msg, firmwareContinueCommand, data, length);
    }

    static juce::MidiMessage FirmwareUpdateEnd (const unsigned char* data, int length)
    {
        return firmwareMessage (Model::base_msg, firmwareEndCommand, data, length);
    }
};
} // namespace Knobwerk
