#include "hub/UpgradeFirmwareFiles.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

// A controller's upgrade that begins with another file gives up the one before: a downloaded file (the hub's own) and
// the copy its resumed upload was sent from go, and nothing of that upgrade is named by the new one's ending.
TEST (UpgradeFirmwareFiles, AnUpgradeBegunWithAnotherFileGivesUpTheOneBefore)
{
    TempFolder folder;
    const auto downloaded = folder / "downloaded.bin";
    const auto own = folder / "own.bin";
    ASSERT_TRUE (downloaded.replaceWithText ("downloaded firmware"));
    ASSERT_TRUE (own.replaceWithText ("own firmware"));

    UpgradeFirmwareFiles files;
    files.downloaded ("Dunlin", downloaded);
    const juce::File copy (files.resume ("Dunlin")); // the controller restarted into its bootloader: sent from a copy
    ASSERT_NE (copy, downloaded);
    ASSERT_TRUE (copy.existsAsFile());
    ASSERT_TRUE (files.wasResumed ("Dunlin"));

    files.picked ("Dunlin", own);
    EXPECT_FALSE (downloaded.exists()) << "the downloaded file stays for good";
    EXPECT_FALSE (copy.exists()) << "the copy of the downloaded file stays for good";
    EXPECT_EQ (files.copyPathOf ("Dunlin"), "") << "a failure would name the old copy";
    EXPECT_FALSE (files.wasResumed ("Dunlin")) << "a failure would say the new upgrade was resumed";
    EXPECT_EQ (files.endingPathOf ("Dunlin"), own.getFullPathName());
    EXPECT_TRUE (own.existsAsFile());

    // The person's own file is theirs: given up, it stays.
    files.forget ("Dunlin");
    EXPECT_TRUE (own.existsAsFile());
}
