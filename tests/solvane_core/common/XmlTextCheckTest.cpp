/*
 * Feeds XmlTextCheck short texts held in memory and compares its verdict, and for refusals its
 * exact message, with tables of rows. Texts that pass also go to juce::parseXML, which shows that
 * the reader comes back from them and, for numeric entities, that it reads the right character.
 * Refused texts stop at the check, since handing them to the reader could hang or crash the test
 * run itself.
 */
#include "common/XmlTextCheck.h"

#include <gtest/gtest.h>

#include <string>

using Solvane::XmlTextCheck;

namespace
{
// Passes the length along with the pointer, so a zero byte inside the string reaches the check
// instead of ending the text here.
juce::Result checkText (const std::string& text) { return XmlTextCheck::check (text.data(), text.size()); }

// The attribute value holds "/>", so a check that ignored quotes would take each element as closed
// at once and count no depth. nested (2) gives two such opening tags, then two closing ones.
std::string nested (int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<A x=\"/>\">";
    for (int i = 0; i < levels; ++i)
        text += "</A>";
    return text;
}

// A graph file that kept JUCE's reader busy for minutes: text after an instruction inside an element.
const char* const hangingGraphFile =
    "PD94bWwgdmVyc2lvbj0iMS4wIiBlbmNvZGluZz0iVVRGLTgiPz4KCjxGSUxURVJHUkFQSD4KICA8RklMVEVSZGluZz0iVVRGLTgiPz4KCjxGSUxURVJH"
    "UkFQSD4KICA8RklVR0lOIG5hbWU9Mk1JREkgSW5wdXQiIGZvcm1hdD0iSW50ZXJuYWwiIGNhdGVnb3J5PSJJL08gZGV2aWNlcyIgPD94bTgiPz4NCg0K"
    "Q2hhbm5lbD0iMCIgZHN0RmlsdGVKUlU=";

// The string is built from pointer and size because decoded bytes need not end in a zero.
std::string decoded (const char* base64)
{
    juce::MemoryOutputStream out;
    juce::Base64::convertFromBase64 (out, base64);
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}
} // namespace

TEST (XmlTextCheckTest, WhatJucesReaderTakesInTimeIsAcceptedAndParses)
{
    // Passing does not mean well-formed: an empty text and plain prose are accepted too, as the
    // reader gives up on them quickly. The row with a comment and a CDATA section shows that
    // markup quoted inside those is plain text to the check. The last row sits exactly on the
    // depth limit.
    const std::string rows[] {
        "",
        "not xml at all",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"a\" val=\"&lt;x&gt; &amp; &quot;y&quot; &apos;\"/>\n</PROPERTIES>\n",
        "\xEF\xBB\xBF<A/>",
        "<?xml version=\"1.0\"?><?style x?><!-- <?x?> <!DOCTYPE --><A b='>' c=\"/>\">text &#60; &#x3c;<![CDATA[<?x?>]]></A>",
        "<FILTERGRAPH><FILTER uid=\"1\"><STATE>VC2!AAAA</STATE></FILTER></FILTERGRAPH>",
        "<A>caf\xC3\xA9</A>",
        nested (XmlTextCheck::maxDepth),
    };

    for (const auto& text : rows)
    {
        // The parse result is dropped on purpose, as some rows yield no document; what counts is
        // that the call returns.
        EXPECT_TRUE (checkText (text).wasOk()) << text << ": " << checkText (text).getErrorMessage();
        juce::ignoreUnused (juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size())));
    }
}

TEST (XmlTextCheckTest, WhatCouldKeepItBusyOrCrashItIsRefusedWithTheReason)
{
    // The depth rows start one level past the limit, and their reason spells out 64, so it has to
    // match maxDepth. A million levels make about 14 million bytes, on which a check that recursed
    // once per level could run out of stack.
    const struct
    {
        const char* what;
        std::string text;
        const char* reason;
    } rows[] {
        { "the graph file that hung it", decoded (hangingGraphFile), "it holds a '<' inside a tag" },
        { "an instruction inside an element", "<?xml version=\"1.0\"?><PROPERTIES><?x?>text</PROPERTIES>",
          "it holds a processing instruction after its first tag" },
        { "an instruction after the root", "<PROPERTIES/><?x?>", "it holds a processing instruction after its first tag" },
        { "an unterminated instruction", "<?xml version=\"1.0\"", "it ends inside a processing instruction" },
        { "a document type with entities", "<!DOCTYPE A [<!ENTITY e \"&e;&e;\">]><A>&e;</A>", "it declares a document type" },
        { "an entity the reader would look up", "<A b=\"&e\"><B>;\"></A>", "it refers to an entity that is not defined" },
        { "a numeric entity without its end", "<A>&#12</A>", "it refers to an entity that is not defined" },
        { "a '<' inside an attribute", "<A b=\"<B>\"/>", "it holds a '<' inside a tag" },
        { "a tag cut short", "<A b=\"c", "it ends inside a tag" },
        { "a comment cut short", "<A><!-- x", "it ends inside a comment" },
        { "character data cut short", "<A><![CDATA[ x", "it ends inside a character data section" },
        { "nesting past the limit", nested (XmlTextCheck::maxDepth + 1), "it nests elements more than 64 deep" },
        { "a million levels", nested (1000000), "it nests elements more than 64 deep" },
        { "not UTF-8", "<A b=\"\xEA\"/>", "it is not UTF-8 text" },
    };

    for (const auto& row : rows)
    {
        // Comparing the reason as well as the failure proves that the intended rule refused the
        // row, not another one that happened to match first.
        const auto result = checkText (row.text);
        EXPECT_TRUE (result.failed()) << row.what;
        EXPECT_EQ (result.getErrorMessage(), row.reason) << row.what;
    }
}

// Numeric entities as JUCE's reader counts their digits: up to 12 decimal ones (leading zeros too) read as
// the character, while past 8 hex digits it stops reading the entity and garbles the text after it.
TEST (XmlTextCheckTest, NumericEntitiesAreTakenUpToTheDigitsTheReaderReads)
{
    const struct
    {
        const char* entity;
        bool accepted;
    } rows[] {
        { "&#65;", true },
        { "&#0000000065;", true },   // 10 decimal digits
        { "&#000000000065;", true }, // 12
        { "&#0000000000065;", false }, // 13
        { "&#x41;", true },
        { "&#x00000041;", true },    // 8 hex digits
        { "&#x000000041;", false },  // 9
        { "&#x0000000041;", false }, // 10
        { "&#X0000000041;", false },
    };

    for (const auto& row : rows)
    {
        // The entity stands once in the attribute and once in the element's text, so both places
        // are covered: "&#65;" becomes an A element with b="&#65;" around "&#65;".
        const auto text = std::string ("<A b=\"") + row.entity + "\">" + row.entity + "</A>";
        const auto result = checkText (text);
        EXPECT_EQ (result.wasOk(), row.accepted) << row.entity;

        if (row.accepted)
        {
            // What the check lets through, the reader reads as the character it names.
            const auto xml = juce::parseXML (juce::String (text));
            // Has to be fatal, since the next two lines dereference the document.
            ASSERT_NE (xml, nullptr) << row.entity;
            EXPECT_EQ (xml->getStringAttribute ("b"), "A") << row.entity;
            EXPECT_EQ (xml->getAllSubText(), "A") << row.entity;
        }
        else
        {
            EXPECT_EQ (result.getErrorMessage(), "it refers to an entity that is not defined") << row.entity;
        }
    }
}

TEST (XmlTextCheckTest, TheTextEndsWhereJucesStringsEnd)
{
    // Past a zero byte the reader sees nothing, so nothing there is refused.
    const std::string text ("<A/>\0<?x?>", 10);
    // The length of 10 counts four bytes of element, the zero byte and five of instruction.
    // Without the zero, the same text would be refused for an instruction after its first tag.
    EXPECT_TRUE (checkText (text).wasOk());
    // No text at all is refused, unlike the empty string in the first table, which has a valid
    // pointer and passes.
    EXPECT_TRUE (XmlTextCheck::check (nullptr, 0).failed());
}
