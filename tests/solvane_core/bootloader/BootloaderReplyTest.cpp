#include "bootloader/BootloaderReply.h"

#include <gtest/gtest.h>

using namespace Solvane;
using Kind = BootloaderReply::Kind;

namespace
{
struct Case
{
    const char* what;
    ModelId model;
    std::vector<juce::uint8> body;
    Kind kind;
    int bootloaderVersion = 0, firmwareVersion = 0;
};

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
const std::vector<juce::uint8> plover { 0x00, 0x6A, 0x3C, 0x7F, 0x64 };
} // namespace

TEST (BootloaderReply, EachModelReadsItsOwnReplies)
{
    using M = ModelId;
    const Case cases[] = {
        { "Marten product", M::martenBootloader, withHeader (marten, { 0x00, 1, 2, 3, 4, 5, 6 }), Kind::productInfo, 0x010203, 0x040506 },
        { "Marten product 13 bytes", M::martenBootloader, withHeader (marten, { 0x00, 1, 2, 3, 4, 5 }), Kind::other },
        { "Marten product 15 bytes", M::martenBootloader, withHeader (marten, { 0x00, 1, 2, 3, 4, 5, 6, 7 }), Kind::other },
        { "Marten status bootloader", M::martenBootloader, withHeader (marten, { 0x74, 0x01 }), Kind::bootloaderMode },
        { "Marten status application", M::martenBootloader, withHeader (marten, { 0x74, 0x00 }), Kind::applicationMode },
        { "Marten status without its byte", M::martenBootloader, withHeader (marten, { 0x74 }), Kind::other },
        { "Marten too short for a command", M::martenBootloader, marten, Kind::other },
        { "Marten header with any byte 6", M::martenBootloader, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x40, 0x12, 0x74, 0x01 }, Kind::bootloaderMode },
        { "Ermine's reply to a Marten", M::martenBootloader, withHeader (ermine, { 0x00, 1, 2, 3, 4, 5, 6 }), Kind::foreign },
        { "another maker", M::martenBootloader, { 0x00, 0x20, 0x29, 0x00, 0x01, 0x40, 0x7F, 0x00 }, Kind::foreign },
        { "Ermine product", M::ermineBootloader, withHeader (ermine, { 0x00, 1, 8, 0, 1, 8, 2 }), Kind::productInfo, 0x010800, 0x010802 },
        { "Siskin product", M::siskinBootloader, withHeader (siskin, { 0x00, 0, 0, 9, 1, 0, 0 }), Kind::productInfo, 0x000009, 0x010000 },
        { "Siskin block answer", M::siskinBootloader, withHeader (siskin, { 0x02, 0x01 }), Kind::forward },
        { "Siskin end answer", M::siskinBootloader, withHeader (siskin, { 0x03 }), Kind::forward },
        { "Siskin status is not handled", M::siskinBootloader, withHeader (siskin, { 0x74, 0x01 }), Kind::other },
        { "Beluga product", M::belugaBootloader, withHeader (beluga, { 0x00, 2, 0, 0, 3, 1, 4 }), Kind::productInfo, 0x020000, 0x030104 },
        { "Beluga start answer", M::belugaBootloader, withHeader (beluga, { 0x01, 0x00 }), Kind::forward },
        { "Heron product", M::heronBootloader, { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6B, 0x00, 0x09, 0x00, 0x01, 0x00, 0x05 }, Kind::productInfo, 0x010005, 0x010005 },
        { "Heron other answer", M::heronBootloader, withHeader (heron, { 0x0A }), Kind::forward },
        { "Heron 7-byte message", M::heronBootloader, heron, Kind::forward },
        { "Plover product", M::ploverBootloader, withHeader (plover, { 0x00, 1, 2, 3, 4, 5, 6 }), Kind::productInfo, 0x010203, 0x040506 },
        { "Plover header takes any byte 3", M::ploverBootloader, { 0x00, 0x6A, 0x3C, 0x00, 0x64, 0x74, 0x01 }, Kind::bootloaderMode },
        { "Plover status application", M::ploverBootloader, withHeader (plover, { 0x74, 0x00 }), Kind::applicationMode },
        { "Plover size answer", M::ploverBootloader, withHeader (plover, { 0x05, 0x01 }), Kind::sizeAccepted },
        { "Plover start accepted", M::ploverBootloader, withHeader (plover, { 0x01, 0x01 }), Kind::blockAccepted },
        { "Plover block refused", M::ploverBootloader, withHeader (plover, { 0x02, 0x00 }), Kind::blockRefused },
        { "Plover end accepted", M::ploverBootloader, withHeader (plover, { 0x03, 0x01 }), Kind::uploadFinished },
        { "Plover end refused", M::ploverBootloader, withHeader (plover, { 0x03, 0x02 }), Kind::uploadRefused },
        { "Plover end without result", M::ploverBootloader, withHeader (plover, { 0x03 }), Kind::other },
        { "Plover product of 11 bytes", M::ploverBootloader, withHeader (plover, { 0x00, 1, 2, 3, 4, 5 }), Kind::other },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto reply = BootloaderReply::read (getBootloaderRow (c.model), c.body.data(), (int) c.body.size());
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
    for (auto model : { ModelId::martenBootloader, ModelId::ploverBootloader, ModelId::heronBootloader })
    {
        const auto& row = getBootloaderRow (model);
        EXPECT_FALSE (BootloaderReply::read (row, nullptr, 0).isFromModel());
        const juce::uint8 two[] = { 0x00, 0x6A };
        EXPECT_FALSE (BootloaderReply::read (row, two, 2).isFromModel());
    }
}
