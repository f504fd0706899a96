#include "UserPrompts.h"
#include "WindowCloser.h"
#include "MainWindowArea.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>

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

/** Message boxes raised while a hold is on, waiting on the message thread for its end; a withdrawable
    box keeps its key, so that it can be dropped before it shows. */
struct HeldBox
{
    std::function<void (UserPrompts&)> show;
    juce::String key;
};

struct HeldBoxes
{
    int holds = 0;
    std::deque<HeldBox> boxes;
};

/** The withdrawable boxes raised and not yet withdrawn, by key, with what they say. */
std::map<juce::String, UserPrompts::BoxText>& raisedBoxes()
{
    static std::map<juce::String, UserPrompts::BoxText> raised;
    return raised;
}

bool sameBox (const UserPrompts::BoxText& a, const UserPrompts::BoxText& b)
{
    return a.title == b.title && a.message == b.message;
}

juce::String keyOf (const UserPrompts::BoxText& box)
{
    for (auto& [key, raised] : raisedBoxes())
        if (sameBox (raised, box))
            return key;
    return {};
}

HeldBoxes& heldBoxes()
{
    static HeldBoxes held;
    return held;
}

/** What get() hands out on the message thread while a hold is on: message boxes wait, everything
    else goes to the prompts in force. */
class HoldingPrompts : public UserPrompts
{
public:
    void showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message,
                              const juce::String& buttonText) override
    {
        heldBoxes().boxes.push_back ({ [=] (UserPrompts& p) { p.showMessageBoxAsync (icon, title, message, buttonText); }, {} });
    }

    void showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                         const juce::String& buttonText) override
    {
        // Nobody waits for a box that only informs: it is shown all the same, just later.
        showMessageBoxAsync (icon, title, message, buttonText);
    }

    bool showOkCancelBox (Icon icon, const juce::String& title, const juce::String& message, const juce::String& okText,
                          const juce::String& cancelText) override
    {
        return inForce().showOkCancelBox (icon, title, message, okText, cancelText);
    }

    int showThreeButtonBox (Icon icon, const juce::String& title, const juce::String& message, const juce::String& firstText,
                            const juce::String& secondText, const juce::String& thirdText) override
    {
        return inForce().showThreeButtonBox (icon, title, message, firstText, secondText, thirdText);
    }

    juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        return inForce().chooseFileToOpen (title, initial, patterns);
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        return inForce().chooseFileToSave (title, initial, patterns);
    }

    juce::File chooseDirectory (const juce::String& title, const juce::File& initial) override
    {
        return inForce().chooseDirectory (title, initial);
    }

    void showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle,
                          const juce::String& summary, const juce::String& okText,
                          std::function<void (int)> onResult) override
    {
        inForce().showDialogAsync (std::move (content), windowTitle, summary, okText, std::move (onResult));
    }

    bool showsProgressWindows() override { return inForce().showsProgressWindows(); }
    void raisedOffMessageThread (const juce::String& title) override { inForce().raisedOffMessageThread (title); }
};

/** The boxes JuceUserPrompts shows, with what they say. */
struct ShownBox
{
    juce::Component::SafePointer<juce::AlertWindow> window;
    UserPrompts::Icon icon;
    juce::String title, message, buttonText;
};

std::vector<ShownBox>& shownBoxes()
{
    static std::vector<ShownBox> boxes;
    return boxes;
}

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

    if (heldBoxes().holds > 0)
    {
        static HoldingPrompts holding;
        return holding;
    }
    return inForce();
}

void UserPrompts::holdMessageBoxes()
{
    auto& held = heldBoxes();
    if (held.holds++ > 0)
        return;

    // A box already up would sit under the job's window, which takes the keys: it comes back after the job.
    auto shown = inForce().takeDownShownBoxes();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        held.boxes.push_front ({ [box = *it] (UserPrompts& p) { p.showMessageBoxAsync (box.icon, box.title, box.message, box.buttonText); },
                                 keyOf (*it) });
}

void UserPrompts::releaseMessageBoxes()
{
    auto& held = heldBoxes();
    if (held.holds == 0 || --held.holds > 0)
        return;

    auto boxes = std::move (held.boxes);
    held.boxes.clear();
    for (auto& box : boxes)
        box.show (inForce());
}

int UserPrompts::getNumHeldMessageBoxes()
{
    return (int) heldBoxes().boxes.size();
}

void UserPrompts::showWithdrawableMessageBoxAsync (const juce::String& key, Icon icon, const juce::String& title,
                                                   const juce::String& message, const juce::String& buttonText)
{
    JUCE_ASSERT_MESSAGE_THREAD
    withdrawMessageBox (key);
    raisedBoxes()[key] = { icon, title, message, buttonText };

    auto& held = heldBoxes();
    if (held.holds > 0)
        held.boxes.push_back ({ [=] (UserPrompts& p) { p.showMessageBoxAsync (icon, title, message, buttonText); }, key });
    else
        inForce().showMessageBoxAsync (icon, title, message, buttonText);
}

void UserPrompts::withdrawMessageBox (const juce::String& key)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& raised = raisedBoxes();
    const auto found = raised.find (key);
    if (found == raised.end())
        return;

    const auto box = found->second;
    raised.erase (found);

    auto& held = heldBoxes().boxes;
    const auto waiting = std::find_if (held.begin(), held.end(), [&] (const HeldBox& b) { return b.key == key; });
    if (waiting != held.end())
        held.erase (waiting);
    else
        inForce().takeDownBox (box);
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

UserPrompts* UserPrompts::getInstance()
{
    return installed.load();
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
    // What AlertWindow::showMessageBoxAsync does, keeping the window so that a job starting under it can take it down.
    auto* box = juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (title, message, buttonText, {}, {}, toJuce (icon),
                                                                               1, nullptr);

    auto& boxes = shownBoxes();
    boxes.erase (std::remove_if (boxes.begin(), boxes.end(), [] (const ShownBox& b) { return b.window == nullptr; }), boxes.end());
    boxes.push_back ({ box, icon, title, message, buttonText });

    box->enterModalState (true, juce::ModalCallbackFunction::create ([] (int) { WindowCloser::repaintAll(); }), true);

    // The box takes the keys while it shows, whatever window had them.
    box->toFront (true);
    box->grabKeyboardFocus();
}

std::vector<UserPrompts::BoxText> JuceUserPrompts::takeDownShownBoxes()
{
    std::vector<BoxText> taken;

    for (auto& b : shownBoxes())
    {
        if (auto* window = b.window.getComponent(); window != nullptr && window->isCurrentlyModal (false))
        {
            taken.push_back ({ b.icon, b.title, b.message, b.buttonText });
            window->exitModalState (0);
            window->setVisible (false);
        }
    }

    shownBoxes().clear();
    return taken;
}

void JuceUserPrompts::takeDownBox (const BoxText& text)
{
    auto& boxes = shownBoxes();
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
    {
        if (sameBox ({ it->icon, it->title, it->message, it->buttonText }, text))
        {
            if (auto* window = it->window.getComponent(); window != nullptr && window->isCurrentlyModal (false))
            {
                window->exitModalState (0);
                window->setVisible (false);
            }
            boxes.erase (it);
            return;
        }
    }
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
    // Never the chooser's own overwrite warning: the extension added later may name another file, and
    // the caller asks once about the file it will write (SaveFileChooser).
    const bool chosen = chooser.browseForFileToSave (false);
    WindowCloser::repaintAll();
    return chosen ? chooser.getResult() : juce::File();
}

namespace
{
// A dialog's title bar and borders around its content.
constexpr int dialogFrameWidth = 16;
constexpr int dialogFrameHeight = 44;
} // namespace

void JuceUserPrompts::showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle,
                                       const juce::String&, const juce::String&, std::function<void (int)> onResult)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = windowTitle;
    options.resizable = false;
    options.componentToCentreAround = ferrocast::widgets::MainWindowArea::getMainWindow();

    // Content larger than the main window's area scrolls inside a dialog that fits there, so that
    // none of its controls lies off the screen a person works in.
    const auto area = ferrocast::widgets::MainWindowArea::get();
    const int roomW = juce::jmax (100, area.getWidth() - dialogFrameWidth);
    const int roomH = juce::jmax (60, area.getHeight() - dialogFrameHeight);
    if (content != nullptr && (content->getWidth() > roomW || content->getHeight() > roomH))
    {
        auto viewport = std::make_unique<juce::Viewport> (content->getName());
        const int bar = viewport->getScrollBarThickness();
        const bool tooWide = content->getWidth() > roomW;
        const bool tooHigh = content->getHeight() + (tooWide ? bar : 0) > roomH;
        viewport->setSize (juce::jmin (roomW, content->getWidth() + (tooHigh ? bar : 0)),
                           juce::jmin (roomH, content->getHeight() + (tooWide ? bar : 0)));
        viewport->setViewedComponent (content.release(), true);
        content = std::move (viewport);
    }
    options.content.setOwned (content.release());

    // The window deletes itself when dismissed; the callback only reports the result.
    if (auto* window = options.launchAsync())
    {
        ferrocast::widgets::MainWindowArea::fitWindow (*window);
        juce::ModalComponentManager::getInstance()->attachCallback (window, juce::ModalCallbackFunction::create (
                                                                                [onResult] (int result)
                                                                                {
                                                                                    WindowCloser::repaintAll();
                                                                                    if (onResult != nullptr)
                                                                                        onResult (result);
                                                                                }));
    }
}

juce::File JuceUserPrompts::chooseDirectory (const juce::String& title, const juce::File& initial)
{
    juce::FileChooser chooser (title, initial);
    const bool chosen = chooser.browseForDirectory();
    WindowCloser::repaintAll();
    return chosen ? chooser.getResult() : juce::File();
}
} // namespace Solvane
