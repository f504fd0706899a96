#pragma once

#include <juce_core/juce_core.h>

namespace Solvane::Firmware
{
/**
    Wraps a firmware image into an upgrade file: a 16-byte little-endian header (payload size,
    payload CRC-32, packed firmware version, packed product version), then the payload, which is
    the image or, with the cipher on, the image encrypted block by block with Speck64/128 (also
    left beside the image as image + ".speck"). Every failure stops before a file is touched and
    says why; files are written through a temporary file and then replace the old one.
*/
class UpgradeFileWriter
{
public:
    struct Request
    {
        juce::String imagePath;
        juce::String outputPath;          // empty: the image path + ".out.bin"
        juce::String firmwareVersion;
        juce::String productVersion;
        bool useCipher = false;
        juce::String keyText;
    };

    struct Result
    {
        bool ok = false;
        juce::String error;               // the reason shown to the person when !ok
        juce::File output;
        uint32_t payloadSize = 0;
        uint32_t payloadCrc = 0;
        bool payloadEncrypted = false;
    };

    static constexpr int headerSize = 16;

    static Result build (const Request& request);

    /** What build() refuses before it touches any file (versions, key, image, output naming the image); ok when
        the build can be tried, so that a question about replacing a file is asked only then. */
    static juce::Result check (const Request& request);

    static juce::File outputFileFor (const Request& request);
    static juce::File encryptedFileFor (const juce::File& image);

    /** The header's bytes, in file order. */
    static juce::MemoryBlock makeHeader (uint32_t payloadSize, uint32_t payloadCrc, int firmwareVersion, int productVersion);

    /** The image encrypted in 8-byte blocks, the last one completed with zero bytes. */
    static juce::MemoryBlock encrypt (const juce::MemoryBlock& image, const juce::String& keyText);
};
} // namespace Solvane::Firmware
