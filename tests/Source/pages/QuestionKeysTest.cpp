#include "KeyFocusRule.h"
#include "KeyStrokes.h"
#include "PageWalker.h"
#include "PostedMessages.h"
#include "TestHelpers.h"
#include "WindowedPrompts.h"
#include "XEventQueue.h"
#include "common/FileChooserWindow.h"
#include "common/MessageBoxWindow.h"
#include "common/SaveFileChooser.h"
#include "common/WorkerThread.h"
#include "firmware/FirmwareUpgradeBuilder.h"
#include "heron/HeronParameter.h"
#include "siskin/SiskinParameter.h"
#include "update/FirmwareUpdateDialog.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Solvane;

// The keys at a question or a file chooser, as a person meets them: the real windows under the X server, keys
// pressed through it. At every question the answer that keeps what the person has holds the focus, and Return and
// Escape give it; where the question leads to a write, it names the controller and its port, and those keys send
// it nothing. Every chooser closes with Escape, choosing nothing.

namespace
{
/** Scripted prompts whose questions (while realQuestions is set) and file choosers (while realChoosers is) are the
    application's own windows on screen. */
class RealQuestionPrompts : public WindowedPrompts
{
public:
    bool realQuestions = false, realChoosers = false;
    struct Asked
    {
        juce::String title, message;
    };
    std::vector<Asked> asked;

    bool showOkCancelBox (Icon icon, const juce::String& title, const juce::String& message, const juce::String& okText,
                          const juce::String& cancelText) override
    {
        if (! realQuestions)
            return WindowedPrompts::showOkCancelBox (icon, title, message, okText, cancelText);
        asked.push_back ({ title, message });
        return boxes.showOkCancelBox (icon, title, message, okText, cancelText);
    }

    int showThreeButtonBox (Icon icon, const juce::String& title, const juce::String& message, const juce::String& first,
                            const juce::String& second, const juce::String& third) override
    {
        if (! realQuestions)
            return WindowedPrompts::showThreeButtonBox (icon, title, message, first, second, third);
        asked.push_back ({ title, message });
        return boxes.showThreeButtonBox (icon, title, message, first, second, third);
    }

    void showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle, const juce::String& summary,
                          const juce::String& okText, std::function<void (int)> onResult) override
    {
        if (! realQuestions)
            return WindowedPrompts::showDialogAsync (std::move (content), windowTitle, summary, okText, std::move (onResult));
        asked.push_back ({ windowTitle, summary });
        boxes.showDialogAsync (std::move (content), windowTitle, summary, okText, std::move (onResult));
    }

    juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        return realChoosers ? boxes.chooseFileToOpen (title, initial, patterns) : WindowedPrompts::chooseFileToOpen (title, initial, patterns);
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns) override
    {
        return realChoosers ? boxes.chooseFileToSave (title, initial, patterns) : WindowedPrompts::chooseFileToSave (title, initial, patterns);
    }

private:
    JuceUserPrompts boxes;
};

enum class Answer { returnKey, escapeKey, clickConfirm };

const char* nameOf (Answer a)
{
    return a == Answer::returnKey ? "Return" : a == Answer::escapeKey ? "Escape" : "a click on the confirming button";
}

/** A person at a modal window: once answered, waits for it to go. */
struct PersonAtWindow : juce::Timer
{
    juce::String focused;
    bool answered = false, gaveUp = false;
    bool waiting = false;
    XEventQueue::Handled answerHandled;

    /** After the answer: true, and the wait goes on, while it is. */
    bool waitingAfterAnswer (juce::Component* window)
    {
        if (! answered)
            return false;
        if (! std::exchange (waiting, true))
            answerHandled.start();
        // The answer has been read and acted on, and did not close the window: the test fails on it at once, not after
        // a time, and the window goes so that the test ends.
        if (window != nullptr && answerHandled.done())
        {
            gaveUp = true;
            window->exitModalState (0);
        }
        return true;
    }
};

/** The person at a question: once its box is up and holds the keys, notes which button has the focus, then answers
    with a key pressed through the X server, or with a click on the confirming button. */
struct PersonAtQuestion : PersonAtWindow
{
    Answer answer = Answer::escapeKey;
    juce::String confirmText;

    void timerCallback() override
    {
        auto* box = dynamic_cast<MessageBoxWindow*> (juce::Component::getCurrentlyModalComponent());
        if (waitingAfterAnswer (box))
            return;
        if (box == nullptr || ! box->isShowing() || ! KeyStrokes::windowHasKeys (*box))
            return;

        auto* button = dynamic_cast<juce::Button*> (juce::Component::getCurrentlyFocusedComponent());
        focused = button != nullptr ? button->getButtonText() : juce::String ("no button");
        answered = true;

        if (answer == Answer::clickConfirm)
        {
            for (auto* child : box->getChildren())
                if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == confirmText)
                    b->triggerClick();
            return;
        }
        KeyStrokes::press (answer == Answer::returnKey ? KeyStrokes::Key::returnKey : KeyStrokes::Key::escapeKey);
    }
};

/** The first component inside root that the predicate takes. */
juce::Component* findIn (juce::Component& root, const std::function<bool (juce::Component&)>& take)
{
    for (auto* child : root.getChildren())
    {
        if (take (*child))
            return child;
        if (auto* inner = findIn (*child, take))
            return inner;
    }
    return nullptr;
}

juce::Button* buttonCalled (juce::Component& root, const juce::String& text)
{
    return dynamic_cast<juce::Button*> (findIn (root, [&] (juce::Component& c)
    {
        auto* b = dynamic_cast<juce::Button*> (&c);
        return b != nullptr && (b->getButtonText() == text || b->getName() == text);
    }));
}

juce::ComboBox* comboCalled (juce::Component& root, const juce::String& nameOrId)
{
    return dynamic_cast<juce::ComboBox*> (findIn (root, [&] (juce::Component& c)
    {
        return dynamic_cast<juce::ComboBox*> (&c) != nullptr && (c.getName() == nameOrId || c.getComponentID() == nameOrId);
    }));
}

/** A question that leads to a write: the model, the page it is on, how the person raises it there (a click, a list
    item chosen), and its confirming button. */
struct WriteQuestionCase
{
    const char* model;
    const char* what;
    const char* page;
    std::function<juce::Component* (juce::Component& page)> control;
    int listItem; // for a list: the item that raises the question; -1 for a button
    const char* confirm;
    const char* keep;
};

std::ostream& operator<< (std::ostream& out, const WriteQuestionCase& c) { return out << c.model << " " << c.what; }

juce::Component* button (juce::Component& page, const char* text) { return buttonCalled (page, text); }

const std::vector<WriteQuestionCase>& writeQuestions()
{
    static const std::vector<WriteQuestionCase> cases {
        { "Ermine", "Restore Settings", "Device Settings", [] (auto& p) { return button (p, "Restore Settings"); }, -1,
          "Restore Settings", "Cancel" },
        { "Ermine", "Erase All Data", "Device Settings", [] (auto& p) { return button (p, "Erase All Data"); }, -1, "Factory Reset",
          "Cancel" },
        { "Ermine", "USB Mode Host", "Device Settings", [] (auto& p) { return comboCalled (p, "Settings_UsbDetection"); }, 1, "Yes",
          "No" },
        { "Marten", "Restore Settings", "Device Settings", [] (auto& p) { return button (p, "Restore Settings"); }, -1,
          "Restore Settings", "Cancel" },
        { "Marten", "Erase All Data", "Device Settings", [] (auto& p) { return button (p, "Erase All Data"); }, -1, "Factory Reset",
          "Cancel" },
        { "Heron", "Factory Reset", "Device Settings", [] (auto& p) { return button (p, "Reset"); }, -1, "Factory Reset", "Cancel" },
        { "Heron", "USB Mode Host", "Device Settings", [] (auto& p) { return comboCalled (p, juce::String ((int) Heron::USBMode)); }, 2,
          "Yes", "No" },
        { "Siskin", "Factory Reset", "Device Settings",
          [] (auto& p)
          {
              return findIn (p, [] (juce::Component& c)
              {
                  return dynamic_cast<juce::Button*> (&c) != nullptr && c.getComponentID().isNotEmpty()
                         && (c.getComponentID().getIntValue() & 0xffff) == (int) Siskin::FactoryReset;
              });
          },
          -1, "Factory Reset", "Cancel" },
        { "Plover", "Erase", "Trackloom", [] (auto& p) { return button (p, "Erase"); }, -1, "Erase", "Cancel" },
        { "Plover", "Factory Reset", "Device Settings", [] (auto& p) { return button (p, "Factory Reset"); }, -1, "Reset", "Cancel" },
    };
    return cases;
}

juce::String describe (const std::vector<juce::MidiMessage>& messages)
{
    juce::String text;
    for (const auto& m : messages)
        text << "\n  " << juce::String::toHexString (m.getRawData(), m.getRawDataSize());
    return text;
}
} // namespace

class QuestionKeysTest : public SimHubFixture<SimController>, public ::testing::WithParamInterface<WriteQuestionCase>
{
protected:
    void SetUp() override
    {
        SimHubFixture::SetUp();
        (folder / "usb").createDirectory();
        WorkerThread::setTickOverrideMs (20);
        sim = pageCaseOf (GetParam().model).makeSim (folder.get());
        ownHub = std::make_unique<SolvaneComponent> (std::make_unique<SocketFolderMidiBackend> (folder.get()), &updates, false,
                                                     deviceFactory);
        hub = ownHub.get();
        traffic.watch (*hub);
        holdPassesInTransit();
        hub->setSize (1200, 800);
        hub->addToDesktop (0);
        hub->setVisible (true);
        hub->toFront (true);
    }

    void TearDown() override
    {
        SimHubFixture::TearDown();
        WorkerThread::setTickOverrideMs (0);
        ScriptedPrompts::current().reset();
    }

    Device* device() const { return hub->getCurrentDevice() != nullptr ? hub->getCurrentDevice()->device : nullptr; }
    bool ready() const { return device() != nullptr && device()->getStatus() == DEVICE_READY; }

    /** The named page, shown once the controller is ready and the hub gives the pages back. */
    juce::Component* showPage (const juce::String& name)
    {
        for (int i = 0; i < device()->getNumberOfPages(); ++i)
        {
            if (device()->getPageName (i) != name)
                continue;
            hub->changeDevicePage (i);
            if (! tickHubUntil ([this]
                                {
                                    auto* page = hub->getShownPage();
                                    return ready() && page != nullptr && page->isShowing() && page->isEnabled();
                                },
                                60000))
                return nullptr;
            return hub->getShownPage();
        }
        return nullptr;
    }

    /** What the X server and the application made of the focus's last move has run. */
    static void settleFocus()
    {
        for (int i = 0; i < 3; ++i)
        {
            XEventQueue::handleWhatCame();
            handlePostedMessages();
        }
    }

    RealQuestionPrompts prompts;
};

TEST_P (QuestionKeysTest, ReturnAndEscapeKeepWhatTheControllerHoldsAndTheQuestionNamesIt)
{
    const auto& c = GetParam();
    hub->tick();
    ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();
    // Reaching a Plover's "Device Settings" asks to stop its Trackloom first: that answer is not this test's.
    prompts.okAnswers.push_back (true);
    auto* page = showPage (c.page);
    ASSERT_NE (page, nullptr) << story();
    prompts.okAnswers.clear();
    const auto port = hub->getCurrentDevice()->inputs.getFirst()->deviceInfo.name;

    for (auto answer : { Answer::returnKey, Answer::escapeKey, Answer::clickConfirm })
    {
        SCOPED_TRACE (nameOf (answer));
        ASSERT_TRUE (tickHubUntil ([this] { return ready(); }, 60000)) << story();
        settleTraffic();
        handleWhatCameAndPosted();
        sim->clearReceived();

        auto* control = c.control (*page);
        ASSERT_NE (control, nullptr);
        auto* list = dynamic_cast<juce::ComboBox*> (control);
        const int listBefore = list != nullptr ? list->getSelectedItemIndex() : -1;

        // The person reached the control (Tab, or a click): the keyboard comes back to it once the question has gone.
        // (Given once the window's own news of its focus has come, as a person's Tab comes after it.)
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    settleFocus();
                                    if (! control->hasKeyboardFocus (true))
                                        control->grabKeyboardFocus();
                                    settleFocus();
                                    return control->hasKeyboardFocus (true);
                                }, 60000)) << "the control never took the focus";

        PersonAtQuestion person;
        person.answer = answer;
        person.confirmText = c.confirm;
        person.startTimer (20);
        prompts.realQuestions = true;
        prompts.asked.clear();
        if (list != nullptr)
            list->setSelectedItemIndex (c.listItem, juce::sendNotificationAsync);
        else
            dynamic_cast<juce::Button*> (control)->triggerClick();

        ASSERT_TRUE (pumpUntil ([&] { return person.answered && modalAlertWindow() == nullptr; }, 120000)) << "no question came";
        person.stopTimer();
        prompts.realQuestions = false;

        EXPECT_FALSE (person.gaveUp) << "the answer left the question up";
        EXPECT_EQ (person.focused, juce::String (c.keep)) << "the answer holding the focus as the question comes up";
        ASSERT_EQ (prompts.asked.size(), 1u);
        EXPECT_TRUE (prompts.asked[0].message.startsWith ("For the " + juce::String (c.model) + " on port \"" + port + "\":\n\n"))
            << prompts.asked[0].message;
        // The application is named as every other message names it.
        EXPECT_FALSE (prompts.asked[0].message.contains ("the Solvane")) << prompts.asked[0].message;

        // A confirmed write can start a job (the Marten reads itself again after Restore Settings) whose window holds
        // the keyboard while it runs: the keyboard comes back to the control once that window has gone too.
        if (answer == Answer::clickConfirm)
            ASSERT_TRUE (tickHubUntil ([this]
                                       {
                                           return ready() && WorkerThread::windowMessageOf (device()).isEmpty()
                                                  && juce::Component::getCurrentlyModalComponent() == nullptr;
                                       }, 60000)) << story();
        settleFocus();
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        EXPECT_TRUE (focused != nullptr && (focused == control || control->isParentOf (focused)))
            << "after the question the keyboard went to " << (focused != nullptr ? focused->getName() : juce::String ("nothing"));

        if (answer == Answer::clickConfirm)
        {
            // The test sees a write: the confirming answer sends one.
            EXPECT_TRUE (pumpSettledUntil ([this] { return sim->getNumReceived() > 0; }, 10000, false));
            continue;
        }

        settleTraffic();
        handleWhatCameAndPosted();
        settleTraffic();
        EXPECT_EQ (sim->getNumReceived(), 0) << describe (sim->getReceived());
        if (list != nullptr)
            EXPECT_EQ (list->getSelectedItemIndex(), listBefore) << "the list went back to what the controller runs";
    }
}

INSTANTIATE_TEST_SUITE_P (EveryWriteQuestion, QuestionKeysTest, ::testing::ValuesIn (writeQuestions()),
                          [] (const ::testing::TestParamInfo<WriteQuestionCase>& info)
                          {
                              return (juce::String (info.param.model) + juce::String (info.param.what).retainCharacters (
                                                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
                                  .toStdString();
                          });

// The questions that write to no controller keep to the same rule, held where every box is made: File > Quit with
// work in no file, Save As over a file, a switch or an import over unsaved work, a download over a file of its name.
TEST (QuestionKeys, EveryQuestionOpensOnTheAnswerThatKeepsAndReturnOrEscapeGivesIt)
{
    struct Row
    {
        const char* question;
        juce::StringArray buttons; // the keeping answer last
    };
    const Row rows[] = {
        { "File > Quit with work in no file", { "Quit", "Cancel" } },
        { "Unsaved Changes before a preset switch", { "Save", "Don't Save", "Cancel" } },
        { "Importing over work in no file", { "Export", "Don't Export", "Cancel" } },
        { "A downloaded item over one of its name", { "Replace", "Keep It" } },
    };
    RealQuestionPrompts prompts;
    prompts.realQuestions = true;

    for (const auto& row : rows)
    {
        for (auto answer : { Answer::returnKey, Answer::escapeKey })
        {
            SCOPED_TRACE (juce::String (row.question) + ", " + nameOf (answer));
            PersonAtQuestion person;
            person.answer = answer;
            person.startTimer (20);
            const int given = row.buttons.size() == 3
                                  ? UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, row.question, "Which one?",
                                                                           row.buttons[0], row.buttons[1], row.buttons[2])
                                  : (UserPrompts::get().showOkCancelBox (UserPrompts::Icon::warning, row.question, "Which one?",
                                                                         row.buttons[0], row.buttons[1]) ? 1 : 0);
            person.stopTimer();
            ASSERT_TRUE (person.answered) << "the box never held the keys";
            EXPECT_FALSE (person.gaveUp) << "the key left the question up";
            EXPECT_EQ (person.focused, row.buttons[row.buttons.size() - 1]);
            EXPECT_EQ (given, 0) << "the key gave another answer than " << row.buttons[row.buttons.size() - 1];
        }
    }
}

// The question whether to download new firmware (which the upgrade then writes to the controller) opens on Cancel,
// also once the window system's news of the window's focus comes late; Return gives Cancel, also in the moment that
// news hands the keyboard to the window itself, and Escape closes it from Cancel or from the release notes. Only the
// confirming button, clicked or reached with Tab, downloads.
TEST (QuestionKeys, TheDownloadQuestionOpensOnCancelAndNoKeyAloneDownloads)
{
    struct Row
    {
        const char* name;
        int tabs;              // Tab presses after the question is up: 1 reaches the notes, 2 the confirming button
        bool asTheFocusNewsComes; // the key read with the late focus news, while the window holds the keyboard itself
        KeyStrokes::Key key;
        int expected;          // 1 the download, -1 Cancel, 0 closed
    };
    const Row rows[] = {
        { "Return", 0, false, KeyStrokes::Key::returnKey, -1 },
        { "Return as the focus news comes", 0, true, KeyStrokes::Key::returnKey, -1 },
        { "Escape", 0, false, KeyStrokes::Key::escapeKey, 0 },
        { "Tab to the notes, Escape", 1, false, KeyStrokes::Key::escapeKey, 0 },
        { "Tab to the notes, Return", 1, false, KeyStrokes::Key::returnKey, 99 },
        { "Tab twice to OK, Return", 2, false, KeyStrokes::Key::returnKey, 1 },
    };
    RealQuestionPrompts prompts;
    prompts.realQuestions = true;
    ferrocast::widgets::KeyFocusRule keys; // Tab as in the application
    const auto focused = [] (juce::Component* c) { return juce::Component::getCurrentlyFocusedComponent() == c; };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        int result = 99;
        FirmwareUpdateDialog::launchDialog ("Dunlin", "9.9.9", "Fixes for 9.9.9", "The Dunlin on port \"Harlun Dunlin\"",
                                            [&result] (int r) { result = r; });
        juce::Component::SafePointer<juce::Component> window (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (window, nullptr);
        auto* cancel = buttonCalled (*window, "Cancel");
        auto* ok = buttonCalled (*window, "OK");
        ASSERT_TRUE (cancel != nullptr && ok != nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return window->isShowing() && KeyStrokes::windowHasKeys (*window) && focused (cancel); }))
            << "the question opened on Cancel";
        ASSERT_EQ (prompts.asked.back().title, "Download Dunlin Firmware version 9.9.9?");

        // The window system's news of the focus, come again late: the window takes the keyboard itself.
        window->getPeer()->handleFocusGain();
        if (! row.asTheFocusNewsComes)
            ASSERT_TRUE (pumpUntil ([&] { return focused (cancel); })) << "a late focus gain left Cancel without the keys";

        for (int i = 0; i < row.tabs; ++i)
        {
            auto* from = juce::Component::getCurrentlyFocusedComponent();
            KeyStrokes::pressAndRead (KeyStrokes::Key::tabKey);
            ASSERT_TRUE (pumpUntil ([&]
            {
                XEventQueue::wakeIfStuck();
                return juce::Component::getCurrentlyFocusedComponent() != from;
            })) << "Tab moved the focus";
        }
        if (row.tabs == 1)
            ASSERT_NE (dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()), nullptr);
        if (row.tabs == 2)
            ASSERT_TRUE (focused (ok));

        if (row.asTheFocusNewsComes)
            window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey)); // read from the same batch of news
        else
            KeyStrokes::press (row.key);
        if (row.expected == 99)
        {
            // Nothing answers: once the key and all it brought about are handled, the question is still there.
            ASSERT_TRUE (handleWhatCameAndPosted());
            EXPECT_EQ (result, 99);
            EXPECT_TRUE (window != nullptr && window->isShowing());
            cancel->triggerClick();
        }
        ASSERT_TRUE (pumpUntil ([&]
        {
            XEventQueue::wakeIfStuck();
            return result != 99 || row.expected == 99;
        })) << "the key left the question up";
        EXPECT_EQ (result, row.expected);
        ASSERT_TRUE (pumpUntil ([&] { return window == nullptr || ! window->isShowing(); }));
    }
}

// Save As onto a file that is there: "Replace" is asked, and Return or Escape keep the file.
TEST (QuestionKeys, ReturnOrEscapeAtReplaceKeepTheFile)
{
    TempFolder folder;
    const auto file = folder / "project.dunlin";
    RealQuestionPrompts prompts;
    prompts.realQuestions = true;

    for (auto answer : { Answer::returnKey, Answer::escapeKey, Answer::clickConfirm })
    {
        SCOPED_TRACE (nameOf (answer));
        file.replaceWithText ("the project there");
        prompts.fileAnswers.push_back (file);
        PersonAtQuestion person;
        person.answer = answer;
        person.confirmText = "Replace";
        person.startTimer (20);
        const auto chosen = SaveFileChooser::choose ("Choose a file to save...", folder.get(), ".dunlin",
                                                     SaveFileChooser::Naming::addWhenNone);
        person.stopTimer();
        ASSERT_TRUE (person.answered);
        EXPECT_EQ (person.focused, "Cancel");
        EXPECT_EQ (chosen, answer == Answer::clickConfirm ? file : juce::File());
        EXPECT_EQ (file.loadFileAsString(), "the project there");
    }
}

// The Firmware Upgrade Builder's Build over a file that is there asks every time, whatever put the name in the
// destination field: its own earlier Build (which shows the file there), Set File Dest some Builds ago, or the name
// it proposes beside the image; and so does the encrypted copy it leaves beside the image. Return and Escape keep
// the file as it was; Replace writes through the one file writer, so the file keeps its mode, owner and other name.
TEST (QuestionKeys, EveryBuildThatWouldReplaceAFileAsksAndReturnOrEscapeKeepIt)
{
    TempFolder folder;
    RealQuestionPrompts prompts;
    prompts.realQuestions = true;
    const auto image = folder / "fw.bin";
    ASSERT_TRUE (image.replaceWithText ("123456789"));
    const auto output = folder / "fw.bin.out.bin";

    FirmwareUpgradeBuilder builder (nullptr);
    builder.firmwareFileEditor.setText (image.getFullPathName());
    builder.firmwareVersionEditor.setText ("1.2.3");
    builder.productVersionEditor.setText ("4.5");
    // A click is handled by the message loop, as a person's is; a question's own loop runs inside it.
    const auto clickBuild = [&] (const std::function<bool()>& done)
    {
        builder.buildButton.triggerClick();
        return pumpUntil ([&] { return done() && juce::Component::getCurrentlyModalComponent() == nullptr; }, 60000);
    };
    ASSERT_TRUE (clickBuild ([&] { return output.existsAsFile(); }));
    EXPECT_TRUE (prompts.asked.empty()) << "nothing was there to replace";
    ASSERT_EQ (builder.outputFileEditor.getText(), output.getFullPathName());

    // The file built is kept under a mode, an owner and a second name of its own.
    ASSERT_EQ (::chmod (output.getFullPathName().toRawUTF8(), 0604), 0);
    const bool mayChown = ::geteuid() == 0;
    if (mayChown)
        ASSERT_EQ (::chown (output.getFullPathName().toRawUTF8(), 65534, 65534), 0);
    const auto otherName = folder / "kept-name.bin";
    ASSERT_EQ (::link (output.getFullPathName().toRawUTF8(), otherName.getFullPathName().toRawUTF8()), 0);
    juce::MemoryBlock built;
    ASSERT_TRUE (output.loadFileAsData (built));

    const auto buildAnswering = [&] (Answer answer, const juce::String& what)
    {
        SCOPED_TRACE ((what + ", " + nameOf (answer)).toStdString());
        prompts.asked.clear();
        PersonAtQuestion person;
        person.answer = answer;
        person.confirmText = "Replace";
        person.startTimer (20);
        EXPECT_TRUE (clickBuild ([&] { return person.answered; })) << "no question held the keys";
        person.stopTimer();
        EXPECT_FALSE (person.gaveUp) << "the key left the question up";
        EXPECT_EQ (person.focused, "Cancel");
        ASSERT_FALSE (prompts.asked.empty());
        EXPECT_EQ (prompts.asked.front().title, "File already exists");
    };

    // The version changed, Build again onto the file its first Build made and shows; then a name set as Set File
    // Dest sets it; then the name proposed beside the image.
    builder.firmwareVersionEditor.setText ("1.2.4");
    const struct
    {
        const char* what;
        std::function<void()> set;
    } ways[] = {
        { "its own earlier output", [] {} },
        { "a destination set before", [&] { builder.outputFileEditor.setText (output.getFullPathName()); } },
        { "the name beside the image", [&] { builder.outputFileEditor.setText ({}); } },
    };
    for (const auto& way : ways)
        for (auto answer : { Answer::returnKey, Answer::escapeKey })
        {
            way.set();
            buildAnswering (answer, way.what);
            juce::MemoryBlock now;
            ASSERT_TRUE (output.loadFileAsData (now));
            EXPECT_EQ (now, built) << way.what << ": replaced without the person's yes";
        }

    prompts.asked.clear();
    PersonAtQuestion person;
    person.answer = Answer::clickConfirm;
    person.confirmText = "Replace";
    person.startTimer (20);
    ASSERT_TRUE (clickBuild ([&] { return person.answered; }));
    person.stopTimer();
    ASSERT_EQ (prompts.asked.size(), 1u);
    juce::MemoryBlock replaced;
    ASSERT_TRUE (output.loadFileAsData (replaced));
    ASSERT_EQ (replaced.getSize(), built.getSize());
    EXPECT_EQ (static_cast<const juce::uint8*> (replaced.getData())[8], 4) << "the new firmware version's patch";
    struct stat info {};
    ASSERT_EQ (::stat (output.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 07777, 0604u);
    EXPECT_EQ (info.st_nlink, 2u) << "the second name lost the file";
    if (mayChown)
        EXPECT_EQ (info.st_uid, 65534u);
    EXPECT_EQ (otherName.loadFileAsString(), output.loadFileAsString());

    // With the cipher on, the encrypted copy there is asked about too; keeping it builds nothing.
    builder.useSpeckToggle.setToggleState (true, juce::dontSendNotification);
    const auto speck = folder / "fw.bin.speck";
    ASSERT_TRUE (speck.replaceWithText ("an earlier copy"));
    prompts.asked.clear();
    int questions = 0;
    struct Counting : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override { onTick(); }
    } answerer;
    // Replace the upgrade file, then keep the encrypted copy with Escape.
    PersonAtQuestion first, second;
    first.answer = Answer::clickConfirm;
    first.confirmText = "Replace";
    second.answer = Answer::escapeKey;
    answerer.onTick = [&]
    {
        auto* box = dynamic_cast<MessageBoxWindow*> (juce::Component::getCurrentlyModalComponent());
        if (box == nullptr)
            return;
        questions = (int) prompts.asked.size();
        (questions <= 1 ? first : second).timerCallback();
    };
    answerer.startTimer (20);
    ASSERT_TRUE (clickBuild ([&] { return second.answered; }));
    answerer.stopTimer();
    ASSERT_EQ (prompts.asked.size(), 2u);
    EXPECT_TRUE (prompts.asked[1].message.contains ("fw.bin.speck")) << prompts.asked[1].message;
    EXPECT_EQ (speck.loadFileAsString(), "an earlier copy");
    juce::MemoryBlock after;
    ASSERT_TRUE (output.loadFileAsData (after));
    EXPECT_EQ (after, replaced) << "a build stopped at its second question wrote the first file";
}

namespace
{
/** The person at a file chooser: once it is up, notes what holds the keys, types (as the system hands keys over),
    then presses a key through the X server. */
struct PersonAtChooser : PersonAtWindow
{
    juce::String typed;
    KeyStrokes::Key key = KeyStrokes::Key::escapeKey;

    void timerCallback() override
    {
        auto* window = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
        if (waitingAfterAnswer (window))
            return;
        if (window == nullptr || ! window->isShowing() || ! KeyStrokes::windowHasKeys (*window))
            return;

        auto* focusedNow = juce::Component::getCurrentlyFocusedComponent();
        auto* browser = dynamic_cast<juce::FileBrowserComponent*> (findIn (*window, [] (juce::Component& c)
        {
            return dynamic_cast<juce::FileBrowserComponent*> (&c) != nullptr;
        }));
        if (browser == nullptr)
            return;
        focused = focusedNow == SaveFileChooser::nameBoxOf (*browser) ? "the name box" : juce::String (typeid (*focusedNow).name());
        for (auto c : typed)
            window->getPeer()->handleKeyPress (juce::KeyPress (c, {}, c));
        answered = true;
        KeyStrokes::press (key);
    }
};
} // namespace

// Every chooser, opening or saving, opens with its name box holding the keys and closes with Escape, choosing
// nothing, also after a name was typed (the first Escape there must not only drop the selection).
TEST (ChooserKeys, EveryChooserOpensOnItsNameBoxAndClosesWithEscape)
{
    TempFolder folder;
    (folder / "project.dunlin").replaceWithText ("a project");
    RealQuestionPrompts prompts;
    prompts.realChoosers = true;

    struct Row
    {
        const char* what;
        bool save;
        juce::String typed;
    };
    const Row rows[] = {
        { "File > Load, Import, Firmware Upgrade", false, {} },
        { "the same after a name typed", false, "abc" },
        { "Save As and every Export", true, {} },
        { "the same after a name typed", true, "abc" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what + juce::String (row.save ? " (save)" : " (open)"));
        PersonAtChooser person;
        person.typed = row.typed;
        person.startTimer (20);
        const auto start = folder / "project.dunlin";
        const auto chosen = row.save ? UserPrompts::get().chooseFileToSave ("Choose a file to save...", start, "*.dunlin")
                                     : UserPrompts::get().chooseFileToOpen ("Choose a file to load...", start, "*.dunlin");
        person.stopTimer();
        ASSERT_TRUE (person.answered) << "the chooser never held the keys";
        EXPECT_EQ (person.focused, "the name box");
        EXPECT_FALSE (person.gaveUp) << "Escape left the chooser up";
        EXPECT_EQ (chosen, juce::File());
        EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }
}

// What is typed into the Load chooser is what loads: a path to a file, then Return, chooses that file, not the one
// highlighted in the list; a path to a file that is not there chooses nothing.
TEST (ChooserKeys, APathTypedIntoTheOpenChooserIsChosenWithOneReturn)
{
    TempFolder folder;
    (folder / "highlighted.dunlin").replaceWithText ("the project the list shows first");
    (folder / "other").createDirectory();
    (folder / "other/typed.dunlin").replaceWithText ("the project typed");
    RealQuestionPrompts prompts;
    prompts.realChoosers = true;

    PersonAtChooser person;
    person.typed = (folder / "other/typed.dunlin").getFullPathName();
    person.key = KeyStrokes::Key::returnKey;
    person.startTimer (20);
    const auto chosen = UserPrompts::get().chooseFileToOpen ("Choose a file to load...", folder / "highlighted.dunlin", "*.dunlin");
    person.stopTimer();
    ASSERT_TRUE (person.answered);
    EXPECT_FALSE (person.gaveUp);
    EXPECT_EQ (chosen, folder / "other/typed.dunlin");

    using Mode = FileChooserWindow::Mode;
    EXPECT_EQ (FileChooserWindow::typedPathToChoose (Mode::open, folder.get(), (folder / "gone.dunlin").getFullPathName()), juce::File());
    EXPECT_EQ (FileChooserWindow::typedPathToChoose (Mode::open, folder.get(), (folder / "other").getFullPathName()), juce::File());
    EXPECT_EQ (FileChooserWindow::typedPathToChoose (Mode::open, folder.get(), "plain.dunlin"), juce::File());
    EXPECT_EQ (FileChooserWindow::typedPathToChoose (Mode::save, folder.get(), (folder / "new.dunlin").getFullPathName()),
               folder / "new.dunlin");
    EXPECT_EQ (FileChooserWindow::typedPathToChoose (Mode::save, folder.get(), (folder / "none/new.dunlin").getFullPathName()),
               juce::File());
}
