/*
 * Hands a file to the desktop's opener once this process has gone. relaunchAndQuit checks the file
 * and the opener, starts a shell that polls our process id, and then asks the application to quit,
 * so the wait is set up before the process ends.
 */
#include "ApplicationRelauncher.h"

#include <juce_events/juce_events.h>
#include <unistd.h>

juce::File ApplicationRelauncher::findOpener()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});

    for (auto& dir : juce::StringArray::fromTokens (path, ":", {}))
    {
        // A relative entry would make the opener depend on the current directory.
        if (! juce::File::isAbsolutePath (dir))
            continue;

        const auto candidate = juce::File (dir).getChildFile (openerName);
        if (candidate.existsAsFile() && candidate.hasReadAccess() && access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate;
    }

    return {};
}

juce::StringArray ApplicationRelauncher::buildCommand (const juce::File& opener, int processId, const juce::File& file)
{
    // kill -0 with 0 or a negative id would test a whole process group and never end.
    jassert (processId > 0);
    // The word after the script becomes $0, so the id is $1, the opener $2 and the file $3.
    return { "/bin/sh", "-c", waitScript, "solvane-relaunch", juce::String (juce::jmax (1, processId)),
             opener.getFullPathName(), file.getFullPathName() };
}

bool ApplicationRelauncher::startOpenerAfterExit (const juce::File& file)
{
    const auto opener = findOpener();
    if (opener == juce::File())
        return false;

    juce::ChildProcess process;
    // Destroying the local ChildProcess does not end the shell, which has to outlive us.
    return process.start (buildCommand (opener, (int) getpid(), file), 0);
}

void ApplicationRelauncher::relaunchAndQuit (const juce::File& file)
{
    if (! file.existsAsFile() || file.isSymbolicLink())
        return;

    if (findOpener() == juce::File())
    {
        juce::Logger::writeToLog ("[Update] no " + juce::String (openerName) + " to open the download with");
        return;
    }

    // A start that fails is not reported: the new package is in the folder the user chose.
    startOpenerAfterExit (file);

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
