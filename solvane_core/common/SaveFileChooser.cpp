#include "SaveFileChooser.h"

#include "FileChooserWindow.h"
#include "UserFileWriter.h"
#include "UserPrompts.h"

namespace Solvane
{
const juce::String SaveFileChooser::replaceTitle ("File already exists");
const juce::String SaveFileChooser::folderTitle ("Folder already exists");

juce::File SaveFileChooser::existingFolder (const juce::File& folder)
{
    // A folder that is not there would open its parent with the folder's name as the file's.
    if (folder != juce::File() && folder.isDirectory())
        return folder;
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::File SaveFileChooser::startIn (const juce::File& folder, const juce::String& name, const juce::String& extension)
{
    const auto start = existingFolder (folder);
    const auto legal = juce::File::createLegalFileName (name.trim());
    if (legal.isEmpty())
        return start;
    return start.getChildFile (legal + extension);
}

juce::TextEditor* SaveFileChooser::nameBoxOf (juce::FileBrowserComponent& browser)
{
    return FileChooserWindow::nameBoxOf (browser);
}

juce::File SaveFileChooser::browse (const juce::String& title, const juce::File& initial, const juce::String& patterns)
{
    return FileChooserWindow::run (FileChooserWindow::Mode::save, title, initial, patterns);
}

juce::File SaveFileChooser::finalName (const juce::File& chosen, const juce::String& extension, Naming naming)
{
    switch (naming)
    {
        case Naming::addWhenNone:
            return chosen.getFileExtension().isEmpty() ? chosen.withFileExtension (extension) : chosen;
        case Naming::addUnlessPresent:
            return chosen.hasFileExtension (extension) ? chosen : chosen.withFileExtension (extension);
        case Naming::replaceAny:
            break;
    }
    return chosen.withFileExtension (extension);
}

juce::File SaveFileChooser::proposal (const juce::File& initial, const juce::String& extension, const juce::String& proposedName)
{
    if (initial != juce::File() && ! initial.isDirectory())
        return initial;

    // A chooser opened on a folder alone would show an empty name box: the person is offered a name to keep or type over.
    auto name = juce::File::createLegalFileName (proposedName.trim());
    if (name.isEmpty())
        name = "untitled";
    return existingFolder (initial).getChildFile (name + extension);
}

juce::File SaveFileChooser::choose (const juce::String& title, const juce::File& initial, const juce::String& extension,
                                    Naming naming, const juce::String& proposedName)
{
    auto& prompts = UserPrompts::get();
    const auto chosen = prompts.chooseFileToSave (title, proposal (initial, extension, proposedName), "*" + extension);
    if (chosen == juce::File())
        return {};

    return confirm (finalName (chosen, extension, naming));
}

juce::File SaveFileChooser::confirm (const juce::File& file)
{
    auto& prompts = UserPrompts::get();
    if (file.isDirectory())
    {
        prompts.showMessageBoxAsync (UserPrompts::Icon::warning, folderTitle,
                                     "There is already a folder called \"" + file.getFileName() + "\" in \""
                                         + file.getParentDirectory().getFullPathName()
                                         + "\".\n\nA file cannot replace a folder: choose another name.",
                                     "OK");
        return {};
    }

    // Never asked about: the caller's write refuses it with its reason before the person answers anything.
    if (UserFileWriter::check (file).failed())
        return file;

    // The chooser does not ask: only here is the name known that will be written, and through a
    // link, the file that will be replaced.
    juce::File target;
    UserFileWriter::resolve (file, target);
    if (target.existsAsFile())
    {
        auto question = "There is already a file called \"" + target.getFileName() + "\" in \""
                        + target.getParentDirectory().getFullPathName() + "\"";
        // A folder is quoted once: a long one would fill the box twice.
        if (target != file && target.getParentDirectory() == file.getParentDirectory())
            question << ": the link \"" + file.getFileName() + "\" beside it leads to it";
        else if (target != file)
            question << ": the link \"" + file.getFileName() + "\" in \"" + file.getParentDirectory().getFullPathName()
                            + "\" leads to it";

        if (! prompts.showOkCancelBox (UserPrompts::Icon::warning, replaceTitle, question + ".\n\nDo you want to replace it?",
                                       "Replace", "Cancel"))
            return {};
    }

    return file;
}
} // namespace Solvane
