#include "CapturingLogger.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "common/MessageBoxWindow.h"
#include "common/MessageFitter.h"
#include "MainWindowArea.h"
#include "PictureChecks.h"
#include "common/UserPrompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <thread>

using namespace Solvane;

namespace
{
/** Runs a body on its own thread while holding the message lock, as a worker's tick does. */
class LockedCaller : public juce::Thread
{
public:
    explicit LockedCaller (std::function<void()> bodyToRun) : juce::Thread ("locked caller"), body (std::move (bodyToRun)) {}
    ~LockedCaller() override { stopThread (60000); }

    void run() override
    {
        const juce::MessageManagerLock lock (this);
        if (lock.lockWasGained())
            body();
        finished = true;
    }

    std::function<void()> body;
    std::atomic<bool> finished { false };
};

/** Records the questions asked off the message thread instead of failing the test. */
class OffThreadRecorder : public ScriptedPrompts
{
public:
    void raisedOffMessageThread (const juce::String& title) override { offThread.push_back (title); }
    std::vector<juce::String> offThread;
};
} // namespace

TEST (UserPromptsTest, ABoxFromAWorkerHoldingTheMessageLockIsPostedAndShownOnTheMessageThread)
{
    auto& scripted = ScriptedPrompts::current();
    scripted.reset();

    LockedCaller caller ([]
    {
        UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Sync Incomplete", "2 of 37 values were not read.", "OK");
        UserPrompts::get().showMessageBox (UserPrompts::Icon::info, "Done", "Nobody waits for this one.", "OK");
    });
    caller.startThread();

    // The worker returns at once although the message thread is busy here: nothing it runs waits for it.
    ASSERT_TRUE (pumpUntil ([&] { return caller.finished.load(); }, 60000));
    ASSERT_TRUE (pumpUntil ([&] { return scripted.shown.size() == 2; }, 60000));

    EXPECT_EQ (scripted.shown[0].title, "Sync Incomplete");
    EXPECT_EQ (scripted.shown[0].kind, "async");
    EXPECT_EQ (scripted.shown[1].title, "Done");
    for (auto& s : scripted.shown)
        EXPECT_TRUE (s.onMessageThread) << s.title;
    scripted.reset();
}

TEST (UserPromptsTest, AQuestionAskedOffTheMessageThreadIsAnsweredNoAtOnceAndReported)
{
    auto& original = ScriptedPrompts::current();
    OffThreadRecorder recorder;
    UserPrompts::setInstance (&recorder);
    recorder.okAnswers.push_back (true); // would be given on the message thread, never off it

    bool answer = true;
    juce::File file ("/tmp");
    LockedCaller caller ([&]
    {
        answer = UserPrompts::get().showOkCancelBox (UserPrompts::Icon::question, "Erase All Data", "Sure?", "OK", "Cancel");
        file = UserPrompts::get().chooseFileToSave ("Export", {}, "*.syx");
    });
    caller.startThread();
    ASSERT_TRUE (pumpUntil ([&] { return caller.finished.load(); }, 60000));
    pumpMessages (20);

    UserPrompts::setInstance (&original);
    EXPECT_FALSE (answer);
    EXPECT_EQ (file, juce::File());
    EXPECT_EQ (recorder.offThread, (std::vector<juce::String> { "Erase All Data", "Export" }));
    EXPECT_TRUE (recorder.shown.empty()) << "nothing reached the prompts off the message thread";
}

TEST (UserPromptsTest, ScriptedPromptsFailATestWhosePromptCameOffTheMessageThread)
{
    // A prompt that bypasses the seam and reaches the scripted prompts from a worker fails the test.
    ScriptedPrompts direct;

    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter (::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        std::thread worker ([&] { direct.showMessageBoxAsync (UserPrompts::Icon::info, "Bypass", "off the message thread", "OK"); });
        worker.join();
    }

    ASSERT_EQ (failures.size(), 1);
    EXPECT_NE (std::string (failures.GetTestPartResult (0).message()).find ("off the message thread"), std::string::npos);
    ASSERT_EQ (direct.shown.size(), 1u);
    EXPECT_FALSE (direct.shown[0].onMessageThread);
}

namespace
{
juce::AlertWindow* showingAlert (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->getName() == title && box->isShowing())
            return box;
    return nullptr;
}

juce::Button* buttonTitled (juce::Component& c, const juce::String& text)
{
    for (auto* child : c.getChildren())
    {
        if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
            return b;
        if (auto* inner = buttonTitled (*child, text))
            return inner;
    }
    return nullptr;
}

/** JUCE's own box, played by a person who presses one button (or a key) once it shows. */
int answerRealThreeButtonBox (std::function<void (juce::AlertWindow&)> person, juce::StringArray& buttonsSeen)
{
    auto& scripted = ScriptedPrompts::current();
    UserPrompts::setInstance (nullptr);

    std::function<void()> look;
    look = [&]
    {
        if (auto* box = showingAlert ("Unsaved Changes"))
        {
            for (auto text : { "Save", "Don't Save", "Cancel" })
                if (buttonTitled (*box, text) != nullptr)
                    buttonsSeen.add (text);
            person (*box);
            return;
        }
        juce::Timer::callAfterDelay (20, look);
    };
    juce::Timer::callAfterDelay (20, look);

    const int answer = UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, "Unsaved Changes",
                                                              "Save before switching?", "Save", "Don't Save", "Cancel");
    UserPrompts::setInstance (&scripted);
    return answer;
}
} // namespace

TEST (UserPromptsTest, TheThreeButtonBoxShowsItsButtonsAndAnswersByTheOnePressed)
{
    struct Case { const char* press; int expected; };
    for (auto c : { Case { "Save", 1 }, Case { "Don't Save", 2 }, Case { "Cancel", 0 } })
    {
        juce::StringArray seen;
        const int answer = answerRealThreeButtonBox ([&] (juce::AlertWindow& box) { buttonTitled (box, c.press)->triggerClick(); }, seen);
        EXPECT_EQ (answer, c.expected) << c.press;
        EXPECT_EQ (seen, juce::StringArray ({ "Save", "Don't Save", "Cancel" }));
        EXPECT_EQ (showingAlert ("Unsaved Changes"), nullptr) << "the box is gone once answered";
    }

    // Escape answers as the third button does.
    juce::StringArray seen;
    const int answer = answerRealThreeButtonBox ([] (juce::AlertWindow& box)
                                                 { static_cast<juce::Component&> (box).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); }, seen);
    EXPECT_EQ (answer, 0);
}

TEST (UserPromptsTest, ThreeButtonQuestionsAreScriptedRecordedAndRefusedOffTheMessageThread)
{
    auto& scripted = ScriptedPrompts::current();
    scripted.reset();
    scripted.threeButtonAnswers = { 2, 1 };
    EXPECT_EQ (UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, "Q", "m", "A", "B", "C"), 2);
    EXPECT_EQ (UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, "Q", "m", "A", "B", "C"), 1);
    EXPECT_EQ (UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, "Q", "m", "A", "B", "C"), 0) << "none queued: the third";
    ASSERT_EQ (scripted.shown.size(), 3u);
    EXPECT_EQ (scripted.shown[0].kind, "threebutton");
    EXPECT_EQ (scripted.shown[0].patterns, "A|B|C");
    scripted.reset();

    // Off the message thread nobody can answer: the third, at once, and reported.
    OffThreadRecorder recorder;
    UserPrompts::setInstance (&recorder);
    recorder.threeButtonAnswers.push_back (1);
    int answer = -1;
    LockedCaller caller ([&] { answer = UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, "Unsaved Changes", "m", "Save", "Don't Save", "Cancel"); });
    caller.startThread();
    ASSERT_TRUE (pumpUntil ([&] { return caller.finished.load(); }, 60000));
    UserPrompts::setInstance (&scripted);
    EXPECT_EQ (answer, 0);
    EXPECT_EQ (recorder.offThread, (std::vector<juce::String> { "Unsaved Changes" }));
}

TEST (UserPromptsTest, PromptsWithoutAThreeButtonBoxAskOkCancelAndNeverTakeTheSecondUnasked)
{
    struct OkCancelOnly : public ScriptedPrompts
    {
        int showThreeButtonBox (Icon i, const juce::String& t, const juce::String& m, const juce::String& a,
                                const juce::String& b, const juce::String& c) override
        {
            return UserPrompts::showThreeButtonBox (i, t, m, a, b, c);
        }
    } prompts;
    prompts.okAnswers = { true, false };
    EXPECT_EQ (prompts.showThreeButtonBox (UserPrompts::Icon::question, "Q", "m", "Save", "Don't Save", "Cancel"), 1);
    EXPECT_EQ (prompts.showThreeButtonBox (UserPrompts::Icon::question, "Q", "m", "Save", "Don't Save", "Cancel"), 0);
    ASSERT_EQ (prompts.shown.size(), 2u);
    EXPECT_EQ (prompts.shown[0].kind, "okcancel");
}

TEST (UserPromptsTest, TheSaveChooserNeverAsksAboutReplacingTheNameTyped)
{
    // Only the caller knows the name that will be written once an extension is added, so only it asks.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own chooser is in use here, not JUCE's";

    TempFolder folder;
    const auto typed = folder / "victim.txt";
    typed.replaceWithText ("kept");

    /** Types the name of the file that is there and presses Save; closes any question that follows. */
    struct Person : juce::Timer
    {
        juce::String name;
        bool typedIn = false, asked = false;

        static juce::FileBrowserComponent* findBrowser (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (auto* b = dynamic_cast<juce::FileBrowserComponent*> (child))
                    return b;
                if (auto* inner = findBrowser (*child))
                    return inner;
            }
            return nullptr;
        }

        void timerCallback() override
        {
            auto* manager = juce::ModalComponentManager::getInstance();
            for (int i = manager->getNumModalComponents(); --i >= 0;)
            {
                auto* modal = manager->getModalComponent (i);
                if (auto* alert = dynamic_cast<juce::AlertWindow*> (modal))
                {
                    asked = true;
                    alert->exitModalState (0);
                    return;
                }
                if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (modal))
                {
                    if (asked)
                    {
                        box->exitModalState (0);
                        return;
                    }
                    auto* browser = findBrowser (*box);
                    auto* save = buttonTitled (*box, "Save");
                    if (! typedIn && browser != nullptr && save != nullptr)
                    {
                        browser->setFileName (name);
                        save->triggerClick();
                        typedIn = true;
                    }
                    return;
                }
            }
        }
    } person;
    person.name = typed.getFileName();
    person.startTimer (20);

    auto& scripted = ScriptedPrompts::current();
    UserPrompts::setInstance (nullptr);
    const auto chosen = UserPrompts::get().chooseFileToSave ("Export", folder.get(), "*.txt");
    UserPrompts::setInstance (&scripted);
    person.stopTimer();

    EXPECT_TRUE (person.typedIn);
    EXPECT_FALSE (person.asked) << "the chooser asked about the name typed";
    EXPECT_EQ (chosen, typed);
    EXPECT_EQ (typed.loadFileAsString(), "kept");
}

// A box about a passing state is raised under its key: raised again it replaces the one up, withdrawn it goes, and a
// box waiting behind a job's hold that is withdrawn meanwhile never comes up. Boxes without a key are untouched.
TEST (UserPromptsTest, AWithdrawnBoxGoesWhetherItShowsOrWaitsForAHold)
{
    auto& prompts = ScriptedPrompts::current();
    prompts.reset();
    const auto raise = [] (const juce::String& key, const juce::String& message)
    { UserPrompts::showWithdrawableMessageBoxAsync (key, UserPrompts::Icon::warning, "Passing", message, "OK"); };

    raise ("a", "A is silent");
    raise ("a", "A is silent");
    raise ("b", "B is silent");
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Passing", "a plain box", "OK");
    EXPECT_EQ (prompts.countUp ("Passing"), 3) << "one per key, and the plain one";

    UserPrompts::withdrawMessageBox ("a");
    UserPrompts::withdrawMessageBox ("a"); // twice changes nothing
    UserPrompts::withdrawMessageBox ("unknown");
    EXPECT_EQ (prompts.countUp ("Passing"), 2);
    for (auto& s : prompts.shown)
        EXPECT_EQ (s.withdrawn, s.message == "A is silent") << s.message;

    // Held behind a job's window: withdrawn before the hold ends, it never shows; the others do, in order.
    prompts.reset();
    UserPrompts::holdMessageBoxes();
    raise ("c", "C is silent");
    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Result", "the job ended", "OK");
    raise ("d", "D is silent");
    EXPECT_EQ (UserPrompts::getNumHeldMessageBoxes(), 3);
    UserPrompts::withdrawMessageBox ("c");
    EXPECT_EQ (UserPrompts::getNumHeldMessageBoxes(), 2);
    UserPrompts::releaseMessageBoxes();

    ASSERT_EQ (prompts.shown.size(), 2u);
    EXPECT_EQ (prompts.shown[0].message, "the job ended");
    EXPECT_EQ (prompts.shown[1].message, "D is silent");
    UserPrompts::withdrawMessageBox ("b");
    UserPrompts::withdrawMessageBox ("d");
    EXPECT_EQ (prompts.countUp ("Passing"), 0);
    prompts.reset();
}

TEST (UserPromptsTest, LongPathsAreBrokenIntoLinesThatFitAndOnlyTheLongestAreShortened)
{
    const juce::Font font (15.0f);
    const float width = 400.0f;
    const auto ellipsis = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    const auto longName = juce::String::repeatedString ("n", 240) + ".dunlin";
    const auto hugePath = "/" + juce::String::repeatedString ("folder/", 500) + "work.dunlin";

    const auto folders = "\"/home/person/" + juce::String::repeatedString ("projects of the spring/", 12) + "work.dunlin\"";

    struct Row
    {
        const char* what;
        juce::String text;
        bool shortened;
        bool linesEndAtSlashes; // every line but the last ends after a '/': no folder's name is cut
    };
    const std::vector<Row> rows {
        { "words", "The project could not be saved to the folder you chose, which is full.", false, false },
        { "a path", "Saved to \"/home/person/Documents/Solvane/projects/" + longName + "\".\n\nDo you want to replace it?", false, false },
        { "a path of many folders", folders, false, true },
        { "a path past every line", "Saved to \"" + hugePath + "\".", true, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto fitted = Solvane::MessageFitter::fit (row.text, font, width, 8);
        juce::StringArray lines;
        lines.addLines (fitted);
        for (const auto& line : lines)
            EXPECT_LE (font.getStringWidthFloat (line), width) << line;

        // Only spaces and line breaks differ, unless the word was too long for eight lines.
        const auto squeezed = [] (const juce::String& t) { return t.removeCharacters (" \n"); };
        EXPECT_EQ (fitted.contains (ellipsis), row.shortened);
        if (! row.shortened)
            EXPECT_EQ (squeezed (fitted), squeezed (row.text));
        else
            EXPECT_LE (lines.size(), 10);
        EXPECT_TRUE (fitted.contains ("\n\nDo you want") || ! row.text.contains ("\n\n")) << "its own line breaks stay";
        EXPECT_TRUE (squeezed (fitted).endsWith (squeezed (row.text.fromLastOccurrenceOf ("/", false, false)))) << "the file's name is kept";
        if (row.linesEndAtSlashes)
        {
            EXPECT_GT (lines.size(), 2);
            for (int i = 0; i + 1 < lines.size(); ++i)
                EXPECT_TRUE (lines[i].endsWithChar ('/')) << "line " << i << " ends inside a folder's name: " << lines[i];
        }
        if (row.shortened)
        {
            // Whole folders go from the middle: the start stays, the ellipsis stands between two '/'.
            EXPECT_TRUE (squeezed (fitted).contains ("/" + ellipsis + "/")) << fitted;
            EXPECT_TRUE (squeezed (fitted).startsWith ("Savedto\"/folder/")) << fitted;
        }
    }
}

TEST (UserPromptsTest, ABoxAboutALongPathFitsTheSmallestWindow)
{
    auto& scripted = ScriptedPrompts::current();
    UserPrompts::setInstance (nullptr);

    const auto path = "/home/person/" + juce::String::repeatedString ("deep/", 40) + juce::String::repeatedString ("p", 248) + ".dunlin";
    for (const auto* ending : { ": the disk is full.", " is read-only.\n\nNothing was written." })
    {
        SCOPED_TRACE (ending);
        UserPrompts::showWithdrawableMessageBoxAsync ("long path", UserPrompts::Icon::warning, "Save Project",
                                                      "The project could not be saved to \"" + path + "\"" + ending, "OK");
        auto* box = showingAlert ("Save Project");
        ASSERT_NE (box, nullptr);
        EXPECT_LE (box->getWidth(), 800);
        EXPECT_LE (box->getHeight(), 600);
        UserPrompts::withdrawMessageBox ("long path");
    }
    UserPrompts::setInstance (&scripted);
}

namespace
{
/** The application's default 800 x 600 window, on a larger screen: the area every box must fit. */
struct DefaultMainWindow
{
    DefaultMainWindow()
    {
        window.setBounds (40, 30, 800, 600);
        window.addToDesktop (0);
        window.setVisible (true);
        ferrocast::widgets::MainWindowArea::setMainWindow (&window);
        EXPECT_TRUE (pumpUntil ([this] { return window.isShowing(); }, 60000));
    }

    ~DefaultMainWindow()
    {
        ferrocast::widgets::MainWindowArea::setMainWindow (nullptr);
        window.removeFromDesktop();
    }

    juce::Component window;
};

/** The lines a box shows laid out: JUCE's box wrapped them again at a width of its own. */
int laidOutLines (MessageBoxWindow& box, const juce::Font& font)
{
    for (auto* child : box.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return juce::roundToInt ((float) editor->getTextHeight() / font.getHeight());
    return -1;
}
} // namespace

// The texts reported with one-word lines, a path of about 1,000 characters and a text taller than the window:
// each box shows its lines as fitted once, fits the main window's area, and keeps its buttons below its text.
TEST (UserPromptsTest, EveryBoxFitsTheWindowAndShowsItsTextAsFittedOnce)
{
    auto& scripted = ScriptedPrompts::current();
    UserPrompts::setInstance (nullptr);
    DefaultMainWindow main;
    // A row that fails leaves no box up and the scripted prompts back for the tests after it.
    struct Restore
    {
        ~Restore()
        {
            UserPrompts::withdrawMessageBox ("row");
            UserPrompts::setInstance (&scripted);
        }
        ScriptedPrompts& scripted;
    } restore { scripted };
    const auto area = main.window.getScreenBounds();
    const auto font = juce::LookAndFeel::getDefaultLookAndFeel().getAlertWindowMessageFont();

    const auto longFolder = "/home/person/" + juce::String::repeatedString ("the projects of a long spring/", 33);
    struct Row
    {
        const char* title;
        juce::String text;
        bool scrolls;
    };
    const std::vector<Row> rows {
        { "Sync Incomplete", "The Finch on port \"VESTRA FINCH\" left 3 requests unanswered: 3 of its 40 groups went unread. The "
                             "editor may not show everything the Finch holds: choose Device > Sync to read it again. If answers "
                             "are lost again, check the controller's USB cable.", false },
        { "Cannot Sync", "The Dunlin on port \"DUNLIN\" waits in its bootloader: its firmware is incomplete or being updated, "
                         "so it has no settings to read. Repeat Device > Firmware Upgrade to finish the upgrade.", false },
        { "Save Project", "The project could not be saved to \"" + longFolder + "dangling.dunlin\": it is a link to "
                          "\"gone.dunlin\", which does not exist.", false },
        { "Load Project", juce::String::repeatedString ("A line of its own.\n", 60) + "The end.", true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.title);
        UserPrompts::showWithdrawableMessageBoxAsync ("row", UserPrompts::Icon::warning, row.title, row.text, "OK");
        auto* box = dynamic_cast<MessageBoxWindow*> (showingAlert (row.title));
        ASSERT_NE (box, nullptr);
        pictures::keep (box->createComponentSnapshot (box->getLocalBounds()), "SOLVANE_SCREENSHOT_DIR",
                        "box-" + juce::String (row.title).replaceCharacter (' ', '-').toLowerCase() + ".png");

        EXPECT_TRUE (area.contains (box->getScreenBounds())) << box->getScreenBounds().toString();
        const auto text = box->getTextBounds();
        EXPECT_TRUE (box->getLocalBounds().contains (text));
        auto* ok = buttonTitled (*box, "OK");
        ASSERT_NE (ok, nullptr);
        EXPECT_TRUE (box->getLocalBounds().contains (ok->getBounds()));
        EXPECT_GE (ok->getY(), text.getBottom()) << "the button is below the text, not over it";
        EXPECT_EQ (box->textScrolls(), row.scrolls);

        // Shown as fitted, and laid out in as many lines: nothing wrapped again.
        const auto shown = box->getShownText();
        EXPECT_EQ (shown, MessageFitter::fit (row.text, font, MessageFitter::boxTextWidth));
        juce::StringArray lines;
        lines.addLines (shown);
        EXPECT_EQ (laidOutLines (*box, font), lines.size());
        for (int i = 0; i + 1 < lines.size(); ++i)
            if (lines[i + 1].isNotEmpty() && ! lines[i].contains ("/"))
                EXPECT_TRUE (lines[i].trim().containsChar (' ')) << "one word alone on line " << i << ": " << lines[i];

        UserPrompts::withdrawMessageBox ("row");
        pumpMessages (5);
    }
}

// Every message box is written to the log once, as it is raised, whichever way it comes: from the message thread,
// from a worker holding the message lock (posted), or while a job's window holds boxes back; one shown again after
// the hold is not logged again. So a job's ending is in the log whatever job raised it.
TEST (UserPromptsTest, EveryMessageBoxIsLoggedOnceAsItIsRaised)
{
    auto& scripted = ScriptedPrompts::current();
    scripted.reset();
    CapturingLogger log;

    UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::warning, "Import stopped", "Shown at once.", "OK");

    LockedCaller caller ([] { UserPrompts::get().showMessageBoxAsync (UserPrompts::Icon::info, "Sequence imported", "Posted.", "OK"); });
    caller.startThread();
    ASSERT_TRUE (pumpUntil ([&] { return caller.finished.load() && scripted.shown.size() == 2; }, 60000));

    UserPrompts::holdMessageBoxes();
    UserPrompts::get().showMessageBox (UserPrompts::Icon::warning, "Loading", "Held.", "OK");
    EXPECT_EQ (log.count ("Message \"Loading\": Held."), 1) << "logged as it is raised, not as it shows";
    UserPrompts::releaseMessageBoxes();
    ASSERT_EQ (scripted.shown.size(), 3u);

    EXPECT_EQ (log.count ("Message \"Import stopped\": Shown at once."), 1);
    EXPECT_EQ (log.count ("Message \"Sequence imported\": Posted."), 1);
    EXPECT_EQ (log.count ("Message \"Loading\": Held."), 1);
    scripted.reset();
}

// A window gone just before a box comes up (the menu its question was chosen from) left its picture on the window
// under it on a bare X server: the expose that window got was not always painted while the box ran. Each box
// coming up has every other window repainted whole, whichever way it is raised.
TEST (UserPromptsTest, ABoxComingUpHasEveryOtherWindowRepaintedWhole)
{
    struct PaintRecorder : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::darkgrey);
            if (g.getClipBounds() == getLocalBounds())
                ++wholePaints;
        }
        int wholePaints = 0;
    };

    auto& scripted = ScriptedPrompts::current();
    UserPrompts::setInstance (nullptr);
    struct Restore
    {
        ~Restore()
        {
            UserPrompts::withdrawMessageBox ("repaint");
            ferrocast::widgets::MainWindowArea::setMainWindow (nullptr);
            UserPrompts::setInstance (&scripted);
        }
        ScriptedPrompts& scripted;
    } restore { scripted };

    PaintRecorder under;
    under.setBounds (40, 30, 800, 600);
    under.addToDesktop (0);
    under.setVisible (true);
    ferrocast::widgets::MainWindowArea::setMainWindow (&under);
    ASSERT_TRUE (pumpUntil ([&] { return under.wholePaints > 0; }, 60000)) << "the window came up painted";

    // The window system's news of it may come late on a busy machine: the box comes once half a second has passed
    // without a paint, however long that takes.
    ASSERT_TRUE (pumpUntil ([&]
    {
        under.wholePaints = 0;
        pumpMessages (500);
        return under.wholePaints == 0;
    }, 120000)) << "the window settled";

    UserPrompts::showWithdrawableMessageBoxAsync ("repaint", UserPrompts::Icon::warning, "Quit", "A box over the window.", "OK");
    ASSERT_NE (showingAlert ("Quit"), nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return under.wholePaints > 0; }, 60000)) << "the window under the box is repainted whole";

    UserPrompts::withdrawMessageBox ("repaint");
    pumpMessages (5);
    under.removeFromDesktop();
}
