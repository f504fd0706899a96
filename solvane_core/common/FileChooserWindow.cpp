#include "FileChooserWindow.h"

#include "MainWindowArea.h"

namespace Solvane
{
juce::TextEditor* FileChooserWindow::nameBoxOf (juce::FileBrowserComponent& browser)
{
    // The browser's one text box of its own; its folder list edits in a box only while it is being typed in.
    for (auto* child : browser.getChildren())
        if (auto* box = dynamic_cast<juce::TextEditor*> (child))
            return box;
    return nullptr;
}

juce::File FileChooserWindow::typedPathToChoose (Mode mode, const juce::File& folder, const juce::String& typed)
{
    const auto text = typed.trim();
    if (! text.containsChar (juce::File::getSeparatorChar()))
        return {};

    const auto file = folder.getChildFile (text);
    if (file.isDirectory() || text.endsWithChar (juce::File::getSeparatorChar()))
        return {};
    if (mode == Mode::open ? ! file.existsAsFile() : ! file.getParentDirectory().isDirectory())
        return {};
    return file;
}

juce::File FileChooserWindow::run (Mode mode, const juce::String& title, const juce::File& initial, const juce::String& patterns)
{
    juce::WildcardFileFilter filter (patterns, {}, {});
    const int flags = (mode == Mode::save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode)
                      | juce::FileBrowserComponent::canSelectFiles;
    juce::FileBrowserComponent browser (flags, initial, &filter, nullptr);
    // Never the chooser's own overwrite warning: a save's caller asks once about the file it will write.
    juce::FileChooserDialogBox window (title, {}, browser, false, browser.findColour (juce::AlertWindow::backgroundColourId));
    // The window takes no keys itself: when the system hands it the focus after it opens, the name box keeps it.
    window.setWantsKeyboardFocus (false);
    window.centreWithDefaultSize (ferrocast::widgets::MainWindowArea::getMainWindow());
    ferrocast::widgets::MainWindowArea::fitWindow (window);

    juce::File typedPath;
    if (auto* name = nameBoxOf (browser))
    {
        // The name box keeps Escape to itself (it only drops the selection there): here it closes the chooser.
        name->onEscapeKey = [&window] { window.exitModalState (0); };

        // A path typed to a file is what the person chose, not a folder to open and then a name to confirm.
        auto browsersReturn = name->onReturnKey;
        name->onReturnKey = [&, browsersReturn, name]
        {
            typedPath = typedPathToChoose (mode, browser.getRoot(), name->getText());
            if (typedPath != juce::File())
                window.exitModalState (1);
            else if (browsersReturn != nullptr)
                browsersReturn();
        };
    }

    window.enterModalState (true);
    if (auto* name = nameBoxOf (browser))
    {
        name->grabKeyboardFocus();
        name->selectAll();
    }

    if (window.runModalLoop() == 0)
        return {};
    return typedPath != juce::File() ? typedPath : browser.getSelectedFile (0);
}
} // namespace Solvane
