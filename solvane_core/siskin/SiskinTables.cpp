/*
 * Holds the constant data that describes the Siskin's parameters and messages. A payload array
 * lists what follows a command byte: a fixed address byte where there is one, then the parameters
 * whose values travel. ParamTable gives a parameter its name and numbers and CommandTable its
 * command and payload; both are indexed by parameter number, so a row's place is its meaning.
 * ResolverTable lists messages instead, one row for each command and address it covers. Two
 * parameters too large for one MIDI data byte are listed apart by SiskinTables. A new parameter
 * has to be entered in step across these tables.
 */
#include "SiskinTables.h"

namespace Solvane::Siskin
{
namespace
{
    using TableDriven::PayloadKind;
    // A payload without a leading constant has no address: the command alone names the message.
    // The item holds PadMidiChannel's number, not its value, which has to come from the parameter
    // state when a message is built.
    constexpr PayloadItem payload0[] { { PayloadKind::ParameterValue, PadMidiChannel } };
    // Payload numbers follow the order of the parameters, not of the command bytes: payload0 goes
    // with command 1C and this one with 1B.
    constexpr PayloadItem payload1[] { { PayloadKind::ParameterValue, KeyBoardMidiChannel } };
    constexpr PayloadItem payload2[] { { PayloadKind::ParameterValue, Transpose } };
    constexpr PayloadItem payload3[] { { PayloadKind::ParameterValue, Octave } };
    constexpr PayloadItem payload4[] { { PayloadKind::ParameterValue, PitchBandRang } };
    constexpr PayloadItem payload5[] { { PayloadKind::ParameterValue, Gate } };
    constexpr PayloadItem payload6[] { { PayloadKind::ParameterValue, CVType } };
    // Three parameters share one message, so their three rows in CommandTable all point here and a
    // change to one of them names a message that carries all three. The item order is the byte
    // order, so swapping two items would swap their values on the wire. When the sync job gives
    // this message up, it counts three values as missed, not one.
    constexpr PayloadItem payload7[] { { PayloadKind::ParameterValue, Din2USB }, { PayloadKind::ParameterValue, Din2Dout }, { PayloadKind::ParameterValue, Dout2USB } };
    constexpr PayloadItem payload8[] { { PayloadKind::ParameterValue, MidiOutClock } };
    constexpr PayloadItem payload9[] { { PayloadKind::ParameterValue, MidiOutArpNote } };
    // Back to one value per message. Its parameter number is 10, two ahead of its payload number,
    // because the three parameters 7, 8 and 9 share payload7.
    constexpr PayloadItem payload10[] { { PayloadKind::ParameterValue, KeyBoardSound } };
    constexpr PayloadItem payload11[] { { PayloadKind::ParameterValue, PadSound } };
    constexpr PayloadItem payload12[] { { PayloadKind::ParameterValue, Luminance } };
    constexpr PayloadItem payload13[] { { PayloadKind::ParameterValue, InternalSounds } };
    // Luminance goes up to 255, past the 127 that one MIDI data byte can hold, so it is also
    // listed in wideParameters. CommandTable uses this payload, but ResolverTable has no row for
    // it.
    constexpr PayloadItem payload14[] { { PayloadKind::ParameterValue, KnobBank } };
    // InternalSounds and KnobBank, numbers 0F and 10, are synced in the knob pass, while their
    // neighbour PadBank, number 11, goes in the device pass just ahead of Luminance. Their place
    // in these tables does not decide when they are sent.
    constexpr PayloadItem payload15[] { { PayloadKind::ParameterValue, PadBank } };
    constexpr PayloadItem payload16[] { { PayloadKind::ParameterValue, ArpSwitch } };
    constexpr PayloadItem payload17[] { { PayloadKind::ParameterValue, ArpTimeDiv } };
    // From here to payload24 the commands run in step with the payload numbers: payload16 goes
    // with 10, payload17 with 11, and so on up to payload24 with 18.
    constexpr PayloadItem payload18[] { { PayloadKind::ParameterValue, ArpOctave } };
    constexpr PayloadItem payload19[] { { PayloadKind::ParameterValue, ArpTempoTaps } };
    constexpr PayloadItem payload20[] { { PayloadKind::ParameterValue, ArpClock } };
    constexpr PayloadItem payload21[] { { PayloadKind::ParameterValue, ArpMode } };
    constexpr PayloadItem payload22[] { { PayloadKind::ParameterValue, ArpTempo } };
    constexpr PayloadItem payload23[] { { PayloadKind::ParameterValue, ArpLatch } };
    // ArpTempo reaches 300, which takes nine bits, so like Luminance it is a wide parameter and
    // has no row in ResolverTable. That is why the resolver goes from command 15 straight to 17.
    constexpr PayloadItem payload24[] { { PayloadKind::ParameterValue, ArpSwing } };
    constexpr PayloadItem payload25[] { { PayloadKind::ParameterValue, ArpTrigger } };
    constexpr PayloadItem payload26[] { { PayloadKind::Constant, 0x06 }, { PayloadKind::ParameterValue, EffectFilter } };
    // ArpTrigger breaks the run of arpeggiator commands: it goes with 4C, not with the 19 that
    // would come next, which belongs to Transpose.
    constexpr PayloadItem payload27[] { { PayloadKind::Constant, 0x07 }, { PayloadKind::ParameterValue, EffectResonance } };
    // The eight effects share command 34, and the constant in front is the address that tells them
    // apart. The addresses do not follow the parameter order: they read 6, 7, 3, 2, 4, 5, 0, 1
    // down the list. Putting them in ascending order here would send a value to a different
    // effect.
    constexpr PayloadItem payload28[] { { PayloadKind::Constant, 0x03 }, { PayloadKind::ParameterValue, EffectReverb } };
    constexpr PayloadItem payload29[] { { PayloadKind::Constant, 0x02 }, { PayloadKind::ParameterValue, EffectChorus } };
    // The address must stay ahead of the value. The sync job counts constants from the front and
    // stops at the first item of another kind, so a constant placed after the value would not be
    // matched in an answer.
    constexpr PayloadItem payload30[] { { PayloadKind::Constant, 0x04 }, { PayloadKind::ParameterValue, EffectAttack } };
    constexpr PayloadItem payload31[] { { PayloadKind::Constant, 0x05 }, { PayloadKind::ParameterValue, EffectRelease } };
    constexpr PayloadItem payload32[] { { PayloadKind::Constant, 0x00 }, { PayloadKind::ParameterValue, EffectEQLow } };
    constexpr PayloadItem payload33[] { { PayloadKind::Constant, 0x01 }, { PayloadKind::ParameterValue, EffectEQHigh } };
    // A constant of 00 is a real address byte, not an empty slot. The sync job recognises it by
    // its kind and not by its value, so it counts as one address byte just as 06 does for
    // EffectFilter.
    constexpr PayloadItem payload34[] { { PayloadKind::Constant, 0x00 }, { PayloadKind::ParameterValue, PAD1BankANote }, { PayloadKind::ParameterValue, PAD1BankACC }, { PayloadKind::ParameterValue, PAD1BankAPC } };
    // Last of the effects. Together the eight use each address from 00 to 07 once, so command and
    // address name a single effect.
    constexpr PayloadItem payload35[] { { PayloadKind::Constant, 0x01 }, { PayloadKind::ParameterValue, PAD2BankANote }, { PayloadKind::ParameterValue, PAD2BankACC }, { PayloadKind::ParameterValue, PAD2BankAPC } };
    // A pad's note, CC and PC travel in one message behind the pad's address, so three consecutive
    // rows of CommandTable point to each pad payload. Its count there is 4: one address and three
    // values. A sync read therefore accepts an answer only when at least four bytes follow the
    // command, so a cut-off one does not end the wait.
    constexpr PayloadItem payload36[] { { PayloadKind::Constant, 0x02 }, { PayloadKind::ParameterValue, PAD3BankANote }, { PayloadKind::ParameterValue, PAD3BankACC }, { PayloadKind::ParameterValue, PAD3BankAPC } };
    constexpr PayloadItem payload37[] { { PayloadKind::Constant, 0x03 }, { PayloadKind::ParameterValue, PAD4BankANote }, { PayloadKind::ParameterValue, PAD4BankACC }, { PayloadKind::ParameterValue, PAD4BankAPC } };
    constexpr PayloadItem payload38[] { { PayloadKind::Constant, 0x04 }, { PayloadKind::ParameterValue, PAD5BankANote }, { PayloadKind::ParameterValue, PAD5BankACC }, { PayloadKind::ParameterValue, PAD5BankAPC } };
    // In bank A the address is the pad number less one, and the payload number is 34 plus the
    // address: PAD4 has address 03 and payload37.
    constexpr PayloadItem payload39[] { { PayloadKind::Constant, 0x05 }, { PayloadKind::ParameterValue, PAD6BankANote }, { PayloadKind::ParameterValue, PAD6BankACC }, { PayloadKind::ParameterValue, PAD6BankAPC } };
    constexpr PayloadItem payload40[] { { PayloadKind::Constant, 0x06 }, { PayloadKind::ParameterValue, PAD7BankANote }, { PayloadKind::ParameterValue, PAD7BankACC }, { PayloadKind::ParameterValue, PAD7BankAPC } };
    constexpr PayloadItem payload41[] { { PayloadKind::Constant, 0x07 }, { PayloadKind::ParameterValue, PAD8BankANote }, { PayloadKind::ParameterValue, PAD8BankACC }, { PayloadKind::ParameterValue, PAD8BankAPC } };
    constexpr PayloadItem payload42[] { { PayloadKind::Constant, 0x08 }, { PayloadKind::ParameterValue, PAD1BankBNote }, { PayloadKind::ParameterValue, PAD1BankBCC }, { PayloadKind::ParameterValue, PAD1BankBPC } };
    // The last pad of bank A. The bank has no byte of its own in the message; it is part of the
    // address, so 07 already says both pad 8 and bank A.
    constexpr PayloadItem payload43[] { { PayloadKind::Constant, 0x09 }, { PayloadKind::ParameterValue, PAD2BankBNote }, { PayloadKind::ParameterValue, PAD2BankBCC }, { PayloadKind::ParameterValue, PAD2BankBPC } };
    // Bank B goes on where bank A ended: its address is 8 plus the pad number less one, so PAD1 of
    // bank B has 08.
    constexpr PayloadItem payload44[] { { PayloadKind::Constant, 0x0A }, { PayloadKind::ParameterValue, PAD3BankBNote }, { PayloadKind::ParameterValue, PAD3BankBCC }, { PayloadKind::ParameterValue, PAD3BankBPC } };
    constexpr PayloadItem payload45[] { { PayloadKind::Constant, 0x0B }, { PayloadKind::ParameterValue, PAD4BankBNote }, { PayloadKind::ParameterValue, PAD4BankBCC }, { PayloadKind::ParameterValue, PAD4BankBPC } };
    // Traced for PAD3 of bank B: 8 + 2 gives address 0A, which is 10, and 34 + 10 gives payload44.
    // A sync message for it is matched by command 40 followed by 0A, so a late answer for PAD3 of
    // bank A, with 02, does not end the wait.
    constexpr PayloadItem payload46[] { { PayloadKind::Constant, 0x0C }, { PayloadKind::ParameterValue, PAD5BankBNote }, { PayloadKind::ParameterValue, PAD5BankBCC }, { PayloadKind::ParameterValue, PAD5BankBPC } };
    constexpr PayloadItem payload47[] { { PayloadKind::Constant, 0x0D }, { PayloadKind::ParameterValue, PAD6BankBNote }, { PayloadKind::ParameterValue, PAD6BankBCC }, { PayloadKind::ParameterValue, PAD6BankBPC } };
    constexpr PayloadItem payload48[] { { PayloadKind::Constant, 0x0E }, { PayloadKind::ParameterValue, PAD7BankBNote }, { PayloadKind::ParameterValue, PAD7BankBCC }, { PayloadKind::ParameterValue, PAD7BankBPC } };
    constexpr PayloadItem payload49[] { { PayloadKind::Constant, 0x0F }, { PayloadKind::ParameterValue, PAD8BankBNote }, { PayloadKind::ParameterValue, PAD8BankBCC }, { PayloadKind::ParameterValue, PAD8BankBPC } };
    // A joystick axis sends four values behind its address, so its count is 5. The payload is the
    // same whatever the mode holds: the single CC and the left and right CCs all travel with it.
    // Four rows of CommandTable point here, but the knob list names just the first, 54, since that
    // one message covers 55 to 57 as well.
    constexpr PayloadItem payload50[] { { PayloadKind::Constant, 0x00 }, { PayloadKind::ParameterValue, JoyStickXMode }, { PayloadKind::ParameterValue, JoyStickXSingleCC }, { PayloadKind::ParameterValue, JoyStickXLeftCC }, { PayloadKind::ParameterValue, JoyStickXRightCC } };
    // The highest pad address. A pad's note has parameter number 36 + 3 times its address, here 36
    // + 45 = 81, and its CC and PC follow as 82 and 83. The last is hex 53, where the device list
    // ends.
    constexpr PayloadItem payload51[] { { PayloadKind::Constant, 0x01 }, { PayloadKind::ParameterValue, JoyStickYMode }, { PayloadKind::ParameterValue, JoyStickYSingleCC }, { PayloadKind::ParameterValue, JoyStickYLeftCC }, { PayloadKind::ParameterValue, JoyStickYRightCC } };
    // Unlike a pad, a knob sends its CC, minimum and maximum in three separate messages. All three
    // carry the same address, and the command tells them apart: 30 for the CC, 31 for the minimum
    // and 32 for the maximum.
    constexpr PayloadItem payload52[] { { PayloadKind::Constant, 0x00 }, { PayloadKind::ParameterValue, Knob1BankACC } };
    // The same two bytes of layout as the CC's payload, with another parameter. An answer with
    // command 30 and address 00 does not end the wait for this message, as the sync job compares
    // the command before the address.
    constexpr PayloadItem payload53[] { { PayloadKind::Constant, 0x00 }, { PayloadKind::ParameterValue, Knob1BankAMin } };
    constexpr PayloadItem payload54[] { { PayloadKind::Constant, 0x00 }, { PayloadKind::ParameterValue, Knob1BankAMax } };
    // Knob payloads come in threes, so the payload number is 52 + 3 times the address, plus 0 for
    // the CC, 1 for the minimum or 2 for the maximum. The minimum of knob 2 in bank A has address
    // 01: 52 + 3 + 1 gives payload56.
    constexpr PayloadItem payload55[] { { PayloadKind::Constant, 0x01 }, { PayloadKind::ParameterValue, Knob2BankACC } };
    constexpr PayloadItem payload56[] { { PayloadKind::Constant, 0x01 }, { PayloadKind::ParameterValue, Knob2BankAMin } };
    constexpr PayloadItem payload57[] { { PayloadKind::Constant, 0x01 }, { PayloadKind::ParameterValue, Knob2BankAMax } };
    constexpr PayloadItem payload58[] { { PayloadKind::Constant, 0x02 }, { PayloadKind::ParameterValue, Knob3BankACC } };
    constexpr PayloadItem payload59[] { { PayloadKind::Constant, 0x02 }, { PayloadKind::ParameterValue, Knob3BankAMin } };
    constexpr PayloadItem payload60[] { { PayloadKind::Constant, 0x02 }, { PayloadKind::ParameterValue, Knob3BankAMax } };
    constexpr PayloadItem payload61[] { { PayloadKind::Constant, 0x03 }, { PayloadKind::ParameterValue, Knob4BankACC } };
    constexpr PayloadItem payload62[] { { PayloadKind::Constant, 0x03 }, { PayloadKind::ParameterValue, Knob4BankAMin } };
    constexpr PayloadItem payload63[] { { PayloadKind::Constant, 0x03 }, { PayloadKind::ParameterValue, Knob4BankAMax } };
    constexpr PayloadItem payload64[] { { PayloadKind::Constant, 0x04 }, { PayloadKind::ParameterValue, Knob5BankACC } };
    // Across the knob payloads the parameter number is the payload number plus 40: payload63 holds
    // Knob4BankAMax, number 103, or hex 67.
    constexpr PayloadItem payload65[] { { PayloadKind::Constant, 0x04 }, { PayloadKind::ParameterValue, Knob5BankAMin } };
    constexpr PayloadItem payload66[] { { PayloadKind::Constant, 0x04 }, { PayloadKind::ParameterValue, Knob5BankAMax } };
    constexpr PayloadItem payload67[] { { PayloadKind::Constant, 0x05 }, { PayloadKind::ParameterValue, Knob6BankACC } };
    constexpr PayloadItem payload68[] { { PayloadKind::Constant, 0x05 }, { PayloadKind::ParameterValue, Knob6BankAMin } };
    constexpr PayloadItem payload69[] { { PayloadKind::Constant, 0x05 }, { PayloadKind::ParameterValue, Knob6BankAMax } };
    // When a knob message goes unanswered, a single value is noted as missed; the knob's other two
    // values have messages and waits of their own. For a pad the three would be missed together.
    constexpr PayloadItem payload70[] { { PayloadKind::Constant, 0x06 }, { PayloadKind::ParameterValue, Knob7BankACC } };
    constexpr PayloadItem payload71[] { { PayloadKind::Constant, 0x06 }, { PayloadKind::ParameterValue, Knob7BankAMin } };
    constexpr PayloadItem payload72[] { { PayloadKind::Constant, 0x06 }, { PayloadKind::ParameterValue, Knob7BankAMax } };
    constexpr PayloadItem payload73[] { { PayloadKind::Constant, 0x07 }, { PayloadKind::ParameterValue, Knob8BankACC } };
    constexpr PayloadItem payload74[] { { PayloadKind::Constant, 0x07 }, { PayloadKind::ParameterValue, Knob8BankAMin } };
    // Knob 8 closes bank A with address 07. As with the pads, the bank is part of the address and
    // has no byte of its own.
    constexpr PayloadItem payload75[] { { PayloadKind::Constant, 0x07 }, { PayloadKind::ParameterValue, Knob8BankAMax } };
    constexpr PayloadItem payload76[] { { PayloadKind::Constant, 0x08 }, { PayloadKind::ParameterValue, Knob1BankBCC } };
    constexpr PayloadItem payload77[] { { PayloadKind::Constant, 0x08 }, { PayloadKind::ParameterValue, Knob1BankBMin } };
    // Bank B starts at address 08. PAD1 of bank B uses 08 too, but under command 40, so an address
    // means something only together with its command.
    constexpr PayloadItem payload78[] { { PayloadKind::Constant, 0x08 }, { PayloadKind::ParameterValue, Knob1BankBMax } };
    constexpr PayloadItem payload79[] { { PayloadKind::Constant, 0x09 }, { PayloadKind::ParameterValue, Knob2BankBCC } };
    constexpr PayloadItem payload80[] { { PayloadKind::Constant, 0x09 }, { PayloadKind::ParameterValue, Knob2BankBMin } };
    constexpr PayloadItem payload81[] { { PayloadKind::Constant, 0x09 }, { PayloadKind::ParameterValue, Knob2BankBMax } };
    constexpr PayloadItem payload82[] { { PayloadKind::Constant, 0x0A }, { PayloadKind::ParameterValue, Knob3BankBCC } };
    constexpr PayloadItem payload83[] { { PayloadKind::Constant, 0x0A }, { PayloadKind::ParameterValue, Knob3BankBMin } };
    constexpr PayloadItem payload84[] { { PayloadKind::Constant, 0x0A }, { PayloadKind::ParameterValue, Knob3BankBMax } };
    // Traced for the minimum of knob 3 in bank B: the address is 8 + 2, or 0A, and 52 + 30 + 1
    // gives payload83. CommandTable pairs it with command 31, so the sync job matches on 31
    // followed by 0A.
    constexpr PayloadItem payload85[] { { PayloadKind::Constant, 0x0B }, { PayloadKind::ParameterValue, Knob4BankBCC } };
    constexpr PayloadItem payload86[] { { PayloadKind::Constant, 0x0B }, { PayloadKind::ParameterValue, Knob4BankBMin } };
    constexpr PayloadItem payload87[] { { PayloadKind::Constant, 0x0B }, { PayloadKind::ParameterValue, Knob4BankBMax } };
    constexpr PayloadItem payload88[] { { PayloadKind::Constant, 0x0C }, { PayloadKind::ParameterValue, Knob5BankBCC } };
    constexpr PayloadItem payload89[] { { PayloadKind::Constant, 0x0C }, { PayloadKind::ParameterValue, Knob5BankBMin } };
    constexpr PayloadItem payload90[] { { PayloadKind::Constant, 0x0C }, { PayloadKind::ParameterValue, Knob5BankBMax } };
    constexpr PayloadItem payload91[] { { PayloadKind::Constant, 0x0D }, { PayloadKind::ParameterValue, Knob6BankBCC } };
    constexpr PayloadItem payload92[] { { PayloadKind::Constant, 0x0D }, { PayloadKind::ParameterValue, Knob6BankBMin } };
    // Address 0D is 13, which is 8 + 5 for the sixth knob of bank B, and 52 + 39 gives payload91.
    constexpr PayloadItem payload93[] { { PayloadKind::Constant, 0x0D }, { PayloadKind::ParameterValue, Knob6BankBMax } };
    constexpr PayloadItem payload94[] { { PayloadKind::Constant, 0x0E }, { PayloadKind::ParameterValue, Knob7BankBCC } };
    constexpr PayloadItem payload95[] { { PayloadKind::Constant, 0x0E }, { PayloadKind::ParameterValue, Knob7BankBMin } };
    constexpr PayloadItem payload96[] { { PayloadKind::Constant, 0x0E }, { PayloadKind::ParameterValue, Knob7BankBMax } };
    constexpr PayloadItem payload97[] { { PayloadKind::Constant, 0x0F }, { PayloadKind::ParameterValue, Knob8BankBCC } };
    constexpr PayloadItem payload98[] { { PayloadKind::Constant, 0x0F }, { PayloadKind::ParameterValue, Knob8BankBMin } };
    // The highest knob address, 0F. Its three payloads belong to parameters 137 to 139, and the
    // last of these, hex 8B, is where the knob list ends.
    constexpr PayloadItem payload99[] { { PayloadKind::Constant, 0x0F }, { PayloadKind::ParameterValue, Knob8BankBMax } };
    // Serves both FavouriteRead and FavouriteSend: their messages carry the value of
    // FavouriteIndex and not one of their own. The index must therefore be stored before either of
    // them is sent, or the message names the previously stored favourite.
    constexpr PayloadItem payload100[] { { PayloadKind::ParameterValue, FavouriteIndex } };
} // namespace

// Indexed by parameter number, so a row inserted or moved in the middle shifts the meaning of
// every row after it. The names also key the not-known marks that the settings panel adds. The
// numbers read as a starting value, then the lowest and highest: ArpTempo starts at 60 and runs
// from 20 to 300, and the first number lies within the other two in every row. Two rows go past
// 127, Luminance with 255 and ArpTempo with 300, and these are the two wide parameters. The 16 pad
// notes start at 60.
const ParamSpec ParamTable[numParameters] {
    { "PadMidiChannel", 0, 0, 15, nullptr, 0 },
    { "KeyBoardMidiChannel", 0, 0, 15, nullptr, 0 },
    { "Transpose", 0, 0, 25, nullptr, 0 },
    { "Octave", 0, 0, 9, nullptr, 0 },
    { "PitchBandRang", 0, 0, 13, nullptr, 0 },
    { "Gate", 0, 0, 3, nullptr, 0 },
    { "CVType", 0, 0, 2, nullptr, 0 },
    { "Din2USB", 0, 0, 2, nullptr, 0 },
    { "Din2Dout", 0, 0, 2, nullptr, 0 },
    { "Dout2USB", 0, 0, 2, nullptr, 0 },
    { "MidiOutClock", 0, 0, 3, nullptr, 0 },
    { "MidiOutArpNote", 0, 0, 3, nullptr, 0 },
    { "KeyBoardSound", 0, 0, 127, nullptr, 0 },
    { "PadSound", 0, 0, 10, nullptr, 0 },
    { "Luminance", 255, 0, 255, nullptr, 0 },
    { "InternalSounds", 0, 0, 1, nullptr, 0 },
    { "KnobBank", 0, 0, 1, nullptr, 0 },
    { "PadBank", 0, 0, 1, nullptr, 0 },
    { "ArpSwitch", 0, 0, 1, nullptr, 0 },
    { "ArpTimeDiv", 0, 0, 8, nullptr, 0 },
    { "ArpOctave", 0, 0, 4, nullptr, 0 },
    { "ArpTempoTaps", 0, 0, 3, nullptr, 0 },
    { "ArpClock", 0, 0, 2, nullptr, 0 },
    { "ArpMode", 0, 0, 6, nullptr, 0 },
    { "ArpTempo", 60, 20, 300, nullptr, 0 },
    { "ArpLatch", 0, 0, 2, nullptr, 0 },
    { "ArpSwing", 0, 0, 10, nullptr, 0 },
    { "ArpTrigger", 0, 0, 2, nullptr, 0 },
    { "EffectFilter", 0, 0, 127, nullptr, 0 },
    { "EffectResonance", 0, 0, 127, nullptr, 0 },
    { "EffectReverb", 0, 0, 127, nullptr, 0 },
    { "EffectChorus", 0, 0, 127, nullptr, 0 },
    { "EffectAttack", 0, 0, 127, nullptr, 0 },
    { "EffectRelease", 0, 0, 127, nullptr, 0 },
    { "EffectEQLow", 0, 0, 127, nullptr, 0 },
    { "EffectEQHigh", 0, 0, 127, nullptr, 0 },
    { "PAD1BankANote", 60, 0, 127, nullptr, 0 },
    { "PAD1BankACC", 0, 0, 127, nullptr, 0 },
    { "PAD1BankAPC", 0, 0, 127, nullptr, 0 },
    { "PAD2BankANote", 60, 0, 127, nullptr, 0 },
    { "PAD2BankACC", 0, 0, 127, nullptr, 0 },
    { "PAD2BankAPC", 0, 0, 127, nullptr, 0 },
    { "PAD3BankANote", 60, 0, 127, nullptr, 0 },
    { "PAD3BankACC", 0, 0, 127, nullptr, 0 },
    { "PAD3BankAPC", 0, 0, 127, nullptr, 0 },
    { "PAD4BankANote", 60, 0, 127, nullptr, 0 },
    { "PAD4BankACC", 0, 0, 127, nullptr, 0 },
    { "PAD4BankAPC", 0, 0, 127, nullptr, 0 },
    { "PAD5BankANote", 60, 0, 127, nullptr, 0 },
    { "PAD5BankACC", 0, 0, 127, nullptr, 0 },
    { "PAD5BankAPC", 0, 0, 127, nullptr, 0 },
    { "PAD6BankANote", 60, 0, 127, nullptr, 0 },
    { "PAD6BankACC", 0, 0, 127, nullptr, 0 },
    { "PAD6BankAPC", 0, 0, 127, nullptr, 0 },
    { "PAD7BankANote", 60, 0, 127, nullptr, 0 },
    { "PAD7BankACC", 0, 0, 127, nullptr, 0 },
    { "PAD7BankAPC", 0, 0, 127, nullptr, 0 },
    { "PAD8BankANote", 60, 0, 127, nullptr, 0 },
    { "PAD8BankACC", 0, 0, 127, nullptr, 0 },
    { "PAD8BankAPC", 0, 0, 127, nullptr, 0 },
    { "PAD1BankBNote", 60, 0, 127, nullptr, 0 },
    { "PAD1BankBCC", 0, 0, 127, nullptr, 0 },
    { "PAD1BankBPC", 0, 0, 127, nullptr, 0 },
    { "PAD2BankBNote", 60, 0, 127, nullptr, 0 },
    { "PAD2BankBCC", 0, 0, 127, nullptr, 0 },
    { "PAD2BankBPC", 0, 0, 127, nullptr, 0 },
    { "PAD3BankBNote", 60, 0, 127, nullptr, 0 },
    { "PAD3BankBCC", 0, 0, 127, nullptr, 0 },
    { "PAD3BankBPC", 0, 0, 127, nullptr, 0 },
    { "PAD4BankBNote", 60, 0, 127, nullptr, 0 },
    { "PAD4BankBCC", 0, 0, 127, nullptr, 0 },
    { "PAD4BankBPC", 0, 0, 127, nullptr, 0 },
    { "PAD5BankBNote", 60, 0, 127, nullptr, 0 },
    { "PAD5BankBCC", 0, 0, 127, nullptr, 0 },
    { "PAD5BankBPC", 0, 0, 127, nullptr, 0 },
    { "PAD6BankBNote", 60, 0, 127, nullptr, 0 },
    { "PAD6BankBCC", 0, 0, 127, nullptr, 0 },
    { "PAD6BankBPC", 0, 0, 127, nullptr, 0 },
    { "PAD7BankBNote", 60, 0, 127, nullptr, 0 },
    { "PAD7BankBCC", 0, 0, 127, nullptr, 0 },
    { "PAD7BankBPC", 0, 0, 127, nullptr, 0 },
    { "PAD8BankBNote", 60, 0, 127, nullptr, 0 },
    { "PAD8BankBCC", 0, 0, 127, nullptr, 0 },
    { "PAD8BankBPC", 0, 0, 127, nullptr, 0 },
    { "JoyStickXMode", 0, 0, 2, nullptr, 0 },
    { "JoyStickXSingleCC", 0, 0, 127, nullptr, 0 },
    { "JoyStickXLeftCC", 0, 0, 127, nullptr, 0 },
    { "JoyStickXRightCC", 0, 0, 127, nullptr, 0 },
    { "JoyStickYMode", 0, 0, 2, nullptr, 0 },
    { "JoyStickYSingleCC", 0, 0, 127, nullptr, 0 },
    { "JoyStickYLeftCC", 0, 0, 127, nullptr, 0 },
    { "JoyStickYRightCC", 0, 0, 127, nullptr, 0 },
    { "Knob1BankACC", 0, 0, 127, nullptr, 0 },
    { "Knob1BankAMin", 0, 0, 127, nullptr, 0 },
    { "Knob1BankAMax", 0, 0, 127, nullptr, 0 },
    { "Knob2BankACC", 0, 0, 127, nullptr, 0 },
    { "Knob2BankAMin", 0, 0, 127, nullptr, 0 },
    { "Knob2BankAMax", 0, 0, 127, nullptr, 0 },
    { "Knob3BankACC", 0, 0, 127, nullptr, 0 },
    { "Knob3BankAMin", 0, 0, 127, nullptr, 0 },
    { "Knob3BankAMax", 0, 0, 127, nullptr, 0 },
    { "Knob4BankACC", 0, 0, 127, nullptr, 0 },
    { "Knob4BankAMin", 0, 0, 127, nullptr, 0 },
    { "Knob4BankAMax", 0, 0, 127, nullptr, 0 },
    { "Knob5BankACC", 0, 0, 127, nullptr, 0 },
    { "Knob5BankAMin", 0, 0, 127, nullptr, 0 },
    { "Knob5BankAMax", 0, 0, 127, nullptr, 0 },
    { "Knob6BankACC", 0, 0, 127, nullptr, 0 },
    { "Knob6BankAMin", 0, 0, 127, nullptr, 0 },
    { "Knob6BankAMax", 0, 0, 127, nullptr, 0 },
    { "Knob7BankACC", 0, 0, 127, nullptr, 0 },
    { "Knob7BankAMin", 0, 0, 127, nullptr, 0 },
    { "Knob7BankAMax", 0, 0, 127, nullptr, 0 },
    { "Knob8BankACC", 0, 0, 127, nullptr, 0 },
    { "Knob8BankAMin", 0, 0, 127, nullptr, 0 },
    { "Knob8BankAMax", 0, 0, 127, nullptr, 0 },
    { "Knob1BankBCC", 0, 0, 127, nullptr, 0 },
    { "Knob1BankBMin", 0, 0, 127, nullptr, 0 },
    { "Knob1BankBMax", 0, 0, 127, nullptr, 0 },
    { "Knob2BankBCC", 0, 0, 127, nullptr, 0 },
    { "Knob2BankBMin", 0, 0, 127, nullptr, 0 },
    { "Knob2BankBMax", 0, 0, 127, nullptr, 0 },
    { "Knob3BankBCC", 0, 0, 127, nullptr, 0 },
    { "Knob3BankBMin", 0, 0, 127, nullptr, 0 },
    { "Knob3BankBMax", 0, 0, 127, nullptr, 0 },
    { "Knob4BankBCC", 0, 0, 127, nullptr, 0 },
    { "Knob4BankBMin", 0, 0, 127, nullptr, 0 },
    { "Knob4BankBMax", 0, 0, 127, nullptr, 0 },
    { "Knob5BankBCC", 0, 0, 127, nullptr, 0 },
    { "Knob5BankBMin", 0, 0, 127, nullptr, 0 },
    { "Knob5BankBMax", 0, 0, 127, nullptr, 0 },
    { "Knob6BankBCC", 0, 0, 127, nullptr, 0 },
    { "Knob6BankBMin", 0, 0, 127, nullptr, 0 },
    { "Knob6BankBMax", 0, 0, 127, nullptr, 0 },
    { "Knob7BankBCC", 0, 0, 127, nullptr, 0 },
    { "Knob7BankBMin", 0, 0, 127, nullptr, 0 },
    { "Knob7BankBMax", 0, 0, 127, nullptr, 0 },
    { "Knob8BankBCC", 0, 0, 127, nullptr, 0 },
    { "Knob8BankBMin", 0, 0, 127, nullptr, 0 },
    { "Knob8BankBMax", 0, 0, 127, nullptr, 0 },
    { "FavouriteIndex", 0, 0, 7, nullptr, 0 },
    { "FavouriteRead", 0, 0, 1, nullptr, 0 },
    { "FavouriteSend", 0, 0, 1, nullptr, 0 },
    { "FactoryReset", 0, 0, 1, nullptr, 0 },
};

// Also indexed by parameter number, in the same order as ParamTable. A row gives the command byte,
// the payload and its item count. The count must match the array, as the pointer does not carry a
// length and the sync job walks as many items as the low byte of the count says. Rows that share a
// message repeat it: PAD1BankACC gives 40 with payload34, just as PAD1BankANote does.
// FavouriteIndex has command 00 and no payload, since it is stored and not sent by itself;
// FactoryReset has a command, 7D, but nothing to carry.
const CommandSpec CommandTable[numParameters] {
    { 0x1C, payload0, 1 }, // PadMidiChannel
    { 0x1B, payload1, 1 }, // KeyBoardMidiChannel
    { 0x19, payload2, 1 }, // Transpose
    { 0x1A, payload3, 1 }, // Octave
    { 0x47, payload4, 1 }, // PitchBandRang
    { 0x48, payload5, 1 }, // Gate
    { 0x49, payload6, 1 }, // CVType
    { 0x4A, payload7, 3 }, // Din2USB
    { 0x4A, payload7, 3 }, // Din2Dout
    { 0x4A, payload7, 3 }, // Dout2USB
    { 0x4D, payload8, 1 }, // MidiOutClock
    { 0x4E, payload9, 1 }, // MidiOutArpNote
    { 0x1E, payload10, 1 }, // KeyBoardSound
    { 0x1F, payload11, 1 }, // PadSound
    { 0x4B, payload12, 1 }, // Luminance
    { 0x44, payload13, 1 }, // InternalSounds
    { 0x45, payload14, 1 }, // KnobBank
    { 0x46, payload15, 1 }, // PadBank
    { 0x10, payload16, 1 }, // ArpSwitch
    { 0x11, payload17, 1 }, // ArpTimeDiv
    { 0x12, payload18, 1 }, // ArpOctave
    { 0x13, payload19, 1 }, // ArpTempoTaps
    { 0x14, payload20, 1 }, // ArpClock
    { 0x15, payload21, 1 }, // ArpMode
    { 0x16, payload22, 1 }, // ArpTempo
    { 0x17, payload23, 1 }, // ArpLatch
    { 0x18, payload24, 1 }, // ArpSwing
    { 0x4C, payload25, 1 }, // ArpTrigger
    { 0x34, payload26, 2 }, // EffectFilter
    { 0x34, payload27, 2 }, // EffectResonance
    { 0x34, payload28, 2 }, // EffectReverb
    { 0x34, payload29, 2 }, // EffectChorus
    { 0x34, payload30, 2 }, // EffectAttack
    { 0x34, payload31, 2 }, // EffectRelease
    { 0x34, payload32, 2 }, // EffectEQLow
    { 0x34, payload33, 2 }, // EffectEQHigh
    { 0x40, payload34, 4 }, // PAD1BankANote
    { 0x40, payload34, 4 }, // PAD1BankACC
    { 0x40, payload34, 4 }, // PAD1BankAPC
    { 0x40, payload35, 4 }, // PAD2BankANote
    { 0x40, payload35, 4 }, // PAD2BankACC
    { 0x40, payload35, 4 }, // PAD2BankAPC
    { 0x40, payload36, 4 }, // PAD3BankANote
    { 0x40, payload36, 4 }, // PAD3BankACC
    { 0x40, payload36, 4 }, // PAD3BankAPC
    { 0x40, payload37, 4 }, // PAD4BankANote
    { 0x40, payload37, 4 }, // PAD4BankACC
    { 0x40, payload37, 4 }, // PAD4BankAPC
    { 0x40, payload38, 4 }, // PAD5BankANote
    { 0x40, payload38, 4 }, // PAD5BankACC
    { 0x40, payload38, 4 }, // PAD5BankAPC
    { 0x40, payload39, 4 }, // PAD6BankANote
    { 0x40, payload39, 4 }, // PAD6BankACC
    { 0x40, payload39, 4 }, // PAD6BankAPC
    { 0x40, payload40, 4 }, // PAD7BankANote
    { 0x40, payload40, 4 }, // PAD7BankACC
    { 0x40, payload40, 4 }, // PAD7BankAPC
    { 0x40, payload41, 4 }, // PAD8BankANote
    { 0x40, payload41, 4 }, // PAD8BankACC
    { 0x40, payload41, 4 }, // PAD8BankAPC
    { 0x40, payload42, 4 }, // PAD1BankBNote
    { 0x40, payload42, 4 }, // PAD1BankBCC
    { 0x40, payload42, 4 }, // PAD1BankBPC
    { 0x40, payload43, 4 }, // PAD2BankBNote
    { 0x40, payload43, 4 }, // PAD2BankBCC
    { 0x40, payload43, 4 }, // PAD2BankBPC
    { 0x40, payload44, 4 }, // PAD3BankBNote
    { 0x40, payload44, 4 }, // PAD3BankBCC
    { 0x40, payload44, 4 }, // PAD3BankBPC
    { 0x40, payload45, 4 }, // PAD4BankBNote
    { 0x40, payload45, 4 }, // PAD4BankBCC
    { 0x40, payload45, 4 }, // PAD4BankBPC
    { 0x40, payload46, 4 }, // PAD5BankBNote
    { 0x40, payload46, 4 }, // PAD5BankBCC
    { 0x40, payload46, 4 }, // PAD5BankBPC
    { 0x40, payload47, 4 }, // PAD6BankBNote
    { 0x40, payload47, 4 }, // PAD6BankBCC
    { 0x40, payload47, 4 }, // PAD6BankBPC
    { 0x40, payload48, 4 }, // PAD7BankBNote
    { 0x40, payload48, 4 }, // PAD7BankBCC
    { 0x40, payload48, 4 }, // PAD7BankBPC
    { 0x40, payload49, 4 }, // PAD8BankBNote
    { 0x40, payload49, 4 }, // PAD8BankBCC
    { 0x40, payload49, 4 }, // PAD8BankBPC
    { 0x41, payload50, 5 }, // JoyStickXMode
    { 0x41, payload50, 5 }, // JoyStickXSingleCC
    { 0x41, payload50, 5 }, // JoyStickXLeftCC
    { 0x41, payload50, 5 }, // JoyStickXRightCC
    { 0x41, payload51, 5 }, // JoyStickYMode
    { 0x41, payload51, 5 }, // JoyStickYSingleCC
    { 0x41, payload51, 5 }, // JoyStickYLeftCC
    { 0x41, payload51, 5 }, // JoyStickYRightCC
    { 0x30, payload52, 2 }, // Knob1BankACC
    { 0x31, payload53, 2 }, // Knob1BankAMin
    { 0x32, payload54, 2 }, // Knob1BankAMax
    { 0x30, payload55, 2 }, // Knob2BankACC
    { 0x31, payload56, 2 }, // Knob2BankAMin
    { 0x32, payload57, 2 }, // Knob2BankAMax
    { 0x30, payload58, 2 }, // Knob3BankACC
    { 0x31, payload59, 2 }, // Knob3BankAMin
    { 0x32, payload60, 2 }, // Knob3BankAMax
    { 0x30, payload61, 2 }, // Knob4BankACC
    { 0x31, payload62, 2 }, // Knob4BankAMin
    { 0x32, payload63, 2 }, // Knob4BankAMax
    { 0x30, payload64, 2 }, // Knob5BankACC
    { 0x31, payload65, 2 }, // Knob5BankAMin
    { 0x32, payload66, 2 }, // Knob5BankAMax
    { 0x30, payload67, 2 }, // Knob6BankACC
    { 0x31, payload68, 2 }, // Knob6BankAMin
    { 0x32, payload69, 2 }, // Knob6BankAMax
    { 0x30, payload70, 2 }, // Knob7BankACC
    { 0x31, payload71, 2 }, // Knob7BankAMin
    { 0x32, payload72, 2 }, // Knob7BankAMax
    { 0x30, payload73, 2 }, // Knob8BankACC
    { 0x31, payload74, 2 }, // Knob8BankAMin
    { 0x32, payload75, 2 }, // Knob8BankAMax
    { 0x30, payload76, 2 }, // Knob1BankBCC
    { 0x31, payload77, 2 }, // Knob1BankBMin
    { 0x32, payload78, 2 }, // Knob1BankBMax
    { 0x30, payload79, 2 }, // Knob2BankBCC
    { 0x31, payload80, 2 }, // Knob2BankBMin
    { 0x32, payload81, 2 }, // Knob2BankBMax
    { 0x30, payload82, 2 }, // Knob3BankBCC
    { 0x31, payload83, 2 }, // Knob3BankBMin
    { 0x32, payload84, 2 }, // Knob3BankBMax
    { 0x30, payload85, 2 }, // Knob4BankBCC
    { 0x31, payload86, 2 }, // Knob4BankBMin
    { 0x32, payload87, 2 }, // Knob4BankBMax
    { 0x30, payload88, 2 }, // Knob5BankBCC
    { 0x31, payload89, 2 }, // Knob5BankBMin
    { 0x32, payload90, 2 }, // Knob5BankBMax
    { 0x30, payload91, 2 }, // Knob6BankBCC
    { 0x31, payload92, 2 }, // Knob6BankBMin
    { 0x32, payload93, 2 }, // Knob6BankBMax
    { 0x30, payload94, 2 }, // Knob7BankBCC
    { 0x31, payload95, 2 }, // Knob7BankBMin
    { 0x32, payload96, 2 }, // Knob7BankBMax
    { 0x30, payload97, 2 }, // Knob8BankBCC
    { 0x31, payload98, 2 }, // Knob8BankBMin
    { 0x32, payload99, 2 }, // Knob8BankBMax
    { 0x00, nullptr, 0 }, // FavouriteIndex
    { 0x42, payload100, 1 }, // FavouriteRead
    { 0x43, payload100, 1 }, // FavouriteSend
    { 0x7D, nullptr, 0 }, // FactoryReset
};

// One row per message, not per parameter, so the position here is not a parameter number. The
// three rows a pad has in CommandTable become one. No two rows share both command and address: the
// pair 40 and 0A, for example, leads to payload44 alone, and from there to the three parameters of
// that pad. Left out are the wide commands 16 and 4B, the favourite commands 42 and 43, and the
// reset 7D. The knob rows are grouped by command, first 30, then 31, then 32, unlike CommandTable,
// which keeps a knob's three together.
const CommandSpec ResolverTable[numResolverRows] {
    { 0x1C, payload0, 1 },
    { 0x1B, payload1, 1 },
    { 0x19, payload2, 1 },
    { 0x1A, payload3, 1 },
    { 0x47, payload4, 1 },
    { 0x48, payload5, 1 },
    { 0x49, payload6, 1 },
    { 0x4A, payload7, 3 },
    { 0x4D, payload8, 1 },
    { 0x4E, payload9, 1 },
    { 0x1E, payload10, 1 },
    { 0x1F, payload11, 1 },
    { 0x44, payload13, 1 },
    { 0x45, payload14, 1 },
    { 0x46, payload15, 1 },
    { 0x10, payload16, 1 },
    { 0x11, payload17, 1 },
    { 0x12, payload18, 1 },
    { 0x13, payload19, 1 },
    { 0x14, payload20, 1 },
    { 0x15, payload21, 1 },
    { 0x17, payload23, 1 },
    { 0x18, payload24, 1 },
    { 0x4C, payload25, 1 },
    { 0x34, payload26, 2 },
    { 0x34, payload27, 2 },
    { 0x34, payload28, 2 },
    { 0x34, payload29, 2 },
    { 0x34, payload30, 2 },
    { 0x34, payload31, 2 },
    { 0x34, payload32, 2 },
    { 0x34, payload33, 2 },
    { 0x40, payload34, 4 },
    { 0x40, payload35, 4 },
    { 0x40, payload36, 4 },
    { 0x40, payload37, 4 },
    { 0x40, payload38, 4 },
    { 0x40, payload39, 4 },
    { 0x40, payload40, 4 },
    { 0x40, payload41, 4 },
    { 0x40, payload42, 4 },
    { 0x40, payload43, 4 },
    { 0x40, payload44, 4 },
    { 0x40, payload45, 4 },
    { 0x40, payload46, 4 },
    { 0x40, payload47, 4 },
    { 0x40, payload48, 4 },
    { 0x40, payload49, 4 },
    { 0x41, payload50, 5 },
    { 0x41, payload51, 5 },
    { 0x30, payload52, 2 },
    { 0x30, payload55, 2 },
    { 0x30, payload58, 2 },
    { 0x30, payload61, 2 },
    { 0x30, payload64, 2 },
    { 0x30, payload67, 2 },
    { 0x30, payload70, 2 },
    { 0x30, payload73, 2 },
    { 0x30, payload76, 2 },
    { 0x30, payload79, 2 },
    { 0x30, payload82, 2 },
    { 0x30, payload85, 2 },
    { 0x30, payload88, 2 },
    { 0x30, payload91, 2 },
    { 0x30, payload94, 2 },
    { 0x30, payload97, 2 },
    { 0x31, payload53, 2 },
    { 0x31, payload56, 2 },
    { 0x31, payload59, 2 },
    { 0x31, payload62, 2 },
    { 0x31, payload65, 2 },
    { 0x31, payload68, 2 },
    { 0x31, payload71, 2 },
    { 0x31, payload74, 2 },
    { 0x31, payload77, 2 },
    { 0x31, payload80, 2 },
    { 0x31, payload83, 2 },
    { 0x31, payload86, 2 },
    { 0x31, payload89, 2 },
    { 0x31, payload92, 2 },
    { 0x31, payload95, 2 },
    { 0x31, payload98, 2 },
    { 0x32, payload54, 2 },
    { 0x32, payload57, 2 },
    { 0x32, payload60, 2 },
    { 0x32, payload63, 2 },
    { 0x32, payload66, 2 },
    { 0x32, payload69, 2 },
    { 0x32, payload72, 2 },
    { 0x32, payload75, 2 },
    { 0x32, payload78, 2 },
    { 0x32, payload81, 2 },
    { 0x32, payload84, 2 },
    { 0x32, payload87, 2 },
    { 0x32, payload90, 2 },
    { 0x32, payload93, 2 },
    { 0x32, payload96, 2 },
    { 0x32, payload99, 2 },
};

// Returns the first of numWideParameters entries. The array is static, so the pointer stays valid
// for the whole run and the caller must not free it; the length is not part of the result and has
// to come from numWideParameters.
const WideParameter* SiskinTables::wideParameters() noexcept
{
    // The command bytes repeat those CommandTable gives for ArpTempo and Luminance, so a change to
    // one place has to be made in the other. The array's size is fixed by numWideParameters:
    // raising it without adding an entry would leave a zeroed one, which reads as parameter 0,
    // PadMidiChannel, with command 00.
    static constexpr WideParameter wide[numWideParameters] { { ArpTempo, 0x16 }, { Luminance, 0x4B } };
    return wide;
}
} // namespace Solvane::Siskin
