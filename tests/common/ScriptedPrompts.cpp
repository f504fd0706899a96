/*
 * Stands in for the person at every prompt: each call is written to a list of what was shown, then
 * answered at once from the front of a queue the test filled beforehand. Questions, choosers and
 * dialogs have separate queues, so order matters only within one kind. Message boxes take no
 * answer, but one can later be marked as withdrawn, which the count of boxes still up respects.
 * The installed instance is shared by the tests of a program, so reset() has to run between them.
 */
#include "ScriptedPrompts.h"

#include <utility>

#include <gtest/gtest.h>
#include <typeinfo>

void ScriptedPrompts::record (Icon icon, const juce::String& kind, const juce::String& title, const juce::String& message,
                              const juce::String& patterns)
{
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    // JUCE's windows made off the message thread wait for it, which freezes a worker holding the message lock.
    if (! onMessageThread)
        ADD_FAILURE() << "the prompt \"" << title << "\" (" << kind << ") was raised off the message thread";
    // The failure above does not stop the test, so a prompt from the wrong thread is still
    // recorded and still gets its answer.
    shown.push_back ({ icon, kind, title, message, patterns, onMessageThread });
}

void ScriptedPrompts::raisedOffMessageThread (const juce::String& title)
{
    ADD_FAILURE() << "the question \"" << title << "\" was asked off the message thread, where nobody can answer it";
}

void ScriptedPrompts::showMessageBoxAsync (Icon icon, const juce::String& title, const juce::String& message, const juce::String&)
{
    record (icon, "async", title, message);
}

void ScriptedPrompts::showMessageBox (Icon icon, const juce::String& title, const juce::String& message, const juce::String&)
{
    record (icon, "modal", title, message);
}

bool ScriptedPrompts::showOkCancelBox (Icon icon, const juce::String& title, const juce::String& message,
                                       const juce::String&, const juce::String&)
{
    // Recorded before the queue is looked at, so a question that nobody scripted still shows up in
    // the list, answered as cancelled.
    record (icon, "okcancel", title, message);
    if (okAnswers.empty())
        return false;
    const bool answer = okAnswers.front();
    okAnswers.pop_front();
    return answer;
}

int ScriptedPrompts::showThreeButtonBox (Icon icon, const juce::String& title, const juce::String& message,
                                         const juce::String& firstText, const juce::String& secondText,
                                         const juce::String& thirdText)
{
    record (icon, "threebutton", title, message, firstText + "|" + secondText + "|" + thirdText);
    if (threeButtonAnswers.empty())
        return 0;
    const int answer = threeButtonAnswers.front();
    threeButtonAnswers.pop_front();
    return answer;
}

juce::File ScriptedPrompts::nextFile (const juce::String& kind, const juce::String& title, const juce::String& patterns)
{
    record (Icon::question, kind, title, {}, patterns);
    // A default File is what a cancelled chooser gives, so a test can also queue one to cancel the
    // first chooser and answer the second.
    if (fileAnswers.empty())
        return {};
    auto f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

juce::File ScriptedPrompts::chooseFileToOpen (const juce::String& title, const juce::File&, const juce::String& patterns)
{
    // The person's time in the chooser: what happens meanwhile happens before the answer.
    if (auto whileOpen = std::exchange (whileChooserOpen, nullptr))
        whileOpen();

    // The queue is read only after the hook has run, so the hook may itself queue the file to be
    // chosen. It was cleared before it ran, so a chooser it opens does not run it again.
    return nextFile ("open", title, patterns);
}

juce::File ScriptedPrompts::chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns)
{
    auto chosen = nextFile ("save", title, patterns);
    // nextFile() has just added this chooser's entry, even when no answer was queued, so the last
    // one is there and is the right one.
    shown.back().initial = initial;
    return chosen;
}

juce::File ScriptedPrompts::chooseDirectory (const juce::String& title, const juce::File&)
{
    return nextFile ("directory", title);
}

void ScriptedPrompts::takeDownBox (const BoxText& box)
{
    // Searched from the newest: of two equal boxes, the first call marks the second box and the
    // next call marks the first. Without a match nothing changes.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    {
        if (it->kind == "async" && ! it->withdrawn && it->title == box.title && it->message == box.message)
        {
            it->withdrawn = true;
            return;
        }
    }
}

int ScriptedPrompts::countUp (const juce::String& title) const
{
    int n = 0;
    // Equal boxes count separately: three raised and one withdrawn give 2. Modal boxes and
    // questions are left out.
    for (auto& s : shown)
        n += s.kind == "async" && s.title == title && ! s.withdrawn ? 1 : 0;
    return n;
}

ScriptedPrompts& ScriptedPrompts::current()
{
    // The installed instance, not get(): that is a stand-in while a job's window holds the boxes back.
    auto* scripted = dynamic_cast<ScriptedPrompts*> (Solvane::UserPrompts::getInstance());
    // Also reached when no prompts are installed at all, since the cast of a null pointer is null.
    if (scripted == nullptr)
        throw std::bad_cast();
    return *scripted;
}

void ScriptedPrompts::reset()
{
    // Answers left over from one test would otherwise be given to the next one's prompts.
    okAnswers.clear();
    threeButtonAnswers.clear();
    fileAnswers.clear();
    dialogScripts.clear();
    whileChooserOpen = nullptr;
    shown.clear();
}

bool ScriptedPrompts::wasShown (const juce::String& title) const
{
    // Matches prompts of any kind, withdrawn boxes included.
    for (auto& s : shown)
        if (s.title == title)
            return true;
    return false;
}

void ScriptedPrompts::showDialogAsync (std::unique_ptr<juce::Component> content, const juce::String& windowTitle,
                                       const juce::String& summary, const juce::String& okText,
                                       std::function<void (int)> onResult)
{
    // A null content leaves the queued script in place for the next dialog.
    if (dialogScripts.empty() || content == nullptr)
    {
        UserPrompts::showDialogAsync (std::move (content), windowTitle, summary, okText, std::move (onResult));
        return;
    }

    record (Icon::question, "dialog", windowTitle, summary);
    // Taken off the queue before it runs, so that a dialog opened from within the script gets the
    // next script and not this one again.
    auto script = std::move (dialogScripts.front());
    dialogScripts.pop_front();
    const auto result = script (*content);
    // The content is destroyed before the result is handed on, so onResult must not use it. All of
    // this happens before the call returns, despite the method's name.
    content.reset();

    if (onResult != nullptr)
        onResult (result);
}
