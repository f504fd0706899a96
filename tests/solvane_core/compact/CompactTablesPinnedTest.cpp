/*
 * Compares the sync order lists and the stored (command, key) pairs of three parameter tables with
 * lists written out by hand. One test checks the order lists directly. The other turns a table and
 * its expected rows into the same kind of vector, through storedKeys() and asPairs(), so that one
 * EXPECT_EQ covers content, length and order together. The expected rows therefore have to stand
 * in the order stored() gives, not in sync order.
 */
#include "dunlin/DunlinParameterTableV010000.h"
#include "dunlin/DunlinSyncCodes.h"
#include "gannet/GannetParameterTableV010000.h"
#include "gannet/GannetSyncCodes.h"
#include "petrel/PetrelParameterTableV010000.h"
#include "petrel/PetrelSyncCodes.h"

#include <gtest/gtest.h>

using namespace Solvane;

// The sync orders and value-tree keys of the compact models, written out from the
// protocol documentation. A reordered code breaks a sync; a misspelt key silently
// breaks every saved project, so each is pinned whole.

namespace
{
// One expected row. The key points at a string literal, so rows are compared only after asPairs()
// has copied it into a std::string; comparing the pointers would say nothing about the text.
struct Keyed
{
    int command;
    const char* key;
};

/** Every stored parameter of the table, as (command, key), in the table's stored order. */
std::vector<std::pair<int, std::string>> storedKeys (const CompactParameterTable& table)
{
    // Commands and keys are copied out, so a failing comparison prints both and does not depend on
    // the table's entries.
    std::vector<std::pair<int, std::string>> keys;
    for (auto* p : table.stored())
        keys.emplace_back (p->command, p->key);
    return keys;
}

std::vector<std::pair<int, std::string>> asPairs (const std::vector<Keyed>& rows)
{
    std::vector<std::pair<int, std::string>> pairs;
    for (auto& r : rows)
        pairs.emplace_back (r.command, r.key);
    return pairs;
}
} // namespace

TEST (CompactSyncOrder, EachListIsPinnedWhole)
{
    // 35 codes, not in numeric order: 0x44 is read before 0x41. The codes are hexadecimal and have
    // gaps, such as the step from 0x49 to 0x50.
    const std::vector<int> dunlin {
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
        0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
        0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,
        0x44, 0x41, 0x42, 0x43, 0x45, 0x46, 0x47, 0x48, 0x49, 0x50, 0x51,
    };
    // 21 codes, with 0x20 last, after 0x24. It is also the one code here without a row in the key
    // list below.
    const std::vector<int> petrel {
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
        0x21, 0x22, 0x23, 0x24, 0x20,
    };
    // 27 codes in plain ascending order, 0x10 to 0x2A without a gap.
    const std::vector<int> gannet {
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
        0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
    };

    EXPECT_EQ (DunlinGuiV010000_codes, dunlin);
    EXPECT_EQ (PetrelGuiV010000_codes, petrel);
    EXPECT_EQ (GannetGuiV010000_codes, gannet);
}

TEST (CompactValueTreeKeys, EachKeyIsPinnedWithItsParameter)
{
    // 34 rows: the 35 sync codes less 0x44. The number in a key can't be worked out from the
    // command by one rule: 0x20 has 0011 and 0x30 has 0021, while from 0x41 on the digits match
    // the command's.
    const std::vector<Keyed> dunlin {
        { 0x10, "dunlin-0001" }, { 0x11, "dunlin-0002" }, { 0x12, "dunlin-0003" }, { 0x13, "dunlin-0004" },
        { 0x14, "dunlin-0005" }, { 0x15, "dunlin-0006" }, { 0x16, "dunlin-0007" }, { 0x17, "dunlin-0008" },
        { 0x20, "dunlin-0011" }, { 0x21, "dunlin-0012" }, { 0x22, "dunlin-0013" }, { 0x23, "dunlin-0014" },
        { 0x24, "dunlin-0015" }, { 0x25, "dunlin-0016" }, { 0x26, "dunlin-0017" }, { 0x27, "dunlin-0018" },
        { 0x30, "dunlin-0021" }, { 0x31, "dunlin-0022" }, { 0x32, "dunlin-0023" }, { 0x33, "dunlin-0024" },
        { 0x34, "dunlin-0025" }, { 0x35, "dunlin-0026" }, { 0x36, "dunlin-0027" }, { 0x37, "dunlin-0028" },
        { 0x41, "dunlin-0041" }, { 0x42, "dunlin-0042" }, { 0x43, "dunlin-0043" },
        { 0x45, "dunlin-0045" }, { 0x46, "dunlin-0046" },
        // The Dunlin's own parameters, stored under the Petrel's prefix.
        { 0x47, "petrel-0047" }, { 0x48, "petrel-0048" }, { 0x49, "petrel-0049" },
        { 0x50, "dunlin-0050" }, { 0x51, "petrel-0051" },
    };
    // The keys count in decimal from 0001 at 0x10, so 0x19 has 0010 and 0x1F has 0016. The next
    // row, 0x21, jumps to 0021.
    const std::vector<Keyed> petrel {
        { 0x10, "petrel-0001" }, { 0x11, "petrel-0002" }, { 0x12, "petrel-0003" }, { 0x13, "petrel-0004" },
        { 0x14, "petrel-0005" }, { 0x15, "petrel-0006" }, { 0x16, "petrel-0007" }, { 0x17, "petrel-0008" },
        { 0x18, "petrel-0009" }, { 0x19, "petrel-0010" }, { 0x1A, "petrel-0011" }, { 0x1B, "petrel-0012" },
        { 0x1C, "petrel-0013" }, { 0x1D, "petrel-0014" }, { 0x1E, "petrel-0015" }, { 0x1F, "petrel-0016" },
        { 0x21, "petrel-0021" }, { 0x22, "petrel-0022" }, { 0x23, "petrel-0023" }, { 0x24, "petrel-0024" },
    };
    // Here the number is the command's value less 6, written in decimal: 0x10 is 16 and gives
    // 0010, 0x2A is 42 and gives 0036. The digits match the command only up to 0x19.
    const std::vector<Keyed> gannet {
        { 0x10, "gannet-0010" }, { 0x11, "gannet-0011" }, { 0x12, "gannet-0012" }, { 0x13, "gannet-0013" },
        { 0x14, "gannet-0014" }, { 0x15, "gannet-0015" }, { 0x16, "gannet-0016" }, { 0x17, "gannet-0017" },
        { 0x18, "gannet-0018" }, { 0x19, "gannet-0019" }, { 0x1A, "gannet-0020" }, { 0x1B, "gannet-0021" },
        { 0x1C, "gannet-0022" }, { 0x1D, "gannet-0023" }, { 0x1E, "gannet-0024" }, { 0x1F, "gannet-0025" },
        { 0x20, "gannet-0026" }, { 0x21, "gannet-0027" }, { 0x22, "gannet-0028" }, { 0x23, "gannet-0029" },
        { 0x24, "gannet-0030" }, { 0x25, "gannet-0031" }, { 0x26, "gannet-0032" }, { 0x27, "gannet-0033" },
        { 0x28, "gannet-0034" }, { 0x29, "gannet-0035" }, { 0x2A, "gannet-0036" },
    };

    // Pairs are compared position by position, so a key moved to another command fails, and so
    // does the same set of rows in another order.
    EXPECT_EQ (storedKeys (DunlinParameterTableV010000::table()), asPairs (dunlin));
    EXPECT_EQ (storedKeys (PetrelParameterTableV010000::table()), asPairs (petrel));
    EXPECT_EQ (storedKeys (GannetParameterTableV010000::table()), asPairs (gannet));

    // The keyboards are never stored.
    EXPECT_FALSE (DunlinParameterTableV010000::table().forCommand (0x44)->isStored());
    // forCommand() gives a pointer that is used at once, so the command has to be in the table.
    // The Gannet needs no such line: each of its 27 sync codes has a key above.
    EXPECT_FALSE (PetrelParameterTableV010000::table().forCommand (0x20)->isStored());
}
