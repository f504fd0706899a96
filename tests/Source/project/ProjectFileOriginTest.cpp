/*
 * Saves a probe device as a project and parses it back, to check that a root setting reaches the
 * project only if the device's values origin has a mark for it. The device reports the same values
 * in each test; what differs is what the origin was told first: readBegins, then track, then the
 * marks, then the save.
 */
#include "project/ProjectFile.h"

#include <gtest/gtest.h>

namespace
{
// Two settings on the root and a sequence child that uses one setting's key for a value of its own, as the
// sequencer models' Swing does.
class TwoSettingsDevice : public Solvane::Device
{
public:
    juce::String getName() override { return "Probe"; }

    void getDeviceValues (juce::ValueTree& tree, bool) override
    {
        tree.setProperty ("Probe-0001", 11, nullptr);
        tree.setProperty ("Probe-0002", 22, nullptr);
        juce::ValueTree sequence ("Seq 1");
        // Shares a key with the root but holds 5 instead of 22, so dropping the key throughout the
        // tree would be noticed.
        sequence.setProperty ("Probe-0002", 5, nullptr);
        tree.appendChild (sequence, nullptr);
    }
};

juce::ValueTree saveAndReadBack (Solvane::Device& device)
{
    juce::ValueTree tree;
    const auto result = ProjectFile::parse (ProjectFile::create (device), "probe.file", device.getName(), tree);
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    return tree;
}
} // namespace

TEST (ProjectFileOrigin, ASettingNotKnownIsLeftOutAndASequenceKeepsItsOwnValueUnderTheSameKey)
{
    TwoSettingsDevice device;
    auto& origin = device.getValuesOrigin();
    origin.readBegins();
    origin.defaultsShown();
    origin.track ({ "Probe-0001", "Probe-0002" });
    // Probe-0002 is tracked but gets no mark, so it counts as unknown when saved.
    origin.markRead ("Probe-0001");

    const auto tree = saveAndReadBack (device);

    EXPECT_EQ ((int) tree.getProperty ("Probe-0001"), 11);
    EXPECT_FALSE (tree.hasProperty ("Probe-0002"));
    EXPECT_EQ ((int) tree.getChildWithName ("Seq 1").getProperty ("Probe-0002", -1), 5);
}

TEST (ProjectFileOrigin, EveryValueKnownBySomeOriginIsSaved)
{
    using Mark = void (Solvane::ValuesOrigin::*) (const juce::String&);
    // Each mark has to suffice by itself; the fallback of -1 below tells a missing value from a
    // saved 22.
    for (const Mark mark : { &Solvane::ValuesOrigin::markRead, &Solvane::ValuesOrigin::markLoaded, &Solvane::ValuesOrigin::markSet })
    {
        TwoSettingsDevice device;
        auto& origin = device.getValuesOrigin();
        origin.readBegins();
        origin.track ({ "Probe-0001", "Probe-0002" });
        origin.markRead ("Probe-0001");
        (origin.*mark) ("Probe-0002");

        const auto tree = saveAndReadBack (device);
        EXPECT_EQ ((int) tree.getProperty ("Probe-0001"), 11);
        EXPECT_EQ ((int) tree.getProperty ("Probe-0002", -1), 22);
    }
}
