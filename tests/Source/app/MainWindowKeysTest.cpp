#include "ShownComponents.h"
#include "KeyFocusRule.h"
#include "KeyStrokes.h"
#include "PostedMessages.h"
#include "SimBeluga.h"
#include "SimAppFixture.h"
#include "SimHubFixture.h"
#include "SystemMouse.h"
#include "XEventQueue.h"
#include "app/SolvaneApp.h"
#include "beluga/BelugaDevice.h"
#include "beluga/BelugaDeviceImpV010000.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "common/WorkerThread.h"

#include <optional>

using namespace Solvane;
using ferrocast::widgets::KeyFocusRule;

// The keys in the whole application on a bare X server (no window manager, which leaves the server's focus where the
// application puts it): its main window with the real menu bar, a simulated Beluga, keys and clicks sent through the
// X server as a person's.

using ShownComponents::describe;
using ShownComponents::findIn;
using ShownComponents::settle;

namespace
{
/** The stop of its window that holds the focus: the focused component or the stop it is a part of. */
juce::Component* focusedStop (juce::Component& window)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr || (focused != &window && ! window.isParentOf (focused)))
        return nullptr;
    for (auto* stop : KeyFocusRule::getTabStops (window))
        if (stop == focused || stop->isParentOf (focused))
            return stop;
    return focused;
}

/** A menu of the menu bar up on the screen, if one is. */
juce::Component* menuShowing()
{
    // Modal while it is up; it opens as a window of its own or inside the main window, as the look places it.
    auto* modal = juce::Component::getCurrentlyModalComponent();
    auto* handler = modal != nullptr && modal->isShowing() ? modal->getAccessibilityHandler() : nullptr;
    return handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu ? modal : nullptr;
}

} // namespace

class MainWindowKeysTest : public SimAppFixture<SimBeluga>
{
protected:

    BelugaDevice& device() { return findDevice<BelugaDevice>(); }
    BelugaDeviceImpV010000& imp() { return dynamic_cast<BelugaDeviceImpV010000&> (*device().getImplementation()); }

    juce::Component& mainWindow() { return *app->getMainWindow(); }

    /** A key typed on the X server, once what came before it has been read. */
    static void type (KeyStrokes::Key key)
    {
        ASSERT_TRUE (KeyStrokes::typeOnTheServer (key));
        settle();
    }

    /** Light Effects shown, a Pattern card added and its edit icon pressed: the Pattern window holds the keyboard. */
    void openThePatternWindow()
    {
        hub->tick();
        ASSERT_TRUE (tickHubUntil ([this] { return hub->getCurrentDevice() != nullptr && device().getStatus() == DEVICE_READY; }, 30000))
            << story();
        hub->changeDevicePage (2);
        auto* lights = dynamic_cast<BelugaLightEffectsV010000*> (hub->getShownPage());
        ASSERT_NE (lights, nullptr);
        lights->addDeviceToCurrentTrack ((int) lights->currentChain()->devices.size(), "Pattern");
        lights->resized();
        settle();
        editor = findIn<Beluga::PatternEditor> (*lights);
        ASSERT_NE (editor, nullptr);
        KeyFocusRule::scrollIntoView (editor->editButton);

        mainWindow().toFront (true);
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return mainWindow().getPeer()->isFocused();
                                })) << "the main window never took the X server's focus";
        settle();
        // As a person opens it: a click on the icon.
        const auto icon = editor->editButton.getScreenBounds().getCentre();
        SystemMouse::click (icon.x, icon.y);
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    pattern = editor->window.getComponent();
                                    return pattern != nullptr && pattern->isShowing() && KeyStrokes::windowHasKeys (*pattern)
                                           && pattern->getPeer()->isFocused();
                                })) << "the Pattern window never took the keyboard";
        settle();
    }

    Beluga::PatternEditor* editor = nullptr;
    juce::Component::SafePointer<juce::Component> pattern;
};

// Beluga, Light Effects, a Pattern card's edit icon: the Pattern window holds the keyboard, as it opened (the window
// itself) or on a control of it reached with Tab. The person clicks a title of the main window's menu bar, then Escape
// closes the menu: the keyboard is back in the Pattern window where it was (the X server's focus with it), so Tab
// moves on there, never in the main window; the next Escape closes the Pattern window, and the edit icon that opened
// it holds the keyboard.
TEST_F (MainWindowKeysTest, AMenuTitleClickedAndEscapeGiveTheKeyboardBackToThePatternWindow)
{
    ASSERT_TRUE (SystemMouse::available()) << "the X server takes no clicks from a test";
    openThePatternWindow();
    ASSERT_NE (pattern, nullptr);
    auto& bar = app->getMainWindow()->getMainComponent().getMenuBar();
    const auto title = bar.getScreenPosition() + juce::Point<int> (15, bar.getHeight() / 2);
    ASSERT_FALSE (pattern->getScreenBounds().contains (title));

    enum class Held { window, control, nothingClickedBeside };
    for (const auto how : { Held::window, Held::control, Held::nothingClickedBeside })
    {
        SCOPED_TRACE (how == Held::window ? "the Pattern window as it opened"
                      : how == Held::control ? "a control of the Pattern window holds the keyboard"
                                             : "a click beside every control of the Pattern window");
        ASSERT_NE (pattern, nullptr);
        if (how == Held::control)
        {
            type (KeyStrokes::Key::tabKey);
            type (KeyStrokes::Key::tabKey);
        }
        if (how == Held::nothingClickedBeside)
        {
            auto* content = dynamic_cast<juce::DialogWindow&> (*pattern).getContentComponent();
            std::optional<juce::Point<int>> empty;
            for (int y = 2; y < content->getHeight() && ! empty; y += 4)
                for (int x = 2; x < content->getWidth() && ! empty; x += 4)
                    if (content->getComponentAt (x, y) == content)
                        empty = content->localPointToGlobal (juce::Point<int> (x, y));
            ASSERT_TRUE (empty.has_value());
            SystemMouse::click (empty->x, empty->y);
            settle();
            ASSERT_TRUE (pattern->getPeer()->isFocused());
        }
        juce::Component::SafePointer<juce::Component> held (focusedStop (*pattern));
        if (how != Held::nothingClickedBeside)
        {
            ASSERT_NE (held, nullptr) << "the Pattern window does not hold the keyboard";
            ASSERT_EQ (held == pattern, how == Held::window);
        }
        const auto stops = KeyFocusRule::getTabStops (*pattern);
        ASSERT_GE (stops.size(), 2u);
        const auto at = std::find (stops.begin(), stops.end(), held.getComponent());
        auto* next = at == stops.end() ? stops.front() : *(at + 1 == stops.end() ? stops.begin() : at + 1);
        juce::Component::SafePointer<juce::Component> mainFocus (focusedStop (mainWindow()));

        SystemMouse::click (title.x, title.y);
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return menuShowing() != nullptr;
                                })) << "the menu never opened";
        settle();
        type (KeyStrokes::Key::escapeKey);
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return menuShowing() == nullptr;
                                })) << "Escape left the menu up";
        settle();

        ASSERT_NE (pattern, nullptr) << "the Escape that closed the menu closed the Pattern window";
        EXPECT_TRUE (pattern->getPeer()->isFocused()) << "the X server's focus stayed off the Pattern window";
        EXPECT_EQ (focusedStop (*pattern), held.getComponent())
            << "the keyboard went to " << describe (juce::Component::getCurrentlyFocusedComponent());

        type (KeyStrokes::Key::tabKey);
        EXPECT_EQ (focusedStop (*pattern), next) << "Tab went to " << describe (juce::Component::getCurrentlyFocusedComponent())
                                                 << " instead of " << describe (next);
        EXPECT_TRUE (next->hasFocusOutline());
        if (auto* now = focusedStop (mainWindow()); now != nullptr)
            EXPECT_EQ (now, mainFocus.getComponent()) << "Tab moved in the main window";
    }

    type (KeyStrokes::Key::escapeKey);
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return pattern == nullptr || ! pattern->isShowing();
                            })) << "the second Escape left the Pattern window up";
    settle();
    EXPECT_TRUE (mainWindow().getPeer()->isFocused());
    EXPECT_EQ (focusedStop (mainWindow()), &editor->editButton)
        << "the keyboard went to " << describe (juce::Component::getCurrentlyFocusedComponent());
}
