#include "UserPrompts.h"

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
    juce::AlertWindow::showMessageBoxAsync (toJuce (icon), title, message, buttonText);
}

void JuceUserPrompts::showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                                      const juce::String& buttonText)
{
    juce::AlertWindow::showMessageBox (toJuce (icon), title, message, buttonText);
}

bool JuceUserPrompts::showOkCancelBox (Icon icon, const juce::String& title, const juce::String& message,
                                       const juce::String& okText, const juce::String& cancelText)
{
    return juce::AlertWindow::showOkCancelBox (toJuce (icon), title, message, okText, cancelText, nullptr, nullptr);
}

juce::File JuceUserPrompts::chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                              const juce::String& patterns)
{
    juce::FileChooser chooser (title, initial, patterns);
    return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
}

juce::File JuceUserPrompts::chooseFileToSave (const juce::String& title, const juce::File& initial,
                                              const juce::String& patterns)
{
    juce::FileChooser chooser (title, initial, patterns);
    return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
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
                                                                                    if (onResult != nullptr)
                                                                                        onResult (result);
                                                                                }));
}

juce::File JuceUserPrompts::chooseDirectory (const juce::String& title, const juce::File& initial)
{
    juce::FileChooser chooser (title, initial);
    return chooser.browseForDirectory() ? chooser.getResult() : juce::File();
}
} // namespace Solvane
