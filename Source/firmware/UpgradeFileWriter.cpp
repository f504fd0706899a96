/*
 * Turns a request into an upgrade file on disk. build() runs check() first, then reads the image,
 * encrypts it and writes the encrypted copy if the cipher is on, and last writes the header and
 * payload as one file. The header's size and CRC are taken from the payload as stored, so with the
 * cipher on they describe the encrypted, padded bytes. The methods share no state and work out
 * their paths from what they are passed.
 */
#include "UpgradeFileWriter.h"
#include "FirmwareCrc32.h"
#include "FirmwareVersionText.h"
#include "Speck64.h"
#include "SpeckKeyText.h"
#include "common/UserFileWriter.h"

namespace Solvane::Firmware
{
namespace
{
    UpgradeFileWriter::Result failure (const juce::String& why)
    {
        // Only the error is set: ok stays false, and any output, size or CRC gathered so far is
        // dropped.
        UpgradeFileWriter::Result result;
        result.error = why;
        return result;
    }

    void putLittleEndian (juce::MemoryBlock& block, size_t offset, uint32_t value)
    {
        for (size_t i = 0; i < 4; ++i)
            block[offset + i] = (char) (uint8_t) (value >> (8 * i));
    }
} // namespace

juce::File UpgradeFileWriter::outputFileFor (const Request& request)
{
    // With no output path, "fw.bin" gives "fw.bin.out.bin". A relative path is resolved against
    // the working directory at the time of the call.
    const auto path = request.outputPath.isNotEmpty() ? request.outputPath : request.imagePath + ".out.bin";
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::File UpgradeFileWriter::encryptedFileFor (const juce::File& image)
{
    // The suffix is added after the extension rather than replacing it: "fw.bin" gives
    // "fw.bin.speck".
    return juce::File (image.getFullPathName() + ".speck");
}

juce::MemoryBlock UpgradeFileWriter::makeHeader (uint32_t payloadSize, uint32_t payloadCrc, int firmwareVersion, int productVersion)
{
    // The four words at offsets 0, 4, 8 and 12 fill the 16 bytes exactly.
    juce::MemoryBlock header (headerSize, true);
    putLittleEndian (header, 0, payloadSize);
    putLittleEndian (header, 4, payloadCrc);
    putLittleEndian (header, 8, (uint32_t) firmwareVersion);
    putLittleEndian (header, 12, (uint32_t) productVersion);
    return header;
}

juce::MemoryBlock UpgradeFileWriter::encrypt (const juce::MemoryBlock& image, const juce::String& keyText)
{
    const auto key = SpeckKeyText::parse (keyText);
    // An empty block means an unusable key here, but an empty image gives one too; build() has
    // ruled out the first through check().
    if (! key.has_value())
        return {};

    const Speck64 cipher (*key);
    // Rounded up to whole 8-byte blocks: 13 bytes become 16, 16 stay 16 and 0 stays 0. The
    // zero-filled buffer supplies the padding.
    const auto padded = (image.getSize() + 7) / 8 * 8;
    juce::MemoryBlock out (padded, true);
    out.copyFrom (image.getData(), 0, image.getSize());

    auto* bytes = static_cast<uint8_t*> (out.getData());
    for (size_t offset = 0; offset < padded; offset += 8)
        cipher.encryptBytes (bytes + offset);
    return out;
}

juce::Result UpgradeFileWriter::check (const Request& request)
{
    if (! FirmwareVersionText::parse (request.firmwareVersion).has_value())
        return juce::Result::fail ("The firmware version \"" + request.firmwareVersion + "\" is not a version such as 1.2.3.");

    if (! FirmwareVersionText::parse (request.productVersion).has_value())
        return juce::Result::fail ("The product version \"" + request.productVersion + "\" is not a version such as 1.2.3.");

    if (request.useCipher && ! SpeckKeyText::parse (request.keyText).has_value())
        return juce::Result::fail ("The key needs 32 hexadecimal digits (16 bytes).");

    if (request.imagePath.isEmpty())
        return juce::Result::fail ("Choose a firmware file first.");

    const juce::File image (juce::File::isAbsolutePath (request.imagePath)
                                ? juce::File (request.imagePath)
                                : juce::File::getCurrentWorkingDirectory().getChildFile (request.imagePath));
    const auto output = outputFileFor (request);
    // Compared after relative paths are resolved, so a relative and an absolute path to one file
    // match. The encrypted copy's name is refused even with the cipher off.
    if (output == image || output == encryptedFileFor (image))
        return juce::Result::fail ("The upgrade file cannot replace the firmware file or its encrypted copy.");

    if (! image.existsAsFile())
        return juce::Result::fail ("The firmware file " + image.getFullPathName() + " does not exist.");

    return juce::Result::ok();
}

UpgradeFileWriter::Result UpgradeFileWriter::build (const Request& request)
{
    // Checked here too, so a caller need not call check() first; the versions dereferenced for the
    // header rely on it.
    if (const auto checked = check (request); checked.failed())
        return failure (checked.getErrorMessage());

    const auto firmwareVersion = FirmwareVersionText::parse (request.firmwareVersion);
    const auto productVersion = FirmwareVersionText::parse (request.productVersion);
    const juce::File image (juce::File::isAbsolutePath (request.imagePath)
                                ? juce::File (request.imagePath)
                                : juce::File::getCurrentWorkingDirectory().getChildFile (request.imagePath));
    const auto output = outputFileFor (request);
    const auto encryptedImage = encryptedFileFor (image);

    // The inner scope closes the input stream before anything is written.
    juce::MemoryBlock payload;
    {
        juce::FileInputStream in (image);
        if (! in.openedOk())
            return failure ("The firmware file " + image.getFullPathName() + " cannot be read.");
        in.readIntoMemoryBlock (payload);
        if (in.getStatus().failed())
            return failure ("The firmware file " + image.getFullPathName() + " cannot be read.");
    }

    if (payload.getSize() > 0xFFFFFFFFu)
        return failure ("The firmware file is too large.");

    Result result;
    result.output = output;

    if (request.useCipher)
    {
        // From here on payload holds the encrypted bytes, so the size, the CRC and the upgrade
        // file all use them.
        payload = encrypt (payload, request.keyText);
        if (const auto written = UserFileWriter::write (encryptedImage, payload.getData(), payload.getSize()); written.failed())
            return failure ("The encrypted firmware file " + encryptedImage.getFullPathName() + " cannot be written: "
                            + written.getErrorMessage() + ".");
        result.payloadEncrypted = true;
    }

    result.payloadSize = (uint32_t) payload.getSize();
    // Starting from 0 gives the CRC of this payload alone; the header is not covered by it.
    result.payloadCrc = crc32 (0, payload.getData(), payload.getSize());

    auto file = makeHeader (result.payloadSize, result.payloadCrc, *firmwareVersion, *productVersion);
    file.append (payload.getData(), payload.getSize());

    if (const auto written = UserFileWriter::write (output, file.getData(), file.getSize()); written.failed())
        return failure ("The upgrade file " + output.getFullPathName() + " cannot be written: " + written.getErrorMessage() + ".");

    // Set only once the upgrade file has been written, so ok means that every write succeeded.
    result.ok = true;
    return result;
}
} // namespace Solvane::Firmware
