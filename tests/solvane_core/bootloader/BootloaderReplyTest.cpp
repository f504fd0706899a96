/*
 * Checks how the raw bytes of a controller's reply are sorted into a kind, and how versions are
 * read from them, by the bootloader row of the model being talked to. The main test runs a table:
 * each case pairs a model's descriptor with one message body, without the F0 and F7 that frame
 * SysEx, and the kind expected of it. A second test covers input too short to hold a header.
 */
#include "beluga/BelugaDescriptor.h"
#include "bootloader/BootloaderReply.h"
#include "ermine/ErmineDescriptor.h"
#include "heron/HeronDescriptor.h"
#include "marten/MartenDescriptor.h"
#include "plover/PloverDescriptor.h"
#include "siskin/SiskinDescriptor.h"

#include <gtest/gtest.h>

using namespace Solvane;
using Kind = BootloaderReply::Kind;

namespace
{
using Descriptor = const ModelDescriptor& (*) ();

// Follows the descriptor's pointer without a check, so a model used here must have a bootloader
// row. The result refers to that row, not to a copy.
const BootloaderRow& rowOf (Descriptor model)
{
    return *model().bootloaderRow;
}

struct Case
{
    const char* what;
    Descriptor model;
    std::vector<juce::uint8> body;
    Kind kind;
    // Compared only for productInfo, so other cases leave them at zero. Three bytes make one
    // version, highest first: 1, 2, 3 gives 0x010203.
    int bootloaderVersion = 0, firmwareVersion = 0;
};

// Takes the header by value, so appending to it leaves the shared constants below unchanged.
std::vector<juce::uint8> withHeader (std::vector<juce::uint8> header, std::vector<juce::uint8> rest)
{
    header.insert (header.end(), rest.begin(), rest.end());
    return header;
}

const std::vector<juce::uint8> marten { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x7F };
const std::vector<juce::uint8> ermine { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x41, 0x7F };
const std::vector<juce::uint8> siskin { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x45, 0x7F };
const std::vector<juce::uint8> heron { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00 };
const std::vector<juce::uint8> beluga { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F };
// Two bytes shorter than the other headers: the command sits at index 5 instead of 7, and a
// product reply is 5 + 1 + 6 = 12 bytes instead of 14.
const std::vector<juce::uint8> plover { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
} // namespace

TEST (BootloaderReply, EachModelReadsItsOwnReplies)
{
    // The length of a product reply must match exactly: 7 header bytes, the command and 6 version
    // bytes make 14 for the Marten, so 13 and 15 give other. The Heron's has 12 bytes, and its
    // last three, 1, 0, 5, give both versions. One command can mean different things by model:
    // 0x74 is a status for the Marten but other for the Siskin.
    const Case cases[] = {
        { "Marten product", martenDescriptor, withHeader (marten, { 0x00, 1, 2, 3, 4, 5, 6 }), Kind::productInfo, 0x010203, 0x040506 },
        { "Marten product 13 bytes", martenDescriptor, withHeader (marten, { 0x00, 1, 2, 3, 4, 5 }), Kind::other },
        { "Marten product 15 bytes", martenDescriptor, withHeader (marten, { 0x00, 1, 2, 3, 4, 5, 6, 7 }), Kind::other },
        { "Marten status bootloader", martenDescriptor, withHeader (marten, { 0x74, 0x01 }), Kind::bootloaderMode },
        { "Marten status application", martenDescriptor, withHeader (marten, { 0x74, 0x00 }), Kind::applicationMode },
        { "Marten status without its byte", martenDescriptor, withHeader (marten, { 0x74 }), Kind::other },
        { "Marten too short for a command", martenDescriptor, marten, Kind::other },
        { "Marten header with any byte 6", martenDescriptor, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x12, 0x74, 0x01 }, Kind::bootloaderMode },
        { "Ermine's reply to a Marten", martenDescriptor, withHeader (ermine, { 0x00, 1, 2, 3, 4, 5, 6 }), Kind::foreign },
        { "another maker", martenDescriptor, { 0x00, 0x20, 0x29, 0x00, 0x01, 0x40, 0x7F, 0x00 }, Kind::foreign },
        { "Ermine product", ermineDescriptor, withHeader (ermine, { 0x00, 1, 8, 0, 1, 8, 2 }), Kind::productInfo, 0x010800, 0x010802 },
        { "Siskin product", siskinDescriptor, withHeader (siskin, { 0x00, 0, 0, 9, 1, 0, 0 }), Kind::productInfo, 0x000009, 0x010000 },
        { "Siskin block answer", siskinDescriptor, withHeader (siskin, { 0x02, 0x01 }), Kind::forward },
        { "Siskin end answer", siskinDescriptor, withHeader (siskin, { 0x03 }), Kind::forward },
        { "Siskin status is not handled", siskinDescriptor, withHeader (siskin, { 0x74, 0x01 }), Kind::other },
        { "Beluga product", belugaDescriptor, withHeader (beluga, { 0x00, 2, 0, 0, 3, 1, 4 }), Kind::productInfo, 0x020000, 0x030104 },
        { "Beluga start answer", belugaDescriptor, withHeader (beluga, { 0x01, 0x00 }), Kind::forward },
        { "Heron product", heronDescriptor, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x09, 0x00, 0x01, 0x00, 0x05 }, Kind::productInfo, 0x010005, 0x010005 },
        { "Heron other answer", heronDescriptor, withHeader (heron, { 0x0A }), Kind::forward },
        { "Heron 7-byte message", heronDescriptor, heron, Kind::forward },
        { "Plover product", ploverDescriptor, withHeader (plover, { 0x00, 1, 2, 3, 4, 5, 6 }), Kind::productInfo, 0x010203, 0x040506 },
        { "Plover header takes any byte 3", ploverDescriptor, { 0x00, 0x6A, 0x3C, 0x00, 0x64, 0x74, 0x01 }, Kind::bootloaderMode },
        { "Plover status application", ploverDescriptor, withHeader (plover, { 0x74, 0x00 }), Kind::applicationMode },
        { "Plover size answer", ploverDescriptor, withHeader (plover, { 0x05, 0x01 }), Kind::sizeAccepted },
        { "Plover start accepted", ploverDescriptor, withHeader (plover, { 0x01, 0x01 }), Kind::blockAccepted },
        { "Plover block refused", ploverDescriptor, withHeader (plover, { 0x02, 0x00 }), Kind::blockRefused },
        { "Plover end accepted", ploverDescriptor, withHeader (plover, { 0x03, 0x01 }), Kind::uploadFinished },
        { "Plover end refused", ploverDescriptor, withHeader (plover, { 0x03, 0x02 }), Kind::uploadRefused },
        { "Plover end without result", ploverDescriptor, withHeader (plover, { 0x03 }), Kind::other },
        { "Plover product of 11 bytes", ploverDescriptor, withHeader (plover, { 0x00, 1, 2, 3, 4, 5 }), Kind::other },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto reply = BootloaderReply::read (rowOf (c.model), c.body.data(), (int) c.body.size());
        EXPECT_EQ (reply.kind, c.kind);
        if (c.kind == Kind::productInfo)
        {
            EXPECT_EQ (reply.bootloaderVersion, c.bootloaderVersion);
            EXPECT_EQ (reply.firmwareVersion, c.firmwareVersion);
        }
    }
}

TEST (BootloaderReply, ShortAndEmptyInputIsForeign)
{
    // Covers a 7-byte header, the 5-byte one, and the Heron, whose answers without a kind of their
    // own are otherwise forwarded.
    for (auto model : { martenDescriptor, ploverDescriptor, heronDescriptor })
    {
        const auto& row = rowOf (model);
        // The null pointer comes with length 0, so the length has to be looked at before the first
        // byte is read.
        EXPECT_FALSE (BootloaderReply::read (row, nullptr, 0).isFromModel());
        // These two bytes agree with the start of every header above; only the missing rest makes
        // the reply foreign.
        const juce::uint8 two[] = { 0x00, 0x6A };
        EXPECT_FALSE (BootloaderReply::read (row, two, 2).isFromModel());
    }
}
