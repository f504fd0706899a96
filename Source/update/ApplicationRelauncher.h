#pragma once

#include <juce_core/juce_core.h>

/**
    Opens a downloaded application package once this process has ended: a small shell
    loop waits for our process id to go and then hands the file to the desktop's opener
    (xdg-open). The script is fixed text; the process id and the path are passed as its
    own arguments, so no path ever becomes part of a command line.
*/
class ApplicationRelauncher
{
public:
    /** The opener on the PATH, or a default File when there is none. */
    static juce::File findOpener();

    /** The arguments of the waiting opener for the given process and file. */
    static juce::StringArray buildCommand (const juce::File& opener, int processId, const juce::File& file);

    /** Starts the waiting opener for this process; false when there is no opener or it failed to start. */
    static bool startOpenerAfterExit (const juce::File& file);

    /** For an existing regular file: starts the waiting opener and asks the application to quit.
        Without an opener nothing happens and the application keeps running. */
    static void relaunchAndQuit (const juce::File& file);

    static constexpr const char* openerName = "xdg-open";
    static constexpr const char* waitScript = "while kill -0 \"$1\" 2>/dev/null; do sleep 1; done; exec \"$2\" \"$3\"";
};
