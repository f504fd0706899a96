#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Knobwerk
{
/**
    Builds the messages sent to the Dunlin and packs 8-bit data into 7-bit SysEx
    bytes. Each builder assembles its bytes in a buffer of its own, so builders may
    run on any thread.

    Every message body starts with base_msg (maker's identifier, two model bytes),
    then a command byte and, in the write form, one value byte or packed data.
*/
class DunlinDeviceMidiHandlerV010000
{
public:
    /** Maker's identifier and the two model bytes that open every Dunlin message body. */
    static constexpr unsigned char base_msg[5] = { 0x00, 0x6A, 0x3C, 0x7F, 0x48 };

    static constexpr unsigned char productInformationCommand = 0x00;
    static constexpr unsigned char firmwareStartCommand = 0x01;
    static constexpr unsigned char firmwareContinueCommand = 0x02;
    static constexpr unsigned char firmwareEndCommand = 0x03;
    static constexpr unsigned char storeCommand = 0x72;
    static constexpr unsigned char bootloaderStatusCommand = 0x74;
    static constexpr unsigned char enterBootloaderCommand = 0x77;

    /** Bytes of firmware carried by one firmware message (16 groups of 7). */
    static constexpr int firmwareChunkSize = 112;

    //==============================================================================
    /** A single-value message: the request form (command only) or the write form (command and value). */
    static juce::MidiMessage CreateMessage (unsigned char command, unsigned char value, bool request);

    /** Writes the body of a single-value message into out (7 bytes of room); returns its length, 6 or 7. */
    static int msgBase (unsigned char* out, unsigned char command, unsigned char value, bool request);

    static juce::MidiMessage ProductRequest();
    static juce::MidiMessage Store (bool request);
    static juce::MidiMessage RequestBootLoaderMode();
    static juce::MidiMessage BootLoaderStatus (bool request);

    /** Firmware messages: the command followed by the data, packed. Length 0 gives the request form. */
    static juce::MidiMessage FirmwareUpdateStart (const unsigned char* data, int length);
    static juce::MidiMessage FirmwareUpdateContinue (const unsigned char* data, int length);
    static juce::MidiMessage FirmwareUpdateEnd (const unsigned char* data, int length);

    //==============================================================================
    /** Packs length bytes in groups of seven, each group behind one byte holding their top bits.
        out needs packedSize (length) bytes, plus one when length is a multiple of 7 (the
        next group's header is cleared). Returns the packed length. */
    static int data_to_sysex (const unsigned char* in, unsigned char* out, unsigned short length);

    /** Unpacks length packed bytes; out needs unpackedSize (length) bytes. Returns the data count. */
    static unsigned char sysex_to_data (const unsigned char* in, unsigned char* out, unsigned char length);

    static int packedSize (int dataLength) noexcept;
    static int unpackedSize (int packedLength) noexcept;

    //==============================================================================
    // One builder per settings parameter, named after the panel element that shows it.
   #define SOLVANE_DUNLIN_PARAMETER_BUILDER(name, command) \
    static juce::MidiMessage name (unsigned char value, bool request) { return CreateMessage (command, value, request); }

    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_1, 0x10)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_2, 0x11)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_3, 0x12)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_4, 0x13)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_5, 0x14)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_6, 0x15)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_7, 0x16)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHA_row_CHA_8, 0x17)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_1, 0x20)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_2, 0x21)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_3, 0x22)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_4, 0x23)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_5, 0x24)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_6, 0x25)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_7, 0x26)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHB_row_CHB_8, 0x27)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_1, 0x30)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_2, 0x31)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_3, 0x32)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_4, 0x33)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_5, 0x34)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_6, 0x35)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_7, 0x36)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (seqSteps_CHC_row_CHC_8, 0x37)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (keyBoard_panel_CHA_out_A_out, 0x41)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (keyBoard_panel_CHB_out_B_out, 0x42)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (keyBoard_panel_CHC_out_C_out, 0x43)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (keyBoard_panel_keybed_kv, 0x44)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (rowCSettings_rowc_settings_mode_RowCMode, 0x45)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (rowCSettings_rowc_settings_cc_num_CCNum, 0x46)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (midiSettings_midiSettings_ch_A_midi_channel, 0x47)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (midiSettings_midiSettings_ch_C_midi_channel, 0x48)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (midiSettings_midiSettings_ch_A_midi_channel_source, 0x49)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (otherSettings_otherSettings_TrigLevelMode, 0x50)
    SOLVANE_DUNLIN_PARAMETER_BUILDER (otherSettings_otherSettings_Scale, 0x51)

   #undef SOLVANE_DUNLIN_PARAMETER_BUILDER

private:
    static juce::MidiMessage firmwareMessage (unsigned char command, const unsigned char* data, int length);
};
} // namespace Knobwerk
