#include "UserPrompts.h"
#include "WindowCloser.h"

#include <atomic>

namespace Solvane
{
namespace
{
std::atomic<UserPrompts*> installed { nullptr };

UserPrompts& inForce()
{
    if (auto* p = installed.load())
        return *p;

    static JuceUserPrompts juceDefault;
    return juceDefault;
}

/** What get() hands out off the message thread: boxes and dialogs go to the message thread, where
    the prompts in force then show them; nothing here waits for that thread. */
class PostingPrompts : public UserPrompts
{
public:
    void showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message,
                              const juce::String& buttonText) override
    {
        juce::MessageManager::callAsync ([=] { UserPrompts::get().showMessageBoxAsync (icon, title, message, buttonText); });
    }

    void showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                         const juce::String& buttonText) override
    {
        // Nobody waits for a box that only informs: it is shown all the same, just later.
        showMessageBoxAsync (icon, title, message, buttonText);
    }

    bool showOkCancelBox (Icon, const juce::String& title, const juce::String&, const juce::String&,
                          const juce::String&) override
    {
        inForce().raisedOffMessageThread (title);
        return false;
    }

    int showThreeButtonBox (Icon, const juce::String& title, const juce::String&, const juce::String&,
                            const juce::String&, const juce::String&) override
    {
        inForce().raisedOffMessageThread (title);
        return 0;
    }

    juce::File chooseFileToOpen (const juce::String& title, const juce::File&, const juce::String&) override
    {
        inForce().raisedOffMessageThread (title);
        return {};
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File&, const juce::String&) override
    {
        inForce().raisedOffMessageThread (title);
        return {};
    }

    juce::File chooseDirectory (const juce::String& title, const juce::File&) override
    {
        inForce().raisedOffMessageThread (title);
        return {};
    }

    void showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle,
                          const juce::String& summary, const juce::String& okText,
                          std::function<void (int)> onResult) override
    {
        // A component is made and deleted on the message thread only; the posted call owns it until then.
        auto holder = std::make_shared<std::unique_ptr<juce::Component>> (std::move (content));
        juce::MessageManager::callAsync ([holder, windowTitle, summary, okText, onResult]
        {
            UserPrompts::get().showDialogAsync (std::move (*holder), windowTitle, summary, okText, onResult);
        });
    }

    bool showsProgressWindows() override { return inForce().showsProgressWindows(); }
};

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
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (messages != nullptr && ! messages->isThisTheMessageThread())
    {
        static PostingPrompts posting;
        return posting;
    }
    return inForce();
}

void UserPrompts::raisedOffMessageThread (const juce::String& title)
{
    juce::Logger::writeToLog ("A prompt that waits for its answer was raised off the message thread and answered no: " + title);
    jassertfalse;
}

void UserPrompts::setInstance (UserPrompts* prompts)
{
    installed.store (prompts);
}

int UserPrompts::showThreeButtonBox (Icon icon, const juce::String& title, const juce::String& message,
                                     const juce::String& firstText, const juce::String&, const juce::String& thirdText)
{
    return showOkCancelBox (icon, title, message, firstText, thirdText) ? 1 : 0;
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

int JuceUserPrompts::showThreeButtonBox (Icon icon, const juce::String& title, const juce::String& message,
                                         const juce::String& firstText, const juce::String& secondText,
                                         const juce::String& thirdText)
{
    juce::AlertWindow window (title, message, toJuce (icon));
    window.addButton (firstText, 1, juce::KeyPress (juce::KeyPress::returnKey));
    window.addButton (secondText, 2);
    window.addButton (thirdText, 0, juce::KeyPress (juce::KeyPress::escapeKey));
    const int answer = window.runModalLoop();
    window.setVisible (false);
    WindowCloser::repaintAll();
    return answer == 1 || answer == 2 ? answer : 0;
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
