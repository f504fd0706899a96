#include "SaveFileChooser.h"

#include "UserPrompts.h"

namespace Solvane
{
const juce::String SaveFileChooser::replaceTitle ("File already exists");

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

juce::File SaveFileChooser::choose (const juce::String& title, const juce::File& initial, const juce::String& extension,
                                    Naming naming)
{
    auto& prompts = UserPrompts::get();
    const auto chosen = prompts.chooseFileToSave (title, initial, "*" + extension);
    if (chosen == juce::File())
        return {};

    const auto file = finalName (chosen, extension, naming);

    // The chooser asked only about the name as typed.
    if (file != chosen && file.exists()
        && ! prompts.showOkCancelBox (UserPrompts::Icon::warning, replaceTitle,
                                      "There is already a file called \"" + file.getFileName() + "\" in \""
                                          + file.getParentDirectory().getFullPathName() + "\".\n\nDo you want to replace it?",
                                      "Replace", "Cancel"))
        return {};

    return file;
}
} // namespace Solvane
