#include "ScriptedPrompts.h"
#include "TestHelpers.h"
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
