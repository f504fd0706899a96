#pragma once

namespace Solvane::DunlinDevSetV010000Types
{
/** The Dunlin's settings identifiers: each value is the parameter's SysEx command byte. */
enum DunlinDevSetV010000MidiCmd : int
{
    rowAStep1 = 0x10, // steps 1-8 of Row A: 0x10-0x17
    rowBStep1 = 0x20, // Row B: 0x20-0x27
    rowCStep1 = 0x30, // Row C: 0x30-0x37
    voltageOutA = 0x41,
    voltageOutB = 0x42,
    voltageOutC = 0x43,
    keyboardDisplay = 0x44,
    rowCMode = 0x45,
    ccNumber = 0x46,
    rowAMidiChannel = 0x47,
    rowCMidiChannel = 0x48,
    midiChannelSource = 0x49,
    trigLevelMode = 0x50,
    scale = 0x51
};

/** The panel elements that carry a value, numbered 1 to 35 in the panel's order. */
enum DunlinDevSetV010000ElemType : int
{
    elemRowAStep1 = 1,  // 1-8
    elemRowBStep1 = 9,  // 9-16
    elemRowCStep1 = 17, // 17-24
    elemKeyboard = 25,
    elemVoltageOutA = 26,
    elemVoltageOutB = 27,
    elemVoltageOutC = 28,
    elemRowCMode = 29,
    elemCcNumber = 30,
    elemRowAMidiChannel = 31,
    elemRowCMidiChannel = 32,
    elemMidiChannelSource = 33,
    elemTrigLevelMode = 34,
    elemScale = 35
};

class DunlinDevSetV010000Panel;
} // namespace Solvane::DunlinDevSetV010000Types
