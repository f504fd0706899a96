#pragma once

#include <cstdint>

namespace Solvane
{
/**
    The 7-in-8 packing that carries 8-bit data in SysEx data bytes, the same on the wire
    for every controller: the data go in groups of seven bytes, each group behind one
    byte whose bit i (bit 0 the lowest) is the top bit of the group's byte i, followed by
    the group's bytes with their top bit cleared. A last group of k bytes takes k + 1
    bytes; a group that holds only its top-bits byte carries nothing.

    Both directions are told the room of their output and stop when it is full: each
    writes exactly the count it returns, never more than outCapacity bytes, and reads
    nothing past the given input length. A caller sizes its buffer with packedSize or
    unpackedSize to have everything converted, and compares the returned count with
    that size when it must know that nothing was left out.
*/
struct SevenInEight
{
    /** The packed length of dataLength bytes; 0 for none. */
    static int packedSize (int dataLength) noexcept;

    /** The number of data bytes that packedLength packed bytes carry; also the most data
        whose packed form fits packedLength bytes. */
    static int unpackedSize (int packedLength) noexcept;

    /** Packs the first length bytes of in into out; returns the number of bytes written.
        When out is too small for all of them, only the leading data bytes whose packed
        form fits are packed. Null pointers, a length or a capacity of 0 write nothing. */
    static int pack (const std::uint8_t* in, int length, std::uint8_t* out, int outCapacity) noexcept;

    /** Unpacks length packed bytes from in into out; returns the number of data bytes
        written, at most outCapacity. A data byte's top bit is taken from its group's
        top-bits byte alone. Null pointers, a length or a capacity of 0 write nothing. */
    static int unpack (const std::uint8_t* in, int length, std::uint8_t* out, int outCapacity) noexcept;
};
} // namespace Solvane
