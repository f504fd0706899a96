#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

namespace Solvane
{
/**
    Everything that waits for a person goes through here: message boxes, OK/Cancel
    questions and file choosers. The default shows JUCE's own windows; tests install
    a scripted instance with UserPrompts::setInstance so no display is needed.

    Prompts are shown on the message thread only. Asked for from any other thread, get()
    hands out a stand-in that posts boxes and dialogs to the message thread and returns at
    once: a worker may hold the message lock, and JUCE's windows made off the message thread
    wait for it. A question that must return its answer cannot be posted; off the message
    thread it is answered no (or no file) at once and reported through raisedOffMessageThread.
*/
class UserPrompts
{
public:
    enum class Icon { info, warning, question };

    virtual ~UserPrompts() = default;

    /** A box with one button that does not block the caller. */
    virtual void showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message,
                                      const juce::String& buttonText) = 0;

    /** A box with one button that returns once it has been closed. */
    virtual void showMessageBox (Icon icon, const juce::String& title, const juce::String& message,
                                 const juce::String& buttonText) = 0;

    /** Returns true for OK. */
    virtual bool showOkCancelBox (Icon icon, const juce::String& title, const juce::String& message,
                                  const juce::String& okText, const juce::String& cancelText) = 0;

    /** A question with three answers: returns 1 for the first button, 2 for the second and 0 for the
        third, which is also what Escape or closing the box gives. By default this asks showOkCancelBox
        with the first and the third, so prompts without such a box never take the second unasked. */
    virtual int showThreeButtonBox (Icon icon, const juce::String& title, const juce::String& message,
                                    const juce::String& firstText, const juce::String& secondText,
                                    const juce::String& thirdText);

    /** Each returns a default File when the person cancels. */
    virtual juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                         const juce::String& patterns) = 0;
    virtual juce::File chooseFileToSave (const juce::String& title, const juce::File& initial,
                                         const juce::String& patterns) = 0;
    virtual juce::File chooseDirectory (const juce::String& title, const juce::File& initial) = 0;

    /** A question that needs more than a text: a modal window titled windowTitle around content
        (owned), which ends the modal state itself with 1 for its confirming button. onResult gets
        the modal result on the message thread. By default this asks showOkCancelBox with the
        summary instead, so prompts without windows answer it like any other question. */
    virtual void showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle,
                                  const juce::String& summary, const juce::String& okText,
                                  std::function<void (int)> onResult);

    /** Whether worker jobs show their progress windows. A job without its window still runs to its end,
        but it cannot be cancelled; prompts without windows answer no, so nothing waits on a window. */
    virtual bool showsProgressWindows() { return false; }

    /** A prompt that waits for its answer was asked for off the message thread and answered no. */
    virtual void raisedOffMessageThread (const juce::String& title);

    /** The prompts in force: the installed instance, or JUCE's windows; off the message thread,
        the stand-in that posts to them. */
    static UserPrompts& get();

    /** Installs an instance (not owned); nullptr restores JUCE's windows. */
    static void setInstance (UserPrompts* prompts);

    /** The installed instance; nullptr while JUCE's windows are in force. Unlike get(), never a
        stand-in that posts or holds. */
    static UserPrompts* getInstance();

    /** While a job's progress window shows, message boxes wait and come up, in the order raised,
        once the last such window has gone: what a box says of a job is only known when the job
        has ended. A box that already shows when a hold begins stays, in front of the job's window
        (bringShownBoxesToFront), with the keys. Message thread only; each hold is released once. */
    static void holdMessageBoxes();
    static void releaseMessageBoxes();

    /** Boxes waiting for the holds to end. */
    static int getNumHeldMessageBoxes();

    /** A box with one button about a state that may pass, such as a controller's silence, raised under a key
        (one per cause): a box already raised under that key is withdrawn first, so at most one shows. Message
        thread only. */
    static void showWithdrawableMessageBoxAsync (const juce::String& key, Icon icon, const juce::String& title,
                                                 const juce::String& message, const juce::String& buttonText);

    /** Its cause has passed: the box raised under the key is taken down if it shows, and dropped if it waits
        for a hold to end, so it never comes back. Nothing happens when none is up. Message thread only. */
    static void withdrawMessageBox (const juce::String& key);

    /** A window has just come up in front of everything (a job's progress window): the message
        boxes that show come back in front of it, so that it never takes the keys from a box the
        person is reading. Message thread only. */
    static void bringShownBoxesToFront();

    /** What a message box says. */
    struct BoxText
    {
        Icon icon;
        juce::String title, message, buttonText;
    };

    /** Shows again, in front of every other window and with the keys, the message boxes this instance shows. */
    virtual void putShownBoxesInFront() {}

    /** Takes down the shown box that says this, if this instance shows it; it is not shown again. */
    virtual void takeDownBox (const BoxText&) {}

    /** While one lives, every message box raised through get() on the thread that made it is also noted in
        its list, whether it shows at once, waits for a hold to end or is posted to the message thread: a
        worker job's log then says how it ended in the words its boxes said. Scopes nest; the innermost notes. */
    class BoxesRaised
    {
    public:
        explicit BoxesRaised (std::vector<BoxText>& into);
        ~BoxesRaised();

    private:
        std::vector<BoxText>* previous;

        JUCE_DECLARE_NON_COPYABLE (BoxesRaised)
    };
};

/** The default: JUCE's message boxes (MessageBoxWindow) and file choosers (FileChooserWindow; a folder
    is chosen natively). Once one has closed, the windows below repaint at once what it may have
    covered. One message box shows at a time:
    a box raised while another shows waits until that one has closed, so that it never takes
    the keys from a box the person is reading, and boxes never stack. */
class JuceUserPrompts : public UserPrompts
{
public:
    void showMessageBoxAsync (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    void showMessageBox (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    bool showOkCancelBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override;
    int showThreeButtonBox (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&,
                            const juce::String&) override;
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseDirectory (const juce::String&, const juce::File&) override;
    void showDialogAsync (std::unique_ptr<juce::Component>, const juce::String&, const juce::String&,
                          const juce::String&, std::function<void (int)>) override;
    bool showsProgressWindows() override { return true; }
    void putShownBoxesInFront() override;
    void takeDownBox (const BoxText&) override;
};
} // namespace Solvane
