#pragma once

#include "Group.h"

#include <set>
#include <unordered_map>

namespace Solvane::Beluga
{
/** Runs every list through a preprocess chain, then sends each key to the chain(s) its press was given
    by `mode`; a release always follows its press. */
class Multi : public Group
{
public:
    Multi();
    Multi (std::unique_ptr<Chain> preprocess, std::vector<std::unique_ptr<Chain>> chains, MultiType mode);
    ~Multi() override;

    void midiProcess (SignalList list) override;
    void stopped() override;
    std::unique_ptr<Device> clone (PurposeType purpose) const override;
    void rewire() override;

    /** What leaves the preprocess chain: each signal goes to the chains of its routing entry. */
    void preprocessExit (SignalList list);

    std::unique_ptr<Chain> preprocess;
    MultiType mode = MultiType::Forward;
    /** The chain chosen last in the ordered and random modes; -1 before any choice. */
    int currentChain = -1;
    /** Per held key (the press made white), the chains its press went to. */
    std::unordered_map<Signal, std::vector<int>, SignalHash> routeTable;
    juce::Random random;

    /** Every live Multi; the Clear operator resets them. */
    static std::set<Multi*> instances;

private:
    std::vector<int> chooseChains (const Signal& press);
};
} // namespace Solvane::Beluga
