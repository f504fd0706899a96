#pragma once

#include "Chain.h"

#include <memory>
#include <vector>

namespace Solvane::Beluga
{
/** Runs its chains side by side: each gets its own copy of every list, and whatever any of them
    puts out leaves the group, one list per chain output. */
class Group : public Device
{
public:
    Group();
    explicit Group (std::vector<std::unique_ptr<Chain>> chains, juce::String typeId = "group", juce::String displayName = "Group");

    void midiProcess (SignalList list) override;
    void stopped() override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;
    void rewire() override;

    /** Erases and deletes a chain and rewires the rest; nothing for an index out of range. */
    void removeChain (int index);

    std::vector<std::unique_ptr<Chain>> chains;
    /** The chain the editor shows; no processing reads it. */
    int selectedChain = -1;

protected:
    /** Gives a chain this container as parent, its runtime and `exitTo`, and reroutes it. */
    void wireChain (Chain& chain, std::function<void (SignalList)> exitTo);
    std::vector<std::unique_ptr<Chain>> cloneChains (PurposeType purpose) const;
};
} // namespace Solvane::Beluga
