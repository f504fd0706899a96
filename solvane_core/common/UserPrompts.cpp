#include "UserPrompts.h"
#include "FileChooserWindow.h"
#include "MessageBoxWindow.h"
#include "SaveFileChooser.h"
#include "WindowCloser.h"
#include "MainWindowArea.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace Solvane
{
namespace
{
std::atomic<UserPrompts*> installed { nullptr };

// The list a BoxesRaised scope of this thread notes its boxes in; null outside one.
thread_local std::vector<UserPrompts::BoxText>* boxesRaisedHere = nullptr;

void noteRaised (UserPrompts::Icon icon, const juce::String& title, const juce::String& message, const juce::String& buttonText)
{
    if (boxesRaisedHere != nullptr)
        boxesRaisedHere->push_back ({ icon, title, message, buttonText });
}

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
        noteRaised (icon, title, message, buttonText);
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

HeldBoxes& heldBoxes()
{
    static HeldBoxes held;
    return held;
}

/** Every message box raised is also written to the log, once, as it is raised: what a job ended with
    (and anything else the person was told) can be read there afterwards, whichever job raised it. */
void logBox (const juce::String& title, const juce::String& message)
{
    juce::Logger::writeToLog ("Message \"" + title + "\": " + message);
}

/** What get() hands out on the message thread: a message box is logged, then waits while a hold is on;
    everything else goes to the prompts in force. */
class HoldingPrompts : public UserPrompts
{
public:
    void showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message,
                              const juce::String& buttonText) override
    {
        logBox (title, message);
        noteRaised (icon, title, message, buttonText);
        if (heldBoxes().holds > 0)
            heldBoxes().boxes.push_back ({ [=] (UserPrompts& p) { p.showMessageBoxAsync (icon, title, message, buttonText); }, {} });
        else
            inForce().showMessageBoxAsync (icon, title, message, buttonText);
    }

    void showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                         const juce::String& buttonText) override
    {
        logBox (title, message);
        noteRaised (icon, title, message, buttonText);
        // Nobody waits for a box that only informs: while a hold is on it is shown all the same, just later.
        if (heldBoxes().holds > 0)
            heldBoxes().boxes.push_back ({ [=] (UserPrompts& p) { p.showMessageBoxAsync (icon, title, message, buttonText); }, {} });
        else
            inForce().showMessageBox (icon, title, message, buttonText);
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
    void putShownBoxesInFront() override { inForce().putShownBoxesInFront(); }
    void takeDownBox (const BoxText& box) override { inForce().takeDownBox (box); }
};

/** The boxes JuceUserPrompts shows, with what they say. A box is modal once per time it comes in front; only the
    end of its latest time is its closing. */
struct ShownBox
{
    juce::Component::SafePointer<juce::AlertWindow> window;
    UserPrompts::Icon icon;
    juce::String title, message, buttonText;
    std::shared_ptr<int> timesInFront = std::make_shared<int> (0);
};

std::vector<ShownBox>& shownBoxes()
{
    static std::vector<ShownBox> boxes;
    return boxes;
}

/** The boxes JuceUserPrompts was asked for while another showed (or a hold was on), in the order raised. */
std::deque<UserPrompts::BoxText>& waitingBoxes()
{
    static std::deque<UserPrompts::BoxText> boxes;
    return boxes;
}

bool aBoxShows()
{
    auto& boxes = shownBoxes();
    boxes.erase (std::remove_if (boxes.begin(), boxes.end(), [] (const ShownBox& b)
                                 { return b.window == nullptr || ! b.window->isCurrentlyModal (false); }),
                 boxes.end());
    return ! boxes.empty();
}

void showBoxNow (const UserPrompts::BoxText& text);

/** The next waiting box comes up once none shows and no hold is on. */
void showNextWaitingBox()
{
    auto& waiting = waitingBoxes();
    if (waiting.empty() || heldBoxes().holds > 0 || aBoxShows())
        return;

    const auto next = waiting.front();
    waiting.pop_front();
    showBoxNow (next);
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

/** The box windows not yet deleted: those still up when JUCE shuts down go with it, as JUCE's own windows do. */
class BoxWindows : private juce::DeletedAtShutdown
{
public:
    static void add (juce::Component& box)
    {
        if (instance == nullptr)
            instance = new BoxWindows();
        auto& live = instance->windows;
        live.erase (std::remove (live.begin(), live.end(), nullptr), live.end());
        live.emplace_back (&box);
    }

private:
    ~BoxWindows() override
    {
        instance = nullptr;
        for (auto& window : windows)
            window.deleteAndZero();
    }

    static inline BoxWindows* instance = nullptr;
    std::vector<juce::Component::SafePointer<juce::Component>> windows;
};

/** The box shows in front of the other modal windows. JUCE's toFront only asks a window manager to raise it; on X,
    JUCE restacks two windows by putting the second directly under the first (XRestackWindows), which raises the box
    over each where no manager does. */
void stackOverOtherModalWindows (juce::Component& box)
{
   #if JUCE_LINUX || JUCE_BSD
    auto* peer = box.getPeer();
    auto& modal = *juce::ModalComponentManager::getInstance();
    // Back-most first, so that the others keep their order under the box.
    for (int i = modal.getNumModalComponents(); peer != nullptr && --i >= 0;)
        if (auto* other = modal.getModalComponent (i); other != nullptr && other != &box)
            if (auto* otherPeer = other->getPeer(); otherPeer != nullptr && otherPeer != peer)
                peer->toBehind (otherPeer);
   #else
    juce::ignoreUnused (box);
   #endif
}

/** The box becomes the front modal window again, with the keys. The window is deleted when its latest time in front
    ends (the person's answer, or the box taken down); an earlier time ends each time it comes in front again. */
void putInFront (const ShownBox& shown)
{
    auto* box = shown.window.getComponent();
    const int time = ++*shown.timesInFront;
    box->enterModalState (true, juce::ModalCallbackFunction::create (
                                    [window = shown.window, times = shown.timesInFront, time] (int) mutable
                                    {
                                        if (*times != time)
                                            return;
                                        window.deleteAndZero();
                                        WindowCloser::repaintAll();
                                        showNextWaitingBox();
                                    }),
                          false);

    // The box takes the keys while it shows, whatever window had them.
    box->toFront (true);
    stackOverOtherModalWindows (*box);
    box->grabKeyboardFocus();
}

void showBoxNow (const UserPrompts::BoxText& text)
{
    // What AlertWindow::showMessageBoxAsync does, keeping the window so that it can be withdrawn or brought back
    // in front of a window that comes up after it.
    auto* box = MessageBoxWindow::create (toJuce (text.icon), text.title, text.message, { text.buttonText }).release();
    BoxWindows::add (*box);
    shownBoxes().push_back ({ box, text.icon, text.title, text.message, text.buttonText });
    putInFront (shownBoxes().back());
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

    static HoldingPrompts holding;
    return holding;
}

void UserPrompts::holdMessageBoxes()
{
    ++heldBoxes().holds;
}

void UserPrompts::bringShownBoxesToFront()
{
    inForce().putShownBoxesInFront();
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

    showNextWaitingBox();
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
    logBox (title, message);
    noteRaised (icon, title, message, buttonText);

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

UserPrompts::BoxesRaised::BoxesRaised (std::vector<BoxText>& into)
    : previous (std::exchange (boxesRaisedHere, &into))
{
}

UserPrompts::BoxesRaised::~BoxesRaised()
{
    boxesRaisedHere = previous;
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
    waitingBoxes().push_back ({ icon, title, message, buttonText });
    showNextWaitingBox();
}

void JuceUserPrompts::putShownBoxesInFront()
{
    if (! aBoxShows())
        return;

    // A box under a newer modal window passes its keys to that window. The same window comes in front again, its
    // modal state begun anew over the newer one's: a key or click already on its way to it, or a key pressed before and
    // let go after, still answers it. (A new window in its place lost what was sent to the old one meanwhile.)
    const auto boxes = shownBoxes();
    for (const auto& b : boxes)
    {
        if (b.window == nullptr)
            continue;
        b.window->exitModalState (0);
        putInFront (b);
    }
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

    auto& waiting = waitingBoxes();
    const auto found = std::find_if (waiting.begin(), waiting.end(), [&] (const BoxText& b) { return sameBox (b, text); });
    if (found != waiting.end())
        waiting.erase (found);
}

void JuceUserPrompts::showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                                      const juce::String& buttonText)
{
    auto box = MessageBoxWindow::create (toJuce (icon), title, message, { buttonText });
    box->runModalLoop();
    box->setVisible (false);
    WindowCloser::repaintAll();
}

bool JuceUserPrompts::showOkCancelBox (Icon icon, const juce::String& title, const juce::String& message,
                                       const juce::String& okText, const juce::String& cancelText)
{
    auto box = MessageBoxWindow::create (toJuce (icon), title, message, { okText, cancelText });
    const bool ok = box->runModalLoop() == 1;
    box->setVisible (false);
    WindowCloser::repaintAll();
    return ok;
}

int JuceUserPrompts::showThreeButtonBox (Icon icon, const juce::String& title, const juce::String& message,
                                         const juce::String& firstText, const juce::String& secondText,
                                         const juce::String& thirdText)
{
    auto box = MessageBoxWindow::create (toJuce (icon), title, message, { firstText, secondText, thirdText });
    const int answer = box->runModalLoop();
    box->setVisible (false);
    WindowCloser::repaintAll();
    return answer == 1 || answer == 2 ? answer : 0;
}

juce::File JuceUserPrompts::chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                              const juce::String& patterns)
{
    const auto chosen = FileChooserWindow::run (FileChooserWindow::Mode::open, title, initial, patterns);
    WindowCloser::repaintAll();
    return chosen;
}

juce::File JuceUserPrompts::chooseFileToSave (const juce::String& title, const juce::File& initial,
                                              const juce::String& patterns)
{
    const auto chosen = SaveFileChooser::browse (title, initial, patterns);
    WindowCloser::repaintAll();
    return chosen;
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
    // A title bar of its own, with its close button: without a window manager nobody else draws one.
    options.useNativeTitleBar = false;
    options.componentToCentreAround = ferrocast::widgets::MainWindowArea::getMainWindow();

    // Content larger than the main window's area scrolls inside a dialog that fits there, so that
    // none of its controls lies off the screen a person works in.
    const auto area = ferrocast::widgets::MainWindowArea::getBelowKeptFree();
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
