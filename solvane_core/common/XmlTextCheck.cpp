#include "XmlTextCheck.h"

#include <cstring>
#include <limits>
#include <strings.h>

namespace Solvane
{
namespace
{
    bool startsWith (const char* p, const char* end, const char* prefix)
    {
        const auto length = std::strlen (prefix);
        return (size_t) (end - p) >= length && std::memcmp (p, prefix, length) == 0;
    }

    /** Where the first occurrence of what starts at or after p ends; null when there is none. */
    const char* endOf (const char* p, const char* end, const char* what)
    {
        const auto length = std::strlen (what);
        for (; (size_t) (end - p) >= length; ++p)
            if (std::memcmp (p, what, length) == 0)
                return p + length;

        return nullptr;
    }

    bool isHexDigit (char c) { return juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) c) >= 0; }
    bool isDigit (char c) { return c >= '0' && c <= '9'; }

    /** The length of the entity reference at p ('&' included), or 0 for one the reader would look up
        in a document type: it then searches on for the next ';', past quotes and tags alike. */
    size_t entityLength (const char* p, const char* end)
    {
        for (const char* name : { "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" })
        {
            const auto length = std::strlen (name);
            if ((size_t) (end - p) >= length && strncasecmp (p, name, length) == 0)
                return length;
        }

        // Numeric ones as the reader takes them: at most 8 hex or 12 decimal digits.
        const bool hex = end - p > 2 && p[1] == '#' && (p[2] == 'x' || p[2] == 'X');
        const auto* digits = p + (hex ? 3 : 2);
        if (end - p < 2 || p[1] != '#')
            return 0;

        auto* q = digits;
        while (q < end && (hex ? isHexDigit (*q) : isDigit (*q)))
            ++q;

        const auto count = q - digits;
        if (count == 0 || count > (hex ? 8 : 12) || q == end || *q != ';')
            return 0;

        return (size_t) (q + 1 - p);
    }

    /** Where the start tag at p ends (its '>'), or null with why not. Quoted values may hold a '>', but
        no '<' (the writer escapes it), so the reader cannot open an element inside a tag that the
        caller's count does not see. */
    const char* endOfStartTag (const char* p, const char* end, const char*& why)
    {
        char quote = 0;

        for (++p;; ++p)
        {
            if (p == end)
            {
                why = "it ends inside a tag";
                return nullptr;
            }

            if (*p == '<')
            {
                why = "it holds a '<' inside a tag";
                return nullptr;
            }

            if (*p == '&')
            {
                const auto length = entityLength (p, end);
                if (length == 0)
                {
                    why = "it refers to an entity that is not defined";
                    return nullptr;
                }

                p += length - 1;
                continue;
            }

            if (quote != 0)
            {
                if (*p == quote)
                    quote = 0;
            }
            else if (*p == '"' || *p == '\'')
            {
                quote = *p;
            }
            else if (*p == '>')
            {
                return p;
            }
        }
    }
} // namespace

juce::Result XmlTextCheck::check (const void* data, size_t size)
{
    auto* p = static_cast<const char*> (data);
    if (p == nullptr)
        return juce::Result::fail ("it is empty");

    // JUCE's strings end at the first zero byte, and so does what the reader sees.
    const auto* end = p + size;
    if (const auto* zero = static_cast<const char*> (std::memchr (p, 0, size)))
        end = zero;

    if (end - p >= 3 && juce::CharPointer_UTF8::isByteOrderMark (p))
        p += 3;

    if (! juce::CharPointer_UTF8::isValidString (p, (int) juce::jmin ((size_t) std::numeric_limits<int>::max(), (size_t) (end - p))))
        return juce::Result::fail ("it is not UTF-8 text");

    int depth = 0;
    bool tagSeen = false;

    while (p < end)
    {
        if (*p == '&')
        {
            const auto length = entityLength (p, end);
            if (length == 0)
                return juce::Result::fail ("it refers to an entity that is not defined");

            p += length;
            continue;
        }

        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (startsWith (p, end, "<!--") || startsWith (p, end, "<![CDATA["))
        {
            const bool comment = p[2] == '-';
            p = endOf (p + (comment ? 4 : 9), end, comment ? "-->" : "]]>");
            if (p == nullptr)
                return juce::Result::fail (comment ? "it ends inside a comment" : "it ends inside a character data section");

            continue;
        }

        if (startsWith (p, end, "<?"))
        {
            // Before the outermost element the reader skips them; inside one it loops on what follows.
            if (tagSeen)
                return juce::Result::fail ("it holds a processing instruction after its first tag");

            p = endOf (p + 2, end, "?>");
            if (p == nullptr)
                return juce::Result::fail ("it ends inside a processing instruction");

            continue;
        }

        if (startsWith (p, end, "<!DOCTYPE"))
            return juce::Result::fail ("it declares a document type");

        if (startsWith (p, end, "</"))
        {
            tagSeen = true;
            depth = juce::jmax (0, depth - 1);
            p += 2;
            continue;
        }

        const auto* tagStart = p;
        const char* why = nullptr;
        tagSeen = true;
        p = endOfStartTag (p, end, why);
        if (p == nullptr)
            return juce::Result::fail (why);

        const bool empty = p[-1] == '/' && p - 1 > tagStart;
        ++p;

        if (! empty && ++depth > maxDepth)
            return juce::Result::fail ("it nests elements more than " + juce::String (maxDepth) + " deep");
    }

    return juce::Result::ok();
}
} // namespace Solvane
