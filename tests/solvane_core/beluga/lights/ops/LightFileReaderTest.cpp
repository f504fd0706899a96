/*
 * Feeds small JSON objects to LightFileReader and checks both the value returned and whether the
 * reader still reports ok. A missing key yields the caller's default without an error, while a
 * refused value yields the default and records a message. Because a recorded refusal stays with
 * the reader, the table tests build a new reader for each case. Messages begin with the subject
 * set beforehand, so setSubject has to come before the read it describes.
 */
#include "beluga/lights/LightFileReader.h"

#include <gtest/gtest.h>

using Solvane::Beluga::LightFileReader;

namespace
{
juce::var parse (const char* json)
{
    return juce::JSON::parse (juce::String (json));
}

TEST (LightFileReader, NumbersAreCheckedAndMissingKeysTakeTheDefault)
{
    // Both ends of 1..128 are accepted, and a fraction is cut rather than rounded, so 3.9 reads as
    // 3. The literal 1e999 exceeds the range of a double and serves to produce a non-finite
    // number.
    const struct
    {
        const char* json;
        int expected;
        const char* error; // part of the message, or empty when accepted
    } ints[] = {
        { R"({})", 7, "" },
        { R"({"n": 3})", 3, "" },
        { R"({"n": 3.9})", 3, "" },
        { R"({"n": 1})", 1, "" },
        { R"({"n": 128})", 128, "" },
        { R"({"n": 0})", 7, "Loop: \"n\" 0 lies outside 1..128" },
        { R"({"n": 129})", 7, "\"n\" 129 lies outside 1..128" },
        { R"({"n": 1e999})", 7, "\"n\" is not a finite number" },
        { R"({"n": -1e999})", 7, "not a finite number" },
        { R"({"n": 99999999999999})", 7, "outside" },
        { R"({"n": "5"})", 7, "\"n\" is not a number" },
        { R"({"n": [5]})", 7, "is not a number" },
    };
    for (const auto& c : ints)
    {
        LightFileReader reader;
        reader.setSubject ("Loop");
        EXPECT_EQ (reader.readInt (parse (c.json), "n", 1, 128, 7), c.expected) << c.json;
        EXPECT_EQ (reader.ok(), juce::String (c.error).isEmpty()) << c.json;
        EXPECT_TRUE (reader.getError().contains (c.error)) << c.json << " -> " << reader.getError();
    }

    // The limits 0.01 and 4 belong to the range. A key that is present with null counts as a wrong
    // type, not as missing, and true is not taken as the number 1.
    const struct
    {
        const char* json;
        double expected;
        bool accepted;
    } doubles[] = {
        { R"({})", 1.0, true },         { R"({"g": 0.01})", 0.01, true }, { R"({"g": 4})", 4.0, true },
        { R"({"g": 0})", 1.0, false },  { R"({"g": 4.01})", 1.0, false }, { R"({"g": 1e999})", 1.0, false },
        { R"({"g": null})", 1.0, false }, { R"({"g": true})", 1.0, false },
    };
    for (const auto& c : doubles)
    {
        LightFileReader reader;
        reader.setSubject ("Delay");
        EXPECT_DOUBLE_EQ (reader.readDouble (parse (c.json), "g", 0.01, 4.0, 1.0), c.expected) << c.json;
        EXPECT_EQ (reader.ok(), c.accepted) << c.json;
        if (! c.accepted)
            EXPECT_TRUE (reader.getError().startsWith ("Delay: \"g\"")) << reader.getError();
    }
}

TEST (LightFileReader, MendedValuesAreReplacedNotRefused)
{
    // The last two arguments of the read differ in role: 3 stands in for a missing key, 5 replaces
    // a number outside 0..9. So 12 becomes 5 and stays accepted, but a non-finite number is still
    // refused and returns 3.
    const struct
    {
        const char* json;
        int expected;
        bool accepted;
    } cases[] = { { R"({"step": 12})", 5, true }, { R"({"step": -1})", 5, true }, { R"({"step": 9})", 9, true },
                  { R"({})", 3, true },           { R"({"step": 1e999})", 3, false } };
    for (const auto& c : cases)
    {
        LightFileReader reader;
        EXPECT_EQ (reader.readMendedInt (parse (c.json), "step", 0, 9, 3, 5), c.expected) << c.json;
        EXPECT_EQ (reader.ok(), c.accepted) << c.json;
    }
}

TEST (LightFileReader, BoolsColoursAndLists)
{
    // The numbers 0 and 1 are not treated alike with other numbers: 1 passes as true, whereas 2 is
    // refused and leaves the default.
    const struct
    {
        const char* json;
        bool expected, accepted;
    } bools[] = { { R"({"b": true})", true, true }, { R"({"b": false})", false, true }, { R"({"b": 1})", true, true },
                  { R"({})", true, true },          { R"({"b": "yes"})", true, false }, { R"({"b": 2})", true, false } };
    for (const auto& c : bools)
    {
        LightFileReader reader;
        EXPECT_EQ (reader.readBool (parse (c.json), "b", true), c.expected) << c.json;
        EXPECT_EQ (reader.ok(), c.accepted) << c.json;
    }

    // A colour is one 24-bit number: 8323072 is 0x7F0000, and 16777216 is 0x1000000, the first
    // value too large.
    const struct
    {
        const char* json;
        int expected;
        bool accepted;
    } colours[] = { { R"({"c": 8323072})", 0x7F0000, true }, { R"({"c": 4144959})", 0x3F3F3F, true }, { R"({})", 42, true },
                    { R"({"c": -1})", 42, false },          { R"({"c": 16777216})", 42, false },     { R"({"c": 1e999})", 42, false } };
    for (const auto& c : colours)
    {
        LightFileReader reader;
        EXPECT_EQ (reader.readColour (parse (c.json), "c", 42), c.expected) << c.json;
        EXPECT_EQ (reader.ok(), c.accepted) << c.json;
    }

    {
        LightFileReader reader;
        EXPECT_EQ (reader.readArray (parse (R"({})"), "list"), nullptr);
        // The limit is inclusive, so three entries pass with a limit of 3. The parsed var is a
        // temporary that ends with this statement, so the result is only compared with null.
        ASSERT_NE (reader.readArray (parse (R"({"list": [1, 2, 3]})"), "list", 3), nullptr);
        EXPECT_TRUE (reader.ok());
        EXPECT_EQ (reader.readArray (parse (R"({"list": [1, 2, 3, 4]})"), "list", 3), nullptr);
        EXPECT_TRUE (reader.getError().contains ("more than 3"));
    }
    {
        // A new reader is needed, since the previous one already holds a refusal and could not
        // show that this read causes one.
        LightFileReader reader;
        EXPECT_EQ (reader.readArray (parse (R"({"list": 5})"), "list"), nullptr);
        EXPECT_FALSE (reader.ok());
    }
}

TEST (LightFileReader, FirstRefusalIsKeptAndNestingIsBounded)
{
    LightFileReader reader;
    reader.setSubject ("Fade");
    reader.readInt (parse (R"({"a": 500})"), "a", 0, 1, 0);
    reader.setSubject ("Copy");
    reader.readInt (parse (R"({"b": 500})"), "b", 0, 1, 0);
    // The second bad read, under another subject, must not overwrite the first message.
    EXPECT_TRUE (reader.getError().startsWith ("Fade: \"a\"")) << reader.getError();

    LightFileReader nesting;
    nesting.setSubject ("Group");
    int levels = 0;
    // The bound of 100 ends the loop even if enter never refuses.
    while (nesting.enter ("chains") && levels < 100)
        ++levels;
    EXPECT_EQ (levels, LightFileReader::kMaxDepth);
    EXPECT_TRUE (nesting.getError().contains ("Group: \"chains\" nests deeper than 32"));
}
} // namespace
