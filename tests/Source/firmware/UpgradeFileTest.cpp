/*
 * Checks the upgrade file from its parts up to the whole: the checksum, the Speck64 cipher, the
 * parsers for key and version text, and then UpgradeFileWriter::build, which combines them. A
 * built file is a 16-byte header of four little-endian words (payload size, payload CRC, firmware
 * version, product version) followed by the payload. With the cipher on, the payload is the
 * encrypted image, also written beside the image as a .speck file. The build tests share a fixture
 * that makes a temporary folder, an image and a valid request, which each test then alters.
 */
#include "firmware/FirmwareCrc32.h"
#include "firmware/FirmwareVersionText.h"
#include "firmware/Speck64.h"
#include "firmware/SpeckKeyText.h"
#include "firmware/UpgradeFileWriter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Solvane::Firmware;

namespace
{
using Bytes = std::vector<uint8_t>;

// A file that is missing or cannot be read gives an empty vector, so comparisons with expected
// bytes fail instead of crashing.
Bytes bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    const auto* p = static_cast<const uint8_t*> (block.getData());
    return Bytes (p, p + block.getSize());
}

Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const uint8_t*> (block.getData());
    return Bytes (p, p + block.getSize());
}

// Key of the designers' published test vector, in byte order: the lowest 32-bit word comes first,
// and each word has its low byte first.
const Speck64::Key paperKey { 0x00, 0x01, 0x02, 0x03, 0x08, 0x09, 0x0A, 0x0B,
                              0x10, 0x11, 0x12, 0x13, 0x18, 0x19, 0x1A, 0x1B };
// Has to spell the same bytes as paperKey, since build tests encrypt through this text and compare
// with results computed from the array.
const char* paperKeyText = "00 01 02 03 08 09 0A 0B 10 11 12 13 18 19 1A 1B";

struct UpgradeFileFixture : ::testing::Test
{
    juce::TemporaryFile folderFile;
    juce::File folder;

    void SetUp() override
    {
        folder = folderFile.getFile();
        folder.createDirectory();
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File image (const juce::String& content, const juce::String& name = "fw.bin")
    {
        auto file = folder.getChildFile (name);
        file.deleteFile();
        file.create(); // an empty image is a file of no bytes, not a missing one
        file.replaceWithData (content.toRawUTF8(), content.getNumBytesAsUTF8());
        // replaceWithData deletes the file when given no bytes, so an empty image has to be
        // created again after it.
        if (content.isEmpty())
            file.create();
        return file;
    }

    // A request that builds as it stands. The output path is left unset, which puts the result
    // beside the image, and the key matters only once a test turns the cipher on.
    UpgradeFileWriter::Request request (const juce::File& imageFile)
    {
        UpgradeFileWriter::Request r;
        r.imagePath = imageFile.getFullPathName();
        r.firmwareVersion = "1.2.3";
        r.productVersion = "4.5";
        r.keyText = paperKeyText;
        return r;
    }
};
} // namespace

TEST (FirmwareCrc32, CheckValueAndChaining)
{
    const char* text = "123456789";
    EXPECT_EQ (crc32 (0, text, 9), 0xCBF43926u);
    // Passing the first result in as the start value continues the sum: four bytes and then five
    // give the same value as all nine at once.
    EXPECT_EQ (crc32 (crc32 (0, text, 4), text + 4, 5), 0xCBF43926u);
    // No bytes means the start value comes back unchanged, so an empty chunk in a chain does no
    // harm.
    EXPECT_EQ (crc32 (0x12345678u, text, 0), 0x12345678u);
    EXPECT_EQ (crc32 (0, "", 0), 0u);
}

TEST (Speck64, DesignersTestVectorBothWays)
{
    const Speck64 cipher (paperKey);
    uint8_t block[8] = { 0x2D, 0x43, 0x75, 0x74, 0x74, 0x65, 0x72, 0x3B }; // "-Cutter;"
    cipher.encryptBytes (block);
    EXPECT_EQ (Bytes (block, block + 8), (Bytes { 0x8B, 0x02, 0x4E, 0x45, 0x48, 0xA5, 0x6F, 0x8C }));

    // Here the block is given as two words instead of bytes. The first four encrypted bytes 8B 02
    // 4E 45, low byte first, are 0x454E028B, so both directions are tied to the same byte order.
    const auto plain = cipher.decrypt ({ 0x454E028Bu, 0x8C6FA548u });
    EXPECT_EQ (plain[0], 0x7475432Du);
    EXPECT_EQ (plain[1], 0x3B726574u);
}

TEST (SpeckKeyText, SeparatorsCaseAndLength)
{
    EXPECT_EQ (SpeckKeyText::parse (paperKeyText), paperKey);
    // Spaces, a dash, a colon, missing separators and lower-case digits may be mixed freely.
    EXPECT_EQ (SpeckKeyText::parse ("000102030809 0a0b-10111213:18191a1b"), paperKey);
    EXPECT_EQ (SpeckKeyText::parse (juce::String (paperKeyText) + " FF EE"), paperKey) << "digits after the 32nd do nothing";

    // The third text has 31 digits, one short of a full key, and the last has no hex digit at all.
    for (auto* refused : { "", "00 01 02", "00 01 02 03 08 09 0A 0B 10 11 12 13 18 19 1A 1", "zz" })
        EXPECT_FALSE (SpeckKeyText::parse (refused).has_value()) << refused;

    // The raw parse never writes past its buffer, however long the text.
    uint8_t buffer[3] = { 0, 0, 0xAA };
    EXPECT_EQ (SpeckKeyText::parseHexDigits ("12345678", buffer, 2), 4);
    EXPECT_EQ (buffer[0], 0x12);
    EXPECT_EQ (buffer[1], 0x34);
    EXPECT_EQ (buffer[2], 0xAA);

    EXPECT_EQ (SpeckKeyText::parse (SpeckKeyText::defaultKey),
               (Speck64::Key { 0x4E, 0x7A, 0x2D, 0xC5, 0x93, 0x6F, 0x5B, 0xD8, 0x37, 0xA2, 0x5C, 0xE1, 0x48, 0xF4, 0x9B, 0x66 }));
}

TEST (FirmwareVersionText, PacksOrRefuses)
{
    // Each field takes one byte, the first one highest: 1.2.3 becomes 0x010203. A missing third
    // field counts as 0, as does a field without digits, so " 2.x.7" gives 0x020007. Letters after
    // the digits are ignored.
    const struct { const char* text; int expected; } accepted[] = {
        { "1.2.3", 0x010203 }, { "1.4", 0x010400 }, { "1.", 0x010000 }, { "1.2.3b", 0x010203 },
        { "255.255.255", 0xFFFFFF }, { "0.0", 0 }, { " 2.x.7", 0x020007 },
    };
    for (auto& row : accepted)
    {
        const auto packed = FirmwareVersionText::parse (row.text);
        // An assertion, because the next line reads the value and must not do so when parsing
        // refused the text.
        ASSERT_TRUE (packed.has_value()) << row.text;
        EXPECT_EQ (*packed, row.expected) << row.text;
    }

    // One dot is the minimum, three fields the maximum, and a field must lie in 0 to 255. The last
    // text exceeds 32 bits and must be refused, not wrapped into range.
    for (auto* refused : { "7", "", "1.300", "1.2.3.4", "-1.2", "1.256.0", "1.2.99999999999" })
        EXPECT_FALSE (FirmwareVersionText::parse (refused).has_value()) << refused;
}

TEST_F (UpgradeFileFixture, PlainFileIsByteExact)
{
    const auto fw = image ("123456789");
    const auto result = UpgradeFileWriter::build (request (fw));
    ASSERT_TRUE (result.ok) << result.error;

    EXPECT_EQ (result.output, folder.getChildFile ("fw.bin.out.bin"));
    // Size 9, CRC 0xCBF43926, firmware 1.2.3 as 0x010203 and product 4.5 as 0x040500, each with
    // its low byte first. Written by hand so that a change to the header order or byte order fails
    // here.
    Bytes expected { 0x09, 0, 0, 0, 0x26, 0x39, 0xF4, 0xCB, 0x03, 0x02, 0x01, 0x00, 0x00, 0x05, 0x04, 0x00 };
    for (char c : std::string ("123456789"))
        expected.push_back ((uint8_t) c);
    EXPECT_EQ (bytesOf (result.output), expected);
    // Without the cipher no encrypted copy may appear.
    EXPECT_FALSE (folder.getChildFile ("fw.bin.speck").exists());
}

TEST_F (UpgradeFileFixture, CipheredFileStartsWithItsSizeAndCrc)
{
    const auto fw = image ("-Cutter;");
    auto r = request (fw);
    r.useCipher = true;
    const auto result = UpgradeFileWriter::build (r);
    ASSERT_TRUE (result.ok) << result.error;

    const auto file = bytesOf (result.output);
    ASSERT_EQ (file.size(), 24u);
    // The size is that of the payload without the header, and the CRC bytes read as 0xDED5BCD3.
    EXPECT_EQ (Bytes (file.begin(), file.begin() + 8), (Bytes { 0x08, 0, 0, 0, 0xD3, 0xBC, 0xD5, 0xDE }));
    // The image is the plaintext of the cipher's test vector, so the payload must equal the known
    // encrypted block.
    EXPECT_EQ (Bytes (file.begin() + 16, file.end()), (Bytes { 0x8B, 0x02, 0x4E, 0x45, 0x48, 0xA5, 0x6F, 0x8C }));
    EXPECT_EQ (bytesOf (folder.getChildFile ("fw.bin.speck")), Bytes (file.begin() + 16, file.end()));
    // The sum covers the encrypted bytes as stored, not the original image.
    EXPECT_EQ (crc32 (0, file.data() + 16, file.size() - 16), result.payloadCrc);
}

TEST_F (UpgradeFileFixture, CipherPadsWithZerosAndAddsNoExtraBlock)
{
    // Lengths round up to the next multiple of 8. A full block gains no padding block, so 8 stays
    // 8 and 16 stays 16, and an empty image gives a header with no payload.
    const struct { int length; size_t encryptedLength; } rows[] = { { 0, 0 }, { 13, 16 }, { 16, 16 }, { 8, 8 } };
    for (auto& row : rows)
    {
        juce::String content;
        // Distinct letters from 'a' on, so 13 bytes run from a to m and the second block starts at
        // i.
        for (int i = 0; i < row.length; ++i)
            content << juce::String::charToString ((juce::juce_wchar) ('a' + i));
        auto r = request (image (content));
        r.useCipher = true;
        const auto result = UpgradeFileWriter::build (r);
        ASSERT_TRUE (result.ok) << row.length << result.error;

        const auto encrypted = bytesOf (folder.getChildFile ("fw.bin.speck"));
        EXPECT_EQ (encrypted.size(), row.encryptedLength) << row.length;
        EXPECT_EQ (result.payloadSize, (uint32_t) row.encryptedLength);
        EXPECT_EQ (bytesOf (result.output).size(), 16 + row.encryptedLength);
        if (row.length == 0)
            EXPECT_EQ (result.payloadCrc, 0u);

        if (row.length == 13)
        {
            // The second block is the last five bytes followed by three zero bytes.
            uint8_t last[8] = { 'i', 'j', 'k', 'l', 'm', 0, 0, 0 };
            Speck64 (paperKey).encryptBytes (last);
            EXPECT_EQ (Bytes (encrypted.begin() + 8, encrypted.end()), Bytes (last, last + 8));
        }
    }
}

// Each block is encrypted on its own with the same key, without any link to its position or to the
// block before it. Chaining the blocks would change the file format and fail here.
TEST_F (UpgradeFileFixture, EqualBlocksEncryptEqually)
{
    auto r = request (image ("ABCDEFGHABCDEFGH"));
    r.useCipher = true;
    ASSERT_TRUE (UpgradeFileWriter::build (r).ok);
    const auto encrypted = bytesOf (folder.getChildFile ("fw.bin.speck"));
    EXPECT_EQ (Bytes (encrypted.begin(), encrypted.begin() + 8), Bytes (encrypted.begin() + 8, encrypted.end()));
}

TEST_F (UpgradeFileFixture, ExistingFilesAreReplacedNotAppended)
{
    const auto fw = image ("123456789");
    // At 300 bytes the old files are longer than the new ones, so both appending and overwriting
    // without cutting the rest would give a wrong size.
    folder.getChildFile ("fw.bin.out.bin").replaceWithText (juce::String::repeatedString ("old", 100));
    folder.getChildFile ("fw.bin.speck").replaceWithText (juce::String::repeatedString ("old", 100));
    auto r = request (fw);
    r.useCipher = true;
    ASSERT_TRUE (UpgradeFileWriter::build (r).ok);
    EXPECT_EQ (folder.getChildFile ("fw.bin.speck").getSize(), 16);
    EXPECT_EQ (folder.getChildFile ("fw.bin.out.bin").getSize(), 32);
}

TEST_F (UpgradeFileFixture, FailuresStopWithAReasonAndTouchNothing)
{
    const auto fw = image ("123456789");
    // Stands where the build would write, so its text shows whether a refused build got as far as
    // the output.
    const auto keptOutput = folder.getChildFile ("kept.bin");
    keptOutput.replaceWithText ("kept");

    struct Row
    {
        const char* what;
        std::function<void (UpgradeFileWriter::Request&)> change;
    };
    // Each row spoils one thing in an otherwise valid request. The encrypted image counts as a
    // forbidden output name because the cipher writes its own copy to that path.
    const Row rows[] = {
        { "firmware version of one field", [] (auto& r) { r.firmwareVersion = "7"; } },
        { "empty product version", [] (auto& r) { r.productVersion = ""; } },
        { "version field above 255", [] (auto& r) { r.firmwareVersion = "1.300"; } },
        { "missing image", [&] (auto& r) { r.imagePath = folder.getChildFile ("missing.bin").getFullPathName(); } },
        { "no image named", [] (auto& r) { r.imagePath = {}; } },
        { "short key with the cipher on", [] (auto& r) { r.useCipher = true; r.keyText = "00 11 22"; } },
        { "output names the image", [&] (auto& r) { r.outputPath = fw.getFullPathName(); } },
        { "output names the encrypted image", [&] (auto& r) { r.outputPath = fw.getFullPathName() + ".speck"; r.useCipher = true; } },
        { "output cannot be written", [&] (auto& r) { r.outputPath = folder.getChildFile ("no/such/dir/x.bin").getFullPathName(); } },
    };

    for (auto& row : rows)
    {
        // Built anew for each row, so one row's change cannot carry over to the next.
        auto r = request (fw);
        if (juce::String (row.what) != "output cannot be written")
            r.outputPath = keptOutput.getFullPathName();
        // Runs after the output path is set, so a row that names its own output replaces kept.bin.
        row.change (r);
        const auto result = UpgradeFileWriter::build (r);
        EXPECT_FALSE (result.ok) << row.what;
        EXPECT_TRUE (result.error.isNotEmpty()) << row.what;
        EXPECT_EQ (keptOutput.loadFileAsString(), "kept") << row.what;
        EXPECT_EQ (fw.loadFileAsString(), "123456789") << row.what;
        // The default name must not appear either, since each request here names its output.
        EXPECT_FALSE (folder.getChildFile ("fw.bin.out.bin").exists()) << row.what;
    }
}
