#pragma once

#include <juce_core/juce_core.h>
#include <sys/types.h>

/**
    While it lives, files are opened, made and judged on this thread as the system's "nobody"
    would: permission bits stop it as they stop a person (root passes them all). It changes
    only this thread's file-system identity, so the rest of the test program runs on as it was.
    When the tests do not run as root they already meet the bits, and nothing is changed.
*/
class UnprivilegedFiles
{
public:
    UnprivilegedFiles();
    ~UnprivilegedFiles();

    /** Whether the tests run as root (and this thread is made "nobody" while one lives). */
    static bool runAsRoot();

    /** The user and group a file made while one lives belongs to. */
    static uid_t user();
    static gid_t group();

    /** Lets anyone make and replace files in the folder. */
    static void openToEveryone (const juce::File& folder);

private:
    bool changed = false;

    JUCE_DECLARE_NON_COPYABLE (UnprivilegedFiles)
};
