#include "UserPrompts.h"
#include "WindowCloser.h"

#include <atomic>

namespace Solvane
{
namespace
{
std::atomic<UserPrompts*> installed { nullptr };

juce::MessageBoxIconType toJuce (UserPrompts::Icon icon)
{
    switch (icon)
    {
        case UserPrompts::Icon::warning:  return juce::MessageBoxIconType::WarningIcon;
        case UserPrompts::Icon::question: return juce::MessageBoxIconType::QuestionIcon;
        case UserPrompts::Icon::info:     break;
    }
    return juce::MessageBoxIconType::InfoIcon;
}
} // namespace

UserPrompts& UserPrompts::get()
{
    if (auto* p = installed.load())
        return *p;

    static JuceUserPrompts juceDefault;
    return juceDefault;
}

void UserPrompts::setInstance (UserPrompts* prompts)
{
    installed.store (prompts);
}

void UserPrompts::showDialogAsync (std::unique_ptr<juce::Component>, const juce::String& windowTitle,
                                   const juce::String& summary, const juce::String& okText,
                                   std::function<void (int)> onResult)
{
    const bool ok = showOkCancelBox (Icon::question, windowTitle, summary, okText, "Cancel");
    if (onResult != nullptr)
        onResult (ok ? 1 : -1);
}

void JuceUserPrompts::showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message,
                                           const juce::String& buttonText)
{
    juce::AlertWindow::showMessageBoxAsync (toJuce (icon), title, message, buttonText, nullptr,
                                            juce::ModalCallbackFunction::create ([] (int) { WindowCloser::repaintAll(); }));
}

void JuceUserPrompts::showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                                      const juce::String& buttonText)
{
    juce::AlertWindow::showMessageBox (toJuce (icon), title, message, buttonText);
    WindowCloser::repaintAll();
}

bool JuceUserPrompts::showOkCancelBox (Icon icon, const juce::String& title, const juce::String& message,
                                       const juce::String& okText, const juce::String& cancelText)
{
    const bool ok = juce::AlertWindow::showOkCancelBox (toJuce (icon), title, message, okText, cancelText, nullptr, nullptr);
    WindowCloser::repaintAll();
    return ok;
}

juce::File JuceUserPrompts::chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                              const juce::String& patterns)
{
    juce::FileChooser chooser (title, initial, patterns);
    const bool chosen = chooser.browseForFileToOpen();
    WindowCloser::repaintAll();
    return chosen ? chooser.getResult() : juce::File();
}

juce::File JuceUserPrompts::chooseFileToSave (const juce::String& title, const juce::File& initial,
                                              const juce::String& patterns)
{
    juce::FileChooser chooser (title, initial, patterns);
    const bool chosen = chooser.browseForFileToSave (true);
    WindowCloser::repaintAll();
    return chosen ? chooser.getResult() : juce::File();
}

void JuceUserPrompts::showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle,
                                       const juce::String&, const juce::String&, std::function<void (int)> onResult)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = windowTitle;
    options.resizable = false;
    options.content.setOwned (content.release());

    // The window deletes itself when dismissed; the callback only reports the result.
    if (auto* window = options.launchAsync())
        juce::ModalComponentManager::getInstance()->attachCallback (window, juce::ModalCallbackFunction::create (
                                                                                [onResult] (int result)
                                                                                {
                                                                                    WindowCloser::repaintAll();
                                                                                    if (onResult != nullptr)
                                                                                        onResult (result);
                                                                                }));
}

juce::File JuceUserPrompts::chooseDirectory (const juce::String& title, const juce::File& initial)
{
    juce::FileChooser chooser (title, initial);
    const bool chosen = chooser.browseForDirectory();
    WindowCloser::repaintAll();
    return chosen ? chooser.getResult() : juce::File();
}
} // namespace Solvane
