#pragma once

namespace Solvane::PetrelDevSetV010000Types
{
/** The Petrel's settings identifiers: each value is the parameter's SysEx command byte. */
enum PetrelDevSetV010000MidiCmd : int
{
    step1 = 0x10, // steps 1-16: 0x10-0x1F
    keybed = 0x20,
    quantizedOutA = 0x21,
    sequencerOutA = 0x22,
    quantizedOutB = 0x23,
    sequencerOutB = 0x24
};

/** The panel elements that carry a value, numbered 1 to 20 in the panel's order. */
enum PetrelDevSetV010000ElemType : int
{
    elemStep1 = 1, // 1-16
    elemQuantizedOutA = 17,
    elemSequencerOutA = 18,
    elemQuantizedOutB = 19,
    elemSequencerOutB = 20
};

class PetrelDevSetV010000Panel;
} // namespace Solvane::PetrelDevSetV010000Types
