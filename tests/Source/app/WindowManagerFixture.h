#pragma once

#include "FakeMidiBackend.h"
#include "app/MainWindow.h"
#include "app/SolvaneApp.h"
#include "app/WindowManagerFrame.h"
#include "app/XErrorTrap.h"
#include "TestHelpers.h"
#include "XEventQueue.h"
#include "UserPrompts.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

/**
    The main window under a window manager started on the test's private X server, its home a fresh folder holding
    the manager's configuration (no person's). Every X call of the test's own connection runs under an error trap:
    a window of the manager (a frame) can go between two questions, which then read as "no frame" / "not there".
    Every wait is for an event, with a limit that fails saying what was waited for.
*/
class WindowManagerFixture : public ::testing::Test
{
protected:
    /** The manager's command line (its configuration file named in it) and the file's name and text in the home. */
    struct Manager
    {
        juce::StringArray command;
        juce::String configName, configText;
    };

    /** Whether a manager holds the root's requests to map and configure windows. */
    bool rootIsRedirected()
    {
        XErrorTrap trap (display);
        XWindowAttributes root {};
        XGetWindowAttributes (display, DefaultRootWindow (display), &root);
        return ! trap.caught() && (root.all_event_masks & SubstructureRedirectMask) != 0;
    }

    void startManager (Manager manager)
    {
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");
        if (manager.configName.isNotEmpty())
        {
            const auto config = home / manager.configName;
            ASSERT_TRUE (config.getParentDirectory().createDirectory());
            ASSERT_TRUE (config.replaceWithText (manager.configText));
            for (auto& word : manager.command)
                word = word.replace ("%CONFIG%", config.getFullPathName());
        }
        display = XOpenDisplay (nullptr);
        ASSERT_NE (display, nullptr);
        // A window of the test's own, shown before the manager starts: a manager takes on the windows already shown
        // at the end of its start-up (openbox drops map requests made during it), so once it frames this one it
        // handles every request. It is then moved through the manager to know when it has acted (waitForManager).
        marker = XCreateSimpleWindow (display, DefaultRootWindow (display), 1100, 900, 20, 20, 0, 0, 0);
        XSizeHints hints {};
        hints.flags = USPosition | USSize; // placed where asked, by any manager
        hints.x = 1100;
        hints.y = 900;
        hints.width = hints.height = 20;
        XSetWMNormalHints (display, marker, &hints);
        XMapWindow (display, marker);
        XSync (display, False);

        ASSERT_TRUE (wm.start (manager.command, 0)) << manager.command[0] << " is not installed";
        ASSERT_TRUE (pumpUntil ([this] { return isFramed (marker); })) << manager.command[0] << " did not start managing";

        scripted = Solvane::UserPrompts::getInstance();
        Solvane::UserPrompts::setInstance (nullptr); // real boxes, as a person meets them
        settings = std::make_unique<juce::PropertiesFile> (home / "Solvane.settings", SolvaneApp::settingsOptions());
    }

    void TearDown() override
    {
        if (scripted != nullptr)
            Solvane::UserPrompts::setInstance (scripted);
        window.reset();
        if (display != nullptr && marker != 0)
        {
            XErrorTrap trap (display);
            XDestroyWindow (display, marker);
        }
        wm.kill();
        EXPECT_TRUE (pumpUntil ([this] { return ! wm.isRunning(); })) << "the manager did not end";
        // The server lets go of a killed manager's hold on the root a moment after: until then the next test's manager
        // would be taken for started, and requests to it lost.
        if (display != nullptr)
            EXPECT_TRUE (pumpUntil ([this] { return ! rootIsRedirected(); })) << "the server kept the ended manager's hold";
        if (display != nullptr)
            XCloseDisplay (display);
    }

    static ::Window nativeWindowOf (const juce::Component& c)
    {
        auto* peer = c.getPeer();
        return peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
    }

    /** The window's ancestor that is a child of the root; 0 when it went meanwhile. */
    ::Window topLevelOf (::Window w)
    {
        XErrorTrap trap (display);
        for (int depth = 0; depth < 16 && w != 0; ++depth)
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            const bool known = XQueryTree (display, w, &root, &parent, &children, &count) != 0;
            if (children != nullptr)
                XFree (children);
            if (! known || trap.caught())
                return 0;
            if (parent == root)
                return w;
            w = parent;
        }
        return 0;
    }

    bool isFramed (::Window w)
    {
        const auto top = topLevelOf (w);
        return top != 0 && top != w;
    }

    /** Where the X server shows the window's top left corner, as xwininfo reads it; nothing when it went. */
    std::optional<juce::Point<int>> shownPosition (::Window w)
    {
        XErrorTrap trap (display);
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates (display, w, DefaultRootWindow (display), 0, 0, &x, &y, &child);
        if (trap.caught())
            return std::nullopt;
        return juce::Point<int> { x, y };
    }

    juce::String shownPositionText (const juce::Component& c)
    {
        const auto at = shownPosition (nativeWindowOf (c));
        return at.has_value() ? at->toString() : juce::String ("gone");
    }

    /** The manager's frames (or windows), bottom first, as the X server stacks them. */
    std::vector<::Window> stackingOrder()
    {
        XErrorTrap trap (display);
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        std::vector<::Window> order;
        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) && children != nullptr)
            order.assign (children, children + count);
        if (children != nullptr)
            XFree (children);
        return trap.caught() ? std::vector<::Window>() : order;
    }

    /** Whether the window a stands above the window b on the screen (their frames compared). */
    bool isAbove (const juce::Component& a, const juce::Component& b)
    {
        const auto order = stackingOrder();
        const auto topA = std::find (order.begin(), order.end(), topLevelOf (nativeWindowOf (a)));
        const auto topB = std::find (order.begin(), order.end(), topLevelOf (nativeWindowOf (b)));
        return topA != order.end() && topB != order.end() && topA > topB;
    }

    /** The window named as the one a window belongs to (WM_TRANSIENT_FOR); 0: none. */
    ::Window transientFor (const juce::Component& c)
    {
        XErrorTrap trap (display);
        ::Window owner = 0;
        if (! XGetTransientForHint (display, nativeWindowOf (c), &owner) || trap.caught())
            return 0;
        return owner;
    }

    void showMainWindow (std::unique_ptr<MainComponent> content = {})
    {
        if (content == nullptr)
        {
            MainComponent::Services services;
            services.midiBackend = std::make_unique<FakeMidiBackend>();
            content = std::make_unique<MainComponent> (settings.get(), std::move (services));
        }
        window = std::make_unique<MainWindow> ("Solvane", settings.get(), std::move (content));
        ASSERT_TRUE (pumpUntil ([this] { return isFramed (nativeWindowOf (*window)); }))
            << "the manager did not frame the window (" << describe (nativeWindowOf (*window)) << ")";
    }

    /** What the X server knows of a window, for a failure's message. */
    juce::String describe (::Window w)
    {
        XErrorTrap trap (display);
        XWindowAttributes attributes {};
        const bool known = XGetWindowAttributes (display, w, &attributes) != 0;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree (display, w, &root, &parent, &children, &count);
        if (children != nullptr)
            XFree (children);
        if (trap.caught() || ! known)
            return "window 0x" + juce::String::toHexString ((juce::int64) w) + " unknown to the server";
        return "window 0x" + juce::String::toHexString ((juce::int64) w) + (parent == root ? " a child of the root" : " framed")
             + ", map state " + juce::String (attributes.map_state) + ", override-redirect " + juce::String (attributes.override_redirect)
             + ", manager " + (wm.isRunning() ? "running" : "gone");
    }

    /** Returns once the manager has acted on everything asked of it so far: JUCE's requests are sent (a question to
        the server sends them), then a window of the test's own is moved through the manager, which acts in order. */
    void waitForManager()
    {
        juce::Desktop::getMousePosition(); // a round trip on JUCE's connection: its requests are on their way
        const auto markerX = [this]
        {
            const auto at = shownPosition (marker);
            return at.has_value() ? at->x : -1;
        };
        const int before = markerX();
        markerRequest = markerRequest == 1100 ? 1110 : 1100;
        XMoveWindow (display, marker, markerRequest, 900);
        XSync (display, False);
        ASSERT_TRUE (pumpUntil ([&] { return markerX() != before; })) << "the manager did not move its window";
        ASSERT_TRUE (XEventQueue::handleWhatCame()); // JUCE reads and handles what the manager did
    }

    /** A press and release of the first button at a point of the screen, through the X server as a person's. */
    void clickAt (juce::Point<int> screenPoint)
    {
        XErrorTrap trap (display);
        XTestFakeMotionEvent (display, -1, screenPoint.x, screenPoint.y, CurrentTime);
        XTestFakeButtonEvent (display, Button1, True, CurrentTime);
        XTestFakeButtonEvent (display, Button1, False, CurrentTime);
        XSync (display, False);
    }

    /** A window the application opens from its main window, as a person opens and closes it. */
    struct ApplicationWindow
    {
        const char* what;
        std::function<void (MainComponent&)> open;
        std::function<juce::Component*(MainComponent&)> find;
        std::function<void (MainComponent&)> close;
    };

    static juce::Component* desktopWindowNamed (const juce::String& name)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->isVisible() && c->getName() == name)
                return c;
        return nullptr;
    }

    static std::vector<ApplicationWindow> applicationWindows()
    {
        const auto command = [] (MainComponent& m, juce::CommandID id)
        {
            juce::ApplicationCommandTarget::InvocationInfo info (id);
            m.perform (info);
        };
        return {
            { "About", [] (MainComponent& m) { m.showAboutDialogWindow(); }, [] (MainComponent& m) { return m.getAboutWindow(); },
              [] (MainComponent& m) { dynamic_cast<juce::DocumentWindow&> (*m.getAboutWindow()).closeButtonPressed(); } },
            { "the Firmware Upgrade Builder", [] (MainComponent& m) { m.showFirmwareBuilder(); },
              [] (MainComponent& m) { return m.getFirmwareBuilderWindow(); },
              [] (MainComponent& m) { dynamic_cast<juce::DocumentWindow&> (*m.getFirmwareBuilderWindow()).closeButtonPressed(); } },
            { "the Midi Monitor", [command] (MainComponent& m) { command (m, MainComponent::midiMonitorCmd); },
              [] (MainComponent& m) -> juce::Component* { return m.getMidiMonitor(); },
              [command] (MainComponent& m) { command (m, MainComponent::midiMonitorCmd); } },
            { "a box",
              [] (MainComponent&)
              {
                  Solvane::UserPrompts::showWithdrawableMessageBoxAsync ("wm", Solvane::UserPrompts::Icon::warning, "Restore Settings",
                                                                         "A box over the main window.", "OK");
              },
              [] (MainComponent&) { return desktopWindowNamed ("Restore Settings"); },
              [] (MainComponent&) { Solvane::UserPrompts::withdrawMessageBox ("wm"); } },
        };
    }

    /** Opens the window and returns it once the manager has framed it; null (and a failure) when it did not come. */
    juce::Component* openAndWaitForFrame (const ApplicationWindow& w)
    {
        auto& content = window->getMainComponent();
        w.open (content);
        juce::Component* opened = nullptr;
        const bool framed = pumpUntil ([&]
        {
            opened = w.find (content);
            return opened != nullptr && opened->isShowing() && opened->getPeer() != nullptr && isFramed (nativeWindowOf (*opened));
        });
        EXPECT_TRUE (framed) << w.what << " did not come up framed by the manager";
        if (! framed)
            return nullptr;
        waitForManager();
        return opened;
    }

    /** Every window the application opens is tied to the main window for the manager, and a move JUCE asks for (as it
        makes when it paints a window again after a pause) puts it where asked, not lower by a title bar. */
    void checkEveryWindowIsTiedAndMovesWhereAsked()
    {
        showMainWindow();
        waitForManager();
        const auto mainWindow = nativeWindowOf (*window);
        for (const auto& w : applicationWindows())
        {
            SCOPED_TRACE (w.what);
            auto* opened = openAndWaitForFrame (w);
            if (opened == nullptr)
                continue;
            EXPECT_EQ (transientFor (*opened), mainWindow) << w.what << " is not tied to the main window";

            const auto before = shownPosition (nativeWindowOf (*opened));
            opened->setTopLeftPosition (opened->getX() + 10, opened->getY());
            waitForManager();
            const auto after = shownPosition (nativeWindowOf (*opened));
            ASSERT_TRUE (before.has_value() && after.has_value());
            EXPECT_EQ (after->toString(), (*before + juce::Point<int> (10, 0)).toString())
                << w.what << " was not put where JUCE asked for it";
            w.close (window->getMainComponent());
            ASSERT_TRUE (pumpUntil ([&] { return w.find (window->getMainComponent()) == nullptr
                                                 || ! w.find (window->getMainComponent())->isShowing(); }))
                << w.what << " did not close";
        }
    }

    /** A menu of the menu bar up on the screen, if one is. */
    static juce::Component* menuShowing()
    {
        // Modal while it is up; it opens as a window of its own or inside the main window, as the look places it.
        auto* modal = juce::Component::getCurrentlyModalComponent();
        auto* handler = modal != nullptr && modal->isShowing() ? modal->getAccessibilityHandler() : nullptr;
        return handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu ? modal : nullptr;
    }

    /** A menu the person opens stays open when the main window is placed again where it is, as JUCE places a window it
        paints after a pause (the click that opens the menu paints its title): the manager's answer to such a request
        would close it. Then a request that does move the window still reaches the manager. */
    void checkAMenuOutlastsThePaintAfterAPause()
    {
        showMainWindow();
        waitForManager();
        auto& bar = window->getMainComponent().getMenuBar();
        clickAt (bar.getScreenPosition() + juce::Point<int> (15, bar.getHeight() / 2));
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return menuShowing() != nullptr;
                                })) << "the click on the title opened no menu";
        waitForManager();

        XEventQueue::askToPlaceWhereItIs (*window);
        waitForManager(); // the manager has answered what reached it, and the application has read the answer
        EXPECT_NE (menuShowing(), nullptr) << "the menu closed when the window was placed where it was";
        if (auto* menu = menuShowing())
            menu->exitModalState (0);
        ASSERT_TRUE (pumpUntil ([] { return menuShowing() == nullptr; }));

        const auto before = shownPosition (nativeWindowOf (*window));
        ASSERT_TRUE (before.has_value());
        window->setTopLeftPosition (window->getX() + 20, window->getY() + 10);
        waitForManager();
        EXPECT_TRUE (pumpUntil ([&]
                                {
                                    const auto now = shownPosition (nativeWindowOf (*window));
                                    return now.has_value() && *now == *before + juce::Point<int> (20, 10);
                                })) << "a move asked for did not reach the manager";
    }

    /** A window's frame destroyed by another program while the application asks about it: the application goes on
        (the window reads as having no frame), and its main window still opens and closes windows. */
    void checkAGoneFrameEndsNothing (bool managerStatesFrames)
    {
        showMainWindow();
        waitForManager();
        const auto about = applicationWindows().front();
        auto* opened = openAndWaitForFrame (about);
        ASSERT_NE (opened, nullptr);
        const auto frame = topLevelOf (nativeWindowOf (*opened));
        ASSERT_NE (frame, nativeWindowOf (*opened));
        {
            XErrorTrap trap (display);
            XDestroyWindow (display, frame); // the window inside it goes with it
        }
        // Asked of a manager that states frames itself, nothing is asked of the window.
        EXPECT_EQ (WindowManagerFrame::state (*opened), managerStatesFrames) << "a window that is gone was taken for a framed one";
        // JUCE's own connection now asks about, paints and destroys a window that is gone.
        opened->repaint();
        // Painted now, not when JUCE's repaint timer next fires, then whatever that brought handled.
        if (auto* peer = opened->getPeer())
            peer->performAnyPendingRepaintsNow();
        XEventQueue::handleWhatCame();
        about.close (window->getMainComponent());
        ASSERT_TRUE (pumpUntil ([&] { return window->getMainComponent().getAboutWindow() == nullptr; })) << "About did not close";
        waitForManager();
        for (const auto& w : applicationWindows())
        {
            SCOPED_TRACE (w.what);
            if (openAndWaitForFrame (w) != nullptr)
                w.close (window->getMainComponent());
            ASSERT_TRUE (pumpUntil ([&] { return w.find (window->getMainComponent()) == nullptr
                                                 || ! w.find (window->getMainComponent())->isShowing(); }))
                << w.what << " did not close";
        }
        EXPECT_TRUE (shownPosition (nativeWindowOf (*window)).has_value()) << "the main window went";
    }

    TempFolder home;
    ::Display* display = nullptr;
    juce::ChildProcess wm;
    Solvane::UserPrompts* scripted = nullptr;
    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<MainWindow> window;
    ::Window marker = 0;
    int markerRequest = 1100;
};
