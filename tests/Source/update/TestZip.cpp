/*
 * Builds a ZIP archive in memory from a list of entries. Each entry is written twice: its local
 * header and data go straight to the archive, while its directory record collects in a second
 * stream. That directory follows the last entry, and an end record then tells a reader where it
 * starts. The caller's mode and declared size go in as given, so an archive can contradict its own
 * data.
 */
#include "TestZip.h"

#include <zlib.h>

namespace
{
juce::MemoryBlock deflateRaw (const void* data, size_t size)
{
    z_stream z {};
    // Negative window bits give a bare deflate stream without zlib's header and checksum, the form
    // ZIP entries hold.
    deflateInit2 (&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The bound covers the worst case, so one deflate call with Z_FINISH can end the stream; the
    // block is then cut to the bytes produced.
    juce::MemoryBlock out (deflateBound (&z, (uLong) size));
    z.next_in = (Bytef*) data;
    z.avail_in = (uInt) size;
    z.next_out = (Bytef*) out.getData();
    z.avail_out = (uInt) out.getSize();
    deflate (&z, Z_FINISH);
    out.setSize (z.total_out);
    deflateEnd (&z);
    return out;
}
} // namespace

juce::MemoryBlock TestZip::make (const std::vector<Entry>& entries)
{
    juce::MemoryOutputStream out, directory;
    const juce::uint16 dosTime = 0, dosDate = (juce::uint16) ((44 << 9) | (1 << 5) | 1); // 2024-01-01

    for (auto& e : entries)
    {
        // Taken before the local header is written, because the directory record has to point at
        // that header.
        const auto offset = (juce::uint32) out.getPosition();
        const auto* text = e.content.toRawUTF8();
        const auto trueSize = (juce::uint32) e.content.getNumBytesAsUTF8();
        const auto crc = (juce::uint32) crc32 (0, reinterpret_cast<const Bytef*> (text), trueSize);
        const auto nameLength = (juce::uint16) e.name.getNumBytesAsUTF8();
        const auto stored = e.deflated ? deflateRaw (text, trueSize) : juce::MemoryBlock (text, trueSize);
        const auto* data = stored.getData();
        const auto size = (juce::uint32) stored.getSize();
        // Changes only the size both headers state: "abc" stored with declaredSize 0 states 0, yet
        // its three bytes and their checksum are written.
        const auto declared = e.declaredSize >= 0 ? (juce::uint32) e.declaredSize : trueSize;
        const short method = e.deflated ? 8 : 0;

        out.writeInt (0x04034b50);
        out.writeShort (20);
        out.writeShort (0);
        out.writeShort (method);
        out.writeShort ((short) dosTime);
        out.writeShort ((short) dosDate);
        out.writeInt ((int) crc);
        out.writeInt ((int) size);
        out.writeInt ((int) declared);
        out.writeShort ((short) nameLength);
        out.writeShort (0);
        out.write (e.name.toRawUTF8(), nameLength);
        out.write (data, size);

        directory.writeInt (0x02014b50);
        directory.writeShort (0x031e); // made on Unix
        directory.writeShort (20);
        directory.writeShort (0);
        directory.writeShort (method);
        directory.writeShort ((short) dosTime);
        directory.writeShort ((short) dosDate);
        directory.writeInt ((int) crc);
        directory.writeInt ((int) size);
        directory.writeInt ((int) declared);
        directory.writeShort ((short) nameLength);
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeShort (0);
        // The Unix mode sits in the upper 16 bits of the external attributes: 0100644 is 0x81a4
        // and becomes 0x81a40000.
        directory.writeInt ((int) (e.unixMode << 16));
        directory.writeInt ((int) offset);
        directory.write (e.name.toRawUTF8(), nameLength);
    }

    const auto directoryOffset = (juce::uint32) out.getPosition();
    out << directory.getMemoryBlock();

    // With no entries this record is the whole archive: 22 bytes, its counts, directory size and
    // offset all zero.
    out.writeInt (0x06054b50);
    out.writeShort (0);
    out.writeShort (0);
    out.writeShort ((short) entries.size());
    out.writeShort ((short) entries.size());
    out.writeInt ((int) directory.getDataSize());
    out.writeInt ((int) directoryOffset);
    out.writeShort (0);

    return out.getMemoryBlock();
}
