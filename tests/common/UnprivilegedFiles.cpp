#include "UnprivilegedFiles.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The ids Debian gives "nobody" and "nogroup", when the system's own list does not say.
constexpr uid_t fallbackUser = 65534;
constexpr gid_t fallbackGroup = 65534;
} // namespace

bool UnprivilegedFiles::runAsRoot()
{
    return ::geteuid() == 0;
}

uid_t UnprivilegedFiles::user()
{
    if (! runAsRoot())
        return ::geteuid();
    const auto* entry = ::getpwnam ("nobody");
    return entry != nullptr ? entry->pw_uid : fallbackUser;
}

gid_t UnprivilegedFiles::group()
{
    if (! runAsRoot())
        return ::getegid();
    const auto* entry = ::getpwnam ("nobody");
    return entry != nullptr ? entry->pw_gid : fallbackGroup;
}

UnprivilegedFiles::UnprivilegedFiles()
{
    if (! runAsRoot())
        return;

    // The file-system ids belong to this thread alone; leaving 0 drops root's file capabilities too.
    ::setfsgid (group());
    ::setfsuid (user());
    changed = (uid_t) ::setfsuid ((uid_t) -1) == user();
    EXPECT_TRUE (changed) << "this thread could not be made \"nobody\"";
}

UnprivilegedFiles::~UnprivilegedFiles()
{
    if (! changed)
        return;
    ::setfsuid (0);
    ::setfsgid (0);
}

void UnprivilegedFiles::openToEveryone (const juce::File& folder)
{
    EXPECT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0777), 0) << folder.getFullPathName();
}
