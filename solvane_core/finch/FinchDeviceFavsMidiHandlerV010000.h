/*
 * Turns a favourites identifier and a value into a MIDI message by way of the shared compact
 * handler. The six bytes of base_msg open each body, and the last of them, 0x7F, is also handed
 * over as the command. msgBase fills a caller's buffer, CreateMessage returns a finished message,
 * and the named builders are CreateMessage with the identifier fixed. The favourites page calls
 * CreateMessage directly with the identifier from its parameter table. Nothing here keeps state
 * between calls.
 */
#pragma once

#include "compact/CompactMidiHandler.h"

namespace Knobwerk
{
/**
    Builds the Finch's favourites messages: the settings header followed by 7F, the
    favourites identifier and, in the write form, its one-byte value. Pad identifiers
    carry no favourite number: they address the favourite the controller has
    selected.
*/
class FinchDeviceFavsMidiHandlerV010000
{
public:
    /** The settings header and the favourites command that open every favourites body. */
    static constexpr unsigned char base_msg[6] = { 0x00, 0x6A, 0x3C, 0x7F, 0x46, 0x7F };

    /** Writes a favourites body into out (8 bytes of room); returns its length, 7 or 8. */
    static int msgBase (unsigned char* out, unsigned char id, unsigned char value, bool request)
    {
        // With request true the body ends after the identifier and is 7 bytes long; with false the
        // value follows and makes it 8. Writing 5 to identifier 0x12 gives 00 6A 3C 7F 46 7F 12
        // 05, and the request for it is the same without the 05. No buffer size is passed, so out
        // needs room for the longer form.
        return CompactMidiHandler::msgBaseOnCommand (base_msg, base_msg[5], out, id, value, request);
    }

    // Both numbers go on as they come, so the caller keeps them within 0x00 to 0x7F, the range of
    // a MIDI data byte. A request still takes a value argument, although its body has no place for
    // one.
    static juce::MidiMessage CreateMessage (unsigned char id, unsigned char value, bool request)
    {
        // The command is read from the header array instead of being written out again.
        // FinchDeviceImpV010000::handleReport compares incoming commands with the same byte, so
        // sending and recognising stay in step.
        return CompactMidiHandler::createMessageOnCommand (base_msg, base_msg[5], id, value, request);
    }

    //==============================================================================
    // One builder per favourites widget, named after it.
   #define SOLVANE_FINCH_FAV_BUILDER(name, id) \
    static juce::MidiMessage name (unsigned char value, bool request) { return CreateMessage (id, value, request); }

    // Identifiers come in blocks of sixteen, one block per kind of setting: notes from 0x00,
    // control changes from 0x10, program changes from 0x20 and modes from 0x30. A pad's identifier
    // is the block's start plus the pad number minus one, so pad 5's mode is 0x30 + 4 = 0x34. The
    // selector stands apart at 0x5F. The panel's bands list the same numbers, so a change here has
    // to be made there too.
    SOLVANE_FINCH_FAV_BUILDER (fav_SelFavourite_fav_select, 0x5F)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad1_note, 0x00)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad2_note, 0x01)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad3_note, 0x02)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad4_note, 0x03)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad5_note, 0x04)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad6_note, 0x05)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad7_note, 0x06)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad8_note, 0x07)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad9_note, 0x08)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad10_note, 0x09)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad11_note, 0x0A)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad12_note, 0x0B)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad13_note, 0x0C)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad14_note, 0x0D)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad15_note, 0x0E)
    SOLVANE_FINCH_FAV_BUILDER (fav_Note_pad16_note, 0x0F)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad1_cc, 0x10)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad2_cc, 0x11)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad3_cc, 0x12)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad4_cc, 0x13)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad5_cc, 0x14)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad6_cc, 0x15)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad7_cc, 0x16)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad8_cc, 0x17)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad9_cc, 0x18)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad10_cc, 0x19)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad11_cc, 0x1A)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad12_cc, 0x1B)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad13_cc, 0x1C)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad14_cc, 0x1D)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad15_cc, 0x1E)
    SOLVANE_FINCH_FAV_BUILDER (fav_cc_pad16_cc, 0x1F)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad1_pc, 0x20)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad2_pc, 0x21)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad3_pc, 0x22)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad4_pc, 0x23)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad5_pc, 0x24)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad6_pc, 0x25)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad7_pc, 0x26)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad8_pc, 0x27)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad9_pc, 0x28)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad10_pc, 0x29)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad11_pc, 0x2A)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad12_pc, 0x2B)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad13_pc, 0x2C)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad14_pc, 0x2D)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad15_pc, 0x2E)
    SOLVANE_FINCH_FAV_BUILDER (fav_pc_pad16_pc, 0x2F)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad1_mode, 0x30)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad2_mode, 0x31)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad3_mode, 0x32)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad4_mode, 0x33)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad5_mode, 0x34)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad6_mode, 0x35)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad7_mode, 0x36)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad8_mode, 0x37)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad9_mode, 0x38)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad10_mode, 0x39)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad11_mode, 0x3A)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad12_mode, 0x3B)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad13_mode, 0x3C)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad14_mode, 0x3D)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad15_mode, 0x3E)
    SOLVANE_FINCH_FAV_BUILDER (fav_pmode_pad16_mode, 0x3F)

   #undef SOLVANE_FINCH_FAV_BUILDER
};
} // namespace Knobwerk
