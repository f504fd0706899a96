#include "hub/BootloaderLeaveWatch.h"

#include <gtest/gtest.h>

using Verdict = BootloaderLeaveWatch::Verdict;

// The watch, stepped as the hub's ticks do: the bootloader gone at any tick of the watch is an up-to-date controller,
// still listed at its last tick it stayed; either verdict ends the watch, and a new upload's end starts it afresh.
TEST (BootloaderLeaveWatch, SaysWhetherTheBootloaderWentWithinItsTicks)
{
    struct Case
    {
        const char* name;
        std::vector<bool> listed; // what each tick finds
        std::vector<Verdict> says;
    };
    const Case cases[] {
        { "gone at the first tick", { false }, { Verdict::left } },
        { "gone at the last tick", { true, true, false }, { Verdict::watching, Verdict::watching, Verdict::left } },
        { "still listed at the last tick", { true, true, true }, { Verdict::watching, Verdict::watching, Verdict::stayed } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BootloaderLeaveWatch watch (3);
        EXPECT_EQ (watch.step (true), Verdict::idle) << "nothing watched before an upload ended";
        watch.start ("MARTEN", "The Marten on port \"MARTEN\"");
        EXPECT_TRUE (watch.isWatching());
        for (size_t i = 0; i < c.listed.size(); ++i)
            EXPECT_EQ (watch.step (c.listed[i]), c.says[i]) << "tick " << i;
        EXPECT_FALSE (watch.isWatching());
        EXPECT_EQ (watch.step (true), Verdict::idle) << "one verdict per upload";
        EXPECT_EQ (watch.getDescription(), "The Marten on port \"MARTEN\"");

        watch.start ("MARTEN", "again");
        EXPECT_EQ (watch.step (true), Verdict::watching) << "a new upload's end is watched from its start";
    }
}
