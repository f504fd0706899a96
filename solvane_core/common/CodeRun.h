#pragma once

#include <initializer_list>
#include <vector>

namespace Solvane
{
/** One code of a sync list, or an inclusive ascending run of codes written as {first, last}. */
struct CodeRun
{
    CodeRun (int value) : first (value), last (value) {}
    CodeRun (int firstValue, int lastValue) : first (firstValue), last (lastValue) {}

    /** The codes the runs stand for, in the order they are written. */
    template <typename Value = int>
    static std::vector<Value> expand (std::initializer_list<CodeRun> runs)
    {
        std::vector<Value> result;

        for (const auto& run : runs)
            for (int v = run.first; v <= run.last; ++v)
                result.push_back (static_cast<Value> (v));

        return result;
    }

    int first, last;
};
} // namespace Solvane
