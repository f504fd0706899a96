/*
 * Links a MIDI port to a USB device by text alone. getProductIDHexString walks the sorted entries
 * of the USB root, reads two small attribute files from each, and takes the first device whose
 * trimmed product string is part of the port name. That device's identifier is parsed to a number
 * and written out again, which gives one spelling whatever the file's case or leading zeros. File
 * errors are not reported: they lead to a skipped entry or an empty result.
 */
#include "DeviceManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace
{
// sysfs attributes are short; a larger file is not one.
constexpr std::streamsize maxAttributeSize = 4096;

bool isSpace (char c)
{
    return std::isspace (static_cast<unsigned char> (c)) != 0;
}

bool readAttribute (const std::string& path, std::string& text)
{
    struct stat info;
    if (::stat (path.c_str(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    std::ifstream file (path, std::ios::binary);
    if (! file)
        return false;

    std::vector<char> buffer ((size_t) maxAttributeSize);
    file.read (buffer.data(), maxAttributeSize);

    // A file shorter than the buffer ends the read with the eof and fail flags set, which is the
    // normal case here. Only bad means a real read error.
    if (file.bad())
        return false;

    text.assign (buffer.data(), (size_t) file.gcount());
    return true;
}

/** Parses up to four hex digits; false for anything else. */
bool parseProductId (const std::string& text, unsigned int& productId)
{
    const auto digits = DeviceManager::str_trim (text);
    if (digits.empty() || digits.size() > 4)
        return false;

    productId = 0;

    for (const auto c : digits)
    {
        if (! std::isxdigit (static_cast<unsigned char> (c)))
            return false;

        const auto value = std::isdigit (static_cast<unsigned char> (c)) ? c - '0'
                                                                          : std::tolower (static_cast<unsigned char> (c)) - 'a' + 10;
        // Each digit shifts the earlier ones up by four bits: "128f" runs through 1, 18, 296 and
        // 4751.
        productId = productId * 16 + (unsigned int) value;
    }

    return true;
}

std::string toHex (unsigned int value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;

    // The body runs before the test so that zero gives "0" rather than an empty text.
    do
    {
        text.insert (text.begin(), digits[value & 0xf]);
        value >>= 4;
    } while (value != 0);

    return text;
}

std::vector<std::string> sortedEntries (const std::string& folder)
{
    std::vector<std::string> names;

    if (DIR* dir = ::opendir (folder.c_str()))
    {
        while (auto* entry = ::readdir (dir))
        {
            const std::string name (entry->d_name);
            if (name != "." && name != "..")
                names.push_back (name);
        }

        ::closedir (dir);
    }

    // readdir promises no order, so sorting is what makes the first match the same on every call.
    std::sort (names.begin(), names.end());
    return names;
}
} // namespace

std::string DeviceManager::getUsbRoot()
{
    const char* root = std::getenv ("SOLVANE_USB_ROOT");
    return (root != nullptr && *root != 0) ? std::string (root) : std::string ("/sys/bus/usb/devices");
}

std::string DeviceManager::getProductIDHexString (const std::string& portName)
{
    const auto root = getUsbRoot();

    for (const auto& name : sortedEntries (root))
    {
        const auto device = root + "/" + name;

        // sysfs lists devices as links to folders, so the link is followed.
        struct stat info;
        if (::stat (device.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode))
            continue;

        std::string product, idProduct;
        if (! readAttribute (device + "/product", product) || ! readAttribute (device + "/idProduct", idProduct))
            continue;

        product = str_trim (product);

        // A blank product string occurs in every name; it identifies nothing.
        if (product.empty() || portName.find (product) == std::string::npos)
            continue;

        unsigned int productId = 0;
        // The search ends at the first device whose product matches, even when its identifier does
        // not parse; later entries are not tried.
        if (! parseProductId (idProduct, productId))
            return {};

        return toHex (productId);
    }

    return {};
}

void DeviceManager::str_trim (char* text)
{
    if (text == nullptr || *text == 0)
        return;

    auto length = std::strlen (text);
    while (length > 0 && isSpace (text[length - 1]))
        text[--length] = 0;

    size_t start = 0;
    while (start < length && isSpace (text[start]))
        ++start;

    // The ranges can overlap, which memmove allows. The extra byte carries the terminating zero
    // along.
    std::memmove (text, text + start, length - start + 1);
}

std::string DeviceManager::str_trim (const std::string& text)
{
    const auto first = std::find_if_not (text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not (text.rbegin(), text.rend(), isSpace).base();
    // For text that is all white space, first is the end and last the beginning, so the comparison
    // yields an empty string instead of a reversed range.
    return first < last ? std::string (first, last) : std::string();
}
