#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    Every file chooser the prompts show: JUCE's file browser in a window over the main window, the same
    whether a file is opened or saved. It opens with its name box holding the keys (the proposed name
    selected), so that what the person types is a name or a path, never a search in the file list, and
    Return takes what was typed: a path to a file (to a file that exists, when opening) is chosen at once.
    Escape closes it from wherever the keys are, choosing nothing.
*/
class FileChooserWindow
{
public:
    enum class Mode { open, save };

    /** Returns the chosen file, or a default File when the person cancels. */
    static juce::File run (Mode mode, const juce::String& title, const juce::File& initial, const juce::String& patterns);

    /** The box a browser types its name into. */
    static juce::TextEditor* nameBoxOf (juce::FileBrowserComponent&);

    /** What Return in the name box chooses at once: a path typed to a file (in open mode, one that exists),
        else nothing, and the browser goes on as JUCE's does (a folder opened, a plain name taken). */
    static juce::File typedPathToChoose (Mode mode, const juce::File& folder, const juce::String& typed);
};
} // namespace Solvane
