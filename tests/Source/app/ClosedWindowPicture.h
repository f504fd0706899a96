#pragma once

#include "app/MainWindow.h"
#include "KeyStrokes.h"
#include "ScreenGrab.h"
#include "TestHelpers.h"
#include "XEventQueue.h"

#include <gtest/gtest.h>

/**
    A window the main window opens, closed with Escape as a person closes it, and the screen read (the root
    window's pixels) where it was, with the pointer left still: the main window must show there again as it did.
    The X server tells the main window what was uncovered (Expose); a round trip the application makes as the
    news comes takes it into Xlib's queue, where JUCE's loop, which reads the connection when it has data, does
    not see it until the next event (a pointer move), and the closed window's picture stays on the screen. The
    round trip is made here on purpose, at the moment the news has come, and the loop then runs without the wake-ups
    the tests' other waits send.
*/
namespace ClosedWindowPicture
{
struct Case
{
    const char* what;
    std::function<void (MainComponent&)> open;
    std::function<juce::Component*(MainComponent&)> find;
};

inline juce::Component* shownWindowNamed (const juce::String& name)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->isVisible() && c->getName() == name)
            return c;
    return nullptr;
}

/** Help > About (a window of its own) and View > Preferences (a modal dialog JUCE deletes after it is dismissed). */
inline std::vector<Case> windowsEscapeCloses()
{
    return {
        { "About", [] (MainComponent& m) { m.showAboutDialogWindow(); }, [] (MainComponent& m) { return m.getAboutWindow(); } },
        { "Preferences", [] (MainComponent& m) { m.showAudioSettings(); },
          [] (MainComponent&) { return shownWindowNamed ("Audio Settings"); } },
    };
}

/** Every window painted and its paint on the screen. */
inline void paintEverything()
{
    ASSERT_TRUE (XEventQueue::handleWhatCame());
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();
    ASSERT_TRUE (XEventQueue::handleWhatCame());
}

/** What holds once the X server shows no part of a window that was closed (a manager has taken its frame away):
    asked while the window is up, of its native window. */
using Uncovered = std::function<std::function<bool()> (unsigned long openWindow)>;

/** Opens the window, closes it with Escape typed on the X server and checks the screen where it was. */
inline void check (MainWindow& window, const Case& c, const Uncovered& uncovered)
{
    SCOPED_TRACE (c.what);
    auto& content = window.getMainComponent();
    paintEverything();
    const auto mainArea = window.getScreenBounds();
    const auto before = screen::grabScreen (mainArea);
    ASSERT_TRUE (before.isValid());

    c.open (content);
    juce::Component* opened = nullptr;
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                opened = c.find (content);
                                return opened != nullptr && opened->isShowing() && KeyStrokes::windowHasKeys (*opened)
                                       && KeyStrokes::serverFocusIsIn (*opened);
                            })) << c.what << " did not come up with the keyboard: " << (opened == nullptr ? "not shown" : "shown")
                                << (opened != nullptr && KeyStrokes::windowHasKeys (*opened) ? ", JUCE's focus" : ", not JUCE's focus")
                                << (opened != nullptr && KeyStrokes::serverFocusIsIn (*opened) ? ", the server's focus" : ", not the server's focus");
    paintEverything();
    const auto area = opened->getScreenBounds().getIntersection (mainArea);
    ASSERT_FALSE (area.isEmpty());
    const auto mainThere = before.getClippedImage (area - mainArea.getPosition()).createCopy();
    const auto boxThere = screen::grabScreen (area);
    ASSERT_GT (screen::countDifferentPixels (boxThere, mainThere), area.getWidth() * area.getHeight() / 10)
        << c.what << " is not on the screen";
    const auto isUncovered = uncovered ((unsigned long) (juce::pointer_sized_uint) opened->getPeer()->getNativeHandle());

    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::escapeKey)) << "the X server takes no keys from a test";
    ASSERT_TRUE (XEventQueue::pumpUntilUnwoken ([&] { return c.find (content) == nullptr; })) << "Escape did not close " << c.what;
    // Then the main window's news of what was uncovered has been sent, and the application's round trip takes it.
    ASSERT_TRUE (XEventQueue::pumpUntilUnwoken (isUncovered)) << c.what << "'s picture was not taken off the screen";
    XEventQueue::takeIntoXlibsQueue();

    // The application alone now: what waits in Xlib's queue is read because the application reads it.
    EXPECT_TRUE (XEventQueue::pumpUntilUnwoken ([] { return XEventQueue::waitingInXlibsQueue() == 0; }))
        << XEventQueue::waitingInXlibsQueue() << " events of the X server wait unread in the application's queue";
    auto ran = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([ran] { *ran = true; });
    ASSERT_TRUE (XEventQueue::pumpUntilUnwoken ([ran] { return *ran; }));
    // What the application was told to paint reaches the screen now rather than at its next paint timer.
    window.getPeer()->performAnyPendingRepaintsNow();
    XEventQueue::takeIntoXlibsQueue();

    const auto after = screen::grabScreen (area);
    EXPECT_EQ (screen::countDifferentPixels (after, mainThere), 0)
        << "where " << c.what << " was, the screen does not show the main window; "
        << screen::countDifferentPixels (after, boxThere) << " of " << area.getWidth() * area.getHeight()
        << " pixels differ from the closed window's picture";

    // Nothing is left waiting for the next test.
    ASSERT_TRUE (XEventQueue::handleWhatCame());
}
} // namespace ClosedWindowPicture
