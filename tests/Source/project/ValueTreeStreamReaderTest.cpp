/*
 * Checks the stream reader in both directions: trees written by the framework must come back
 * identical, and cut, hand-made or randomly damaged streams must yield an invalid tree with an
 * outcome that says why. The tests share two steps, streamOf to turn a tree into bytes and read to
 * turn bytes into a tree, while StreamBuilder supplies bytes the framework would not write itself.
 * The last test covers the size limit that project loading applies to a file.
 */
#include "project/ProjectFile.h"
#include "TestHelpers.h"
#include "ValueTreeStreamReader.h"

#include <filesystem>
#include <gtest/gtest.h>

using Outcome = ValueTreeStreamReader::Outcome;

namespace
{
juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

juce::ValueTree read (const juce::MemoryBlock& data, Outcome& outcome)
{
    return ValueTreeStreamReader::read (data.getData(), data.getSize(), outcome);
}

/** A tree with every kind of value the framework writes. */
juce::ValueTree richTree()
{
    juce::ValueTree root ("root");
    root.setProperty ("int", -123456, nullptr);
    // 1 << 40 does not fit in 32 bits, so a reader that narrowed it to an int would lose the
    // value.
    root.setProperty ("int64", (juce::int64) 1 << 40, nullptr);
    root.setProperty ("double", 0.1, nullptr);
    root.setProperty ("true", true, nullptr);
    root.setProperty ("false", false, nullptr);
    // The literal is split before the "e" because a hex escape takes in all hex digits that
    // follow, and would otherwise read \x9fe as one character.
    root.setProperty ("text", juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f" "e \xe2\x99\xaa")), nullptr);
    root.setProperty ("empty", juce::String(), nullptr);
    // The size is given explicitly, since the data starts with a zero byte and cannot be measured
    // as a C string.
    root.setProperty ("binary", juce::MemoryBlock ("\x00\x01\xff", 3), nullptr);
    root.setProperty ("undefined", juce::var::undefined(), nullptr);
    root.setProperty ("void", juce::var(), nullptr);
    root.setProperty ("array", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0, false } }, nullptr);

    juce::ValueTree sequence ("Sequence");
    sequence.setProperty ("length", 64, nullptr);
    sequence.appendChild (juce::ValueTree ("Note", { { "pitch", 60 }, { "attribute", 3 } }), nullptr);
    root.appendChild (sequence, nullptr);
    root.appendChild (juce::ValueTree ("Empty"), nullptr);
    return root;
}

/** Hand-made streams: each call appends in the framework's encoding. */
struct StreamBuilder
{
    // writeString also writes the terminating zero, so an empty text still adds one byte. The
    // builder returns itself, so a whole stream can be written as one chained expression.
    StreamBuilder& text (const char* s) { out.writeString (s); return *this; }
    StreamBuilder& count (int n) { out.writeCompressedInt (n); return *this; }
    // Takes ints so that bytes such as 0xff can be listed without a narrowing error; each is cast
    // to a single byte.
    StreamBuilder& raw (std::initializer_list<int> bytes)
    {
        for (auto b : bytes)
            out.writeByte ((char) b);
        return *this;
    }
    juce::MemoryBlock data() const { return out.getMemoryBlock(); }

    juce::MemoryOutputStream out;
};
} // namespace

TEST (ValueTreeStreamReader, ReadsBackEveryKindOfValueTheFrameworkWrites)
{
    const auto tree = richTree();
    Outcome outcome;
    const auto back = read (streamOf (tree), outcome);

    EXPECT_EQ (outcome, Outcome::ok);
    EXPECT_TRUE (back.isEquivalentTo (tree)) << back.toXmlString() << tree.toXmlString();
    // Comparing the bytes as well catches a value that came back equal but as another type,
    // because the type marker is part of the stream.
    EXPECT_EQ (streamOf (back), streamOf (tree));
    EXPECT_TRUE (back["undefined"].isUndefined());
    EXPECT_TRUE (back["void"].isVoid());
    EXPECT_TRUE (back["int64"].isInt64());
    EXPECT_TRUE (back["binary"].isBinaryData());
}

TEST (ValueTreeStreamReader, EveryCutOfAStreamIsRefused)
{
    const auto full = streamOf (richTree());
    // Stops one byte short of the full stream, the only length that may be accepted. Counts and
    // sizes precede what they describe, so each shorter stream lacks something already announced.
    // Zero bytes have an outcome of their own.
    for (size_t length = 0; length < full.getSize(); ++length)
    {
        Outcome outcome;
        const auto tree = ValueTreeStreamReader::read (full.getData(), length, outcome);
        EXPECT_FALSE (tree.isValid()) << length;
        EXPECT_EQ (outcome, length == 0 ? Outcome::empty : Outcome::truncated) << length;
    }
}

TEST (ValueTreeStreamReader, HostileStreamsAreRefusedWithoutHugeAllocations)
{
    // A stream that is complete in itself: 1000 nodes without properties, each with one child, and
    // a leaf at the end. Only the depth is a reason to refuse it.
    StreamBuilder depthBomb;
    for (int i = 0; i < 1000; ++i)
        depthBomb.text ("a").count (0).count (1);
    depthBomb.text ("a").count (0).count (0);

    StreamBuilder arrayBomb;
    arrayBomb.text ("root").count (1).text ("p");
    // Each round opens an array whose single element is the next array, which puts them 200 deep
    // inside one property.
    for (int i = 0; i < 200; ++i)
        arrayBomb.count (1).raw ({ 7 }).count (1);
    arrayBomb.count (0);

    struct Row
    {
        const char* name;
        juce::MemoryBlock data;
        Outcome expected;
    };
    // A node is its type, a property count, the properties and a child count; a property is its
    // name, a size, a marker byte and the value. The size includes the marker: in "int of the
    // wrong size", 3 covers the marker and two bytes, too few for an int. A count starts with the
    // number of bytes that follow, so 0x04 and four 0xff bytes give 4294967295, beyond an int.
    // Rows expect truncated where more is announced than the stream holds, and corrupt where the
    // bytes break the format.
    const Row rows[] = {
        { "huge child count", StreamBuilder().text ("root").count (0).count (0x7fffffff).data(), Outcome::truncated },
        { "huge property count", StreamBuilder().text ("root").count (0x7fffffff).text ("a").data(), Outcome::truncated },
        { "negative child count", StreamBuilder().text ("root").count (0).count (-5).data(), Outcome::corrupt },
        { "negative property count", StreamBuilder().text ("root").count (-1).count (0).data(), Outcome::corrupt },
        { "huge binary", StreamBuilder().text ("root").count (1).text ("b").count (0x7fffffff).raw ({ 8, 1, 2 }).data(),
          Outcome::truncated },
        { "huge array", StreamBuilder().text ("root").count (1).text ("a").count (6).raw ({ 7 }).count (0x7fffffff).data(),
          Outcome::truncated },
        { "array longer than its size", StreamBuilder().text ("root").count (1).text ("a").count (2).raw ({ 7 }).count (3)
                                            .count (0).count (0).count (0).count (0).data(), Outcome::corrupt },
        { "size byte beyond four", StreamBuilder().text ("root").raw ({ 0x05, 1, 0, 0, 0, 0 }).count (0).data(),
          Outcome::corrupt },
        { "count beyond int", StreamBuilder().text ("root").raw ({ 0x04, 0xff, 0xff, 0xff, 0xff }).count (0).data(),
          Outcome::corrupt },
        { "deep nesting", depthBomb.data(), Outcome::corrupt },
        { "deep arrays", arrayBomb.data(), Outcome::corrupt },
        { "bad UTF-8 in a name", StreamBuilder().text ("root").count (1).raw ({ 0xc3, 0x28, 0 }).count (0).count (0).data(),
          Outcome::corrupt },
        { "bad UTF-8 in a type", StreamBuilder().raw ({ 0xff, 0xfe, 0 }).count (0).count (0).data(), Outcome::corrupt },
        { "empty type", StreamBuilder().text ("").count (0).count (0).data(), Outcome::corrupt },
        { "empty name", StreamBuilder().text ("root").count (1).text ("").count (0).count (0).data(), Outcome::corrupt },
        { "same name twice", StreamBuilder().text ("root").count (2).text ("a").count (0).text ("a").count (0).count (0).data(),
          Outcome::corrupt },
        { "unknown value marker", StreamBuilder().text ("root").count (1).text ("a").count (1).raw ({ 42 }).count (0).data(),
          Outcome::corrupt },
        { "int of the wrong size", StreamBuilder().text ("root").count (1).text ("a").count (3).raw ({ 1, 0, 0 }).count (0)
                                       .data(), Outcome::corrupt },
        { "string without terminator", StreamBuilder().text ("root").count (1).text ("a").count (3).raw ({ 5, 'h', 'i' })
                                           .count (0).data(), Outcome::corrupt },
        { "string with a terminator inside", StreamBuilder().text ("root").count (1).text ("a").count (4)
                                                 .raw ({ 5, 'h', 0, 0 }).count (0).data(), Outcome::corrupt },
        { "data after the tree", [] { auto d = streamOf (juce::ValueTree ("root")); d.append ("x", 1); return d; }(),
          Outcome::corrupt },
    };

    for (const auto& row : rows)
    {
        Outcome outcome;
        const auto tree = read (row.data, outcome);
        EXPECT_FALSE (tree.isValid()) << row.name;
        EXPECT_EQ (outcome, row.expected) << row.name;
    }
}

TEST (ValueTreeStreamReader, RandomDamageNeverBreaksTheReader)
{
    const auto original = streamOf (richTree());
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    juce::Random random (20240307);

    for (int round = 0; round < 3000; ++round)
    {
        auto damaged = original;
        auto* bytes = static_cast<juce::uint8*> (damaged.getData());
        // Overwrites one to four bytes. A random byte can equal the one it replaces, so a round
        // may leave the stream intact, and acceptance is a legitimate result.
        for (int flips = 1 + random.nextInt (4); --flips >= 0;)
            bytes[random.nextInt ((int) damaged.getSize())] = (juce::uint8) random.nextInt (256);

        Outcome outcome;
        const auto tree = read (damaged, outcome);
        EXPECT_EQ (tree.isValid(), outcome == Outcome::ok);
        if (tree.isValid()) // what was accepted reads back as itself once written
        {
            // The comparison starts from the rewritten bytes and not from the damaged ones, so
            // accepted input need not have been in the exact form the framework writes.
            const auto written = streamOf (tree);
            Outcome again;
            EXPECT_EQ (streamOf (read (written, again)), written) << round;
            EXPECT_EQ (again, Outcome::ok);
        }
    }
}

TEST (ProjectFileLoad, RefusesFilesTooLargeToBeProjectsBeforeReadingThem)
{
    TempFolder folder;
    const auto file = folder / "huge.dunlin";
    ASSERT_TRUE (file.create().wasOk());
    // Extends the empty file to one byte over the limit without the test having to write that much
    // content.
    std::filesystem::resize_file (file.getFullPathName().toStdString(), (std::uintmax_t) ProjectFile::maxFileSize + 1);

    struct NamedDevice : Solvane::Device
    {
        juce::String getName() override { return "Dunlin"; }
    } device;

    // The type serves as a mark: if it is still there after the refusal, load has left the
    // caller's tree alone.
    juce::ValueTree tree ("untouched");
    const auto result = ProjectFile::load (file, device, tree);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains ("too large"));
    EXPECT_TRUE (tree.hasType ("untouched"));
}
