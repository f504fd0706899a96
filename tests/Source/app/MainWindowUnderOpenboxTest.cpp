#include "ShownComponents.h"
#include "ClosedWindowPicture.h"
#include "KeyFocusRule.h"
#include "KeyStrokes.h"
#include "PostedMessages.h"
#include "SimBeluga.h"
#include "XEventQueue.h"
#include "beluga/BelugaDevice.h"
#include "beluga/pages/BelugaCustomModeV010000.h"
#include "beluga/pages/lights/BelugaLightEffectsV010000.h"
#include "beluga/pages/lights/PatternEditor.h"
#include "common/WorkerThread.h"
#include "hub/SolvaneComponent.h"
#include "midi/SocketFolderMidiBackend.h"
#include "update/UpdateService.h"
// Last: it brings the X server's headers, whose names (KeyPress, None, Bool) would clash with the ones above.
#include "WindowManagerFixture.h"

#include <X11/keysym.h>

// The main window and the windows it opens under openbox, an EWMH manager that frames windows, states their frames
// (_NET_FRAME_EXTENTS), focuses a new window and raises a window on a click, as the desktops people use do.
// Its own program, since openbox manages every window of the display.

using ShownComponents::findIn;

namespace
{
/** The four values of a CARDINAL property of the window (left, right, top, bottom for a frame); empty: none. */
std::vector<long> cardinals (::Display* display, ::Window w, const char* name)
{
    XErrorTrap trap (display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty (display, w, XInternAtom (display, name, False), 0, 4, False, XA_CARDINAL, &type, &format, &count,
                            &after, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && data != nullptr)
        values.assign (reinterpret_cast<const long*> (data), reinterpret_cast<const long*> (data) + count);
    if (data != nullptr)
        XFree (data);
    return trap.caught() ? std::vector<long>() : values;
}


/** Starts no version check and downloads nothing. */
struct NoUpdates : UpdateService
{
    void startFirmwareVersionCheck (ConnectedDevice&, SolvanePanel&) override {}
    void downloadFirmware (DownloadCallback, const juce::String&, const juce::String&, const juce::String&, bool) override {}
    void checkForNewApplicationVersion (bool) override {}
};

juce::String text (const std::vector<long>& values)
{
    juce::StringArray words;
    for (auto v : values)
        words.add (juce::String (v));
    return words.joinIntoString (",");
}
} // namespace

class MainWindowUnderOpenboxTest : public WindowManagerFixture
{
protected:
    // openbox's own configuration, as installed; its session manager is left out (none runs here).
    void SetUp() override { startManager ({ { "openbox", "--sm-disable" }, {}, {} }); }

    void TearDown() override
    {
        Solvane::UserPrompts::withdrawMessageBox ("wm");
        WindowManagerFixture::TearDown();
        beluga.reset();
        if (belugaShown)
        {
            Solvane::WorkerThread::setTickOverrideMs (0);
            unsetenv ("SOLVANE_USB_ROOT");
        }
    }

    /** The main window over a simulated Beluga in a port folder of the test's, its hub ticking on its own timer as the
        program's does; returns once the Beluga's pages show. */
    void showMainWindowWithABeluga()
    {
        belugaShown = true;
        ASSERT_TRUE ((ports / "usb").createDirectory());
        setenv ("SOLVANE_USB_ROOT", (ports / "usb").getFullPathName().toRawUTF8(), 1);
        Solvane::WorkerThread::setTickOverrideMs (10);
        beluga = std::make_unique<SimBeluga> (ports.get());
        MainComponent::Services services;
        services.midiBackend = std::make_unique<SocketFolderMidiBackend> (ports.get());
        services.updateService = std::make_unique<NoUpdates>();
        showMainWindow (std::make_unique<MainComponent> (settings.get(), std::move (services)));
        auto& hub = window->getMainComponent().getHub();
        ASSERT_TRUE (pumpUntil ([&] { return hub.getCurrentDevice() != nullptr && hub.getCurrentDevice()->device->getStatus() == Solvane::DEVICE_READY
                                             && hub.getShownPage() != nullptr && hub.getShownPage()->isShowing(); }))
            << "the Beluga's pages never showed";
        waitForManager();
    }

    /** The Beluga's Pattern window, opened from a Pattern card of Light Effects by its edit icon. */
    ApplicationWindow patternWindow()
    {
        const auto editor = [] (MainComponent& m) -> Solvane::Beluga::PatternEditor*
        {
            auto* page = m.getHub().getShownPage();
            return page != nullptr ? findIn<Solvane::Beluga::PatternEditor> (*page) : nullptr;
        };
        return { "the Beluga's Pattern window",
                 [editor] (MainComponent& m)
                 {
                     m.getHub().changeDevicePage (2);
                     auto* lights = dynamic_cast<Solvane::BelugaLightEffectsV010000*> (m.getHub().getShownPage());
                     ASSERT_NE (lights, nullptr);
                     if (editor (m) == nullptr)
                         lights->addDeviceToCurrentTrack ((int) lights->currentChain()->devices.size(), "Pattern");
                     lights->resized();
                     ASSERT_NE (editor (m), nullptr);
                     editor (m)->editButton.triggerClick();
                 },
                 [editor] (MainComponent& m) -> juce::Component*
                 {
                     auto* e = editor (m);
                     return e != nullptr ? e->window.getComponent() : nullptr;
                 },
                 [editor] (MainComponent& m)
                 {
                     if (auto* e = editor (m); e != nullptr && e->window != nullptr)
                         e->window->closeButtonPressed();
                 } };
    }

    /** What the window system and the application made of what came last has run. */
    void settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            XEventQueue::handleWhatCame();
            handlePostedMessages();
        }
    }

    static juce::String describeFocus()
    {
        auto* c = juce::Component::getCurrentlyFocusedComponent();
        if (c == nullptr)
            return "nothing";
        juce::String text = c->getName().isNotEmpty() ? c->getName() : juce::String (typeid (*c).name());
        if (auto* button = dynamic_cast<juce::Button*> (c); button != nullptr && button->getButtonText().isNotEmpty())
            text << " \"" << button->getButtonText() << "\"";
        return text;
    }

    TempFolder ports;
    std::unique_ptr<SimBeluga> beluga;
    bool belugaShown = false;

    ::Window activeWindow()
    {
        XErrorTrap trap (display);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        ::Window active = 0;
        if (XGetWindowProperty (display, DefaultRootWindow (display), XInternAtom (display, "_NET_ACTIVE_WINDOW", False), 0, 1,
                                False, XA_WINDOW, &type, &format, &count, &after, &data)
                == Success
            && data != nullptr && count == 1)
            active = (::Window) *reinterpret_cast<const unsigned long*> (data);
        if (data != nullptr)
            XFree (data);
        return trap.caught() ? 0 : active;
    }

    /** As a person double-clicks the title bar: the manager maximises or restores the window. */
    void askForMaximised (bool maximised)
    {
        XErrorTrap trap (display);
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = nativeWindowOf (*window);
        event.xclient.message_type = XInternAtom (display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = maximised ? 1 : 0;
        event.xclient.data.l[1] = (long) XInternAtom (display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        event.xclient.data.l[2] = (long) XInternAtom (display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        event.xclient.data.l[3] = 2; // asked by a person's tool
        XSendEvent (display, DefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync (display, False);
    }

    /** As Alt+Tab (or a task bar) asks for it: openbox raises the window and gives it the X server's focus. */
    void askToActivate (const juce::Component& c)
    {
        XErrorTrap trap (display);
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = nativeWindowOf (c);
        event.xclient.message_type = XInternAtom (display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // asked by a person's tool
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent (display, DefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync (display, False);
    }

    /** Alt+Tab typed as a person types it: openbox's own keys, which move its focus to the window used before. */
    void typeAltTab()
    {
        const auto alt = XKeysymToKeycode (display, XK_Alt_L);
        const auto tab = XKeysymToKeycode (display, XK_Tab);
        {
            XErrorTrap trap (display);
            XTestFakeKeyEvent (display, alt, True, CurrentTime);
            XTestFakeKeyEvent (display, tab, True, CurrentTime);
            XTestFakeKeyEvent (display, tab, False, CurrentTime);
            XSync (display, False);
        }
        // openbox takes the keyboard as it reads Tab (a grab of the test's own to see it would take it first); Alt let
        // go before that would reach the application and leave openbox waiting for it. openbox reads in order.
        waitForManager();
        XErrorTrap trap (display);
        XTestFakeKeyEvent (display, alt, False, CurrentTime);
        XSync (display, False);
    }

    /** Whether the X server shows the window (mapped, as are its ancestors); false once it went. */
    bool isViewable (::Window w)
    {
        XErrorTrap trap (display);
        XWindowAttributes attributes {};
        const bool known = XGetWindowAttributes (display, w, &attributes) != 0;
        return ! trap.caught() && known && attributes.map_state == IsViewable;
    }

    /** Whether the X server's focus lies in the window (on it or a window inside it). */
    bool holdsTheServersFocus (const juce::Component& c)
    {
        XErrorTrap trap (display);
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus (display, &focus, &revert);
        const auto w = nativeWindowOf (c);
        for (int depth = 0; depth < 16 && focus != 0 && focus != PointerRoot && ! trap.caught(); ++depth)
        {
            if (focus == w)
                return true;
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree (display, focus, &root, &parent, &children, &count) == 0)
                return false;
            if (children != nullptr)
                XFree (children);
            focus = parent == root ? 0 : parent;
        }
        return false;
    }
};

// Each window the application opens stays in front of the main window when the person clicks the main window (which
// openbox then raises and focuses): none is lost behind it. The click is on the menu bar's empty end, or on a menu's
// title, whose menu Escape then closes. The main window shows a simulated Beluga, whose Pattern window is one of them.
TEST_F (MainWindowUnderOpenboxTest, EveryWindowStaysAboveTheMainWindowItCameFrom)
{
    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey)) << "the X server takes no keys from a test";
    showMainWindowWithABeluga();
    const auto mainWindow = nativeWindowOf (*window);
    const auto menuBarEnd = window->getScreenBounds().getTopRight() + juce::Point<int> (-20, 10);
    auto& bar = window->getMainComponent().getMenuBar();
    const auto menuTitle = bar.getScreenPosition() + juce::Point<int> (15, bar.getHeight() / 2);
    auto windows = applicationWindows();
    windows.push_back (patternWindow());
    for (const auto& w : windows)
    {
        for (const bool onTitle : { false, true })
        {
            SCOPED_TRACE (juce::String (w.what) + (onTitle ? ", a menu title clicked" : ", the menu bar's end clicked"));
            auto* opened = openAndWaitForFrame (w);
            if (opened == nullptr)
                continue;
            EXPECT_EQ (transientFor (*opened), mainWindow) << w.what << " is not tied to the main window";
            ASSERT_TRUE (isAbove (*opened, *window)) << w.what << " did not open in front";
            const auto at = onTitle ? menuTitle : menuBarEnd;
            // Placed below the menu bar; what JUCE knows of its place may lag the manager's last move on a busy machine.
            pumpUntil ([&] { return ! opened->getScreenBounds().contains (at); }, 10000);
            ASSERT_FALSE (opened->getScreenBounds().contains (at))
                << w.what << " covers the point to click, " << at.toString() << ": it is at " << opened->getScreenBounds().toString()
                << " (the server shows it at " << shownPositionText (*opened) << "), the main window at "
                << window->getScreenBounds().toString() << " (shown at " << shownPositionText (*window) << "), its menu bar now at "
                << bar.getScreenPosition().toString();

            clickAt (at);
            waitForManager(); // openbox acts in order: the click is handled
            waitForManager(); // and so is what the program did on it
            settle();
            // A box keeps the clicks and the keys while it is up: its main window opens no menu.
            if (onTitle && ! opened->isCurrentlyModal())
            {
                ASSERT_NE (menuShowing(), nullptr) << "the click on the title opened no menu";
                // Sent straight to the window holding the X server's focus.
                ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey));
                ASSERT_TRUE (pumpUntil ([&]
                                        {
                                            XEventQueue::wakeIfStuck();
                                            return menuShowing() == nullptr;
                                        })) << "Escape left the menu up";
                settle();
                waitForManager();
            }
            // openbox raised and focused the main window; a box, which keeps the keys while it is up, took them back.
            if (! onTitle && ! opened->isCurrentlyModal())
                EXPECT_EQ (activeWindow(), mainWindow) << "openbox did not take the click to the main window";
            EXPECT_TRUE (isAbove (*opened, *window)) << w.what << " went behind the main window";
            EXPECT_TRUE (opened->isShowing());

            w.close (window->getMainComponent());
            ASSERT_TRUE (pumpUntil ([&] { return w.find (window->getMainComponent()) == nullptr
                                                 || ! w.find (window->getMainComponent())->isShowing(); }))
                << w.what << " did not close";
            waitForManager();
        }
    }
}

// The Beluga's Pattern window holds the keyboard on a control of it. The person clicks a title of the main window's
// menu bar, which openbox takes as a click into the main window (it focuses it), and Escape closes the menu: the
// keyboard is back on that control of the Pattern window, with the X server's focus, so the next Tab moves on there.
TEST_F (MainWindowUnderOpenboxTest, AMenuTitleClickedAndEscapeGiveTheKeyboardBackToTheWindowThatHeldIt)
{
    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey)) << "the X server takes no keys from a test";
    showMainWindowWithABeluga();
    auto& bar = window->getMainComponent().getMenuBar();
    const auto menuTitle = bar.getScreenPosition() + juce::Point<int> (15, bar.getHeight() / 2);
    juce::Component::SafePointer<juce::Component> pattern (openAndWaitForFrame (patternWindow()));
    ASSERT_NE (pattern, nullptr);
    ASSERT_FALSE (pattern->getScreenBounds().contains (menuTitle));
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return pattern != nullptr && holdsTheServersFocus (*pattern) && KeyStrokes::windowHasKeys (*pattern);
                            })) << "the Pattern window never took the keyboard";

    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey));
    juce::Component::SafePointer<juce::Component> held;
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                held = juce::Component::getCurrentlyFocusedComponent();
                                return held != nullptr && pattern != nullptr && pattern->isParentOf (held);
                            })) << "Tab reached no control of the Pattern window: " << describeFocus();
    const auto stops = ferrocast::widgets::KeyFocusRule::getTabStops (*pattern);
    const auto at = std::find (stops.begin(), stops.end(), held.getComponent());
    ASSERT_NE (at, stops.end());
    auto* next = *(at + 1 == stops.end() ? stops.begin() : at + 1);

    clickAt (menuTitle);
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return menuShowing() != nullptr;
                            })) << "the click on the title opened no menu";
    waitForManager(); // openbox has acted on the click
    settle();
    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey));
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return menuShowing() == nullptr;
                            })) << "Escape left the menu up";
    settle();
    waitForManager(); // and on what the application asked of it once the menu went
    settle();

    ASSERT_NE (pattern, nullptr) << "the Escape that closed the menu closed the Pattern window";
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return pattern != nullptr && holdsTheServersFocus (*pattern) && held != nullptr && held->hasKeyboardFocus (false);
                            })) << "the keyboard went to " << describeFocus() << (holdsTheServersFocus (*window) ? ", in the main window" : "");
    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey));
    EXPECT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return next->hasKeyboardFocus (false);
                            })) << "Tab went to " << describeFocus() << " instead of the Pattern window's next control";
}

// Beluga, Custom Mode: the person clicks Export, and Escape closes the chooser it opened. The keyboard is back on
// Export, outlined, so Tab goes to the control after it, not to the first control of the window (openbox gives the
// main window its focus back when the chooser goes, and the window would hand it to what held it before the click).
TEST_F (MainWindowUnderOpenboxTest, EscapeInTheChooserOfExportGivesTheKeyboardBackToExport)
{
    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey)) << "the X server takes no keys from a test";
    showMainWindowWithABeluga();
    auto& hub = window->getMainComponent().getHub();
    hub.changeDevicePage (0);
    auto* page = dynamic_cast<Solvane::BelugaCustomModeV010000*> (hub.getShownPage());
    ASSERT_NE (page, nullptr);
    settle();
    juce::Component::SafePointer<juce::Component> exportButton (&page->toolbar.exportButton);
    ferrocast::widgets::KeyFocusRule::scrollIntoView (*exportButton);
    const auto stops = ferrocast::widgets::KeyFocusRule::getTabStops (*window);
    const auto at = std::find (stops.begin(), stops.end(), exportButton.getComponent());
    ASSERT_NE (at, stops.end()) << "Export is no Tab stop";
    ASSERT_NE (at + 1, stops.end());
    auto* next = *(at + 1);

    // The person at the chooser: once it is up and holds the keys, Escape typed. It runs inside Export's click.
    struct Person : juce::Timer
    {
        void timerCallback() override
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();
            if (typed || modal == nullptr || ! modal->isShowing() || ! KeyStrokes::windowHasKeys (*modal->getTopLevelComponent()))
            {
                XEventQueue::wakeIfStuck();
                return;
            }
            typed = KeyStrokes::typeOnTheServer (KeyStrokes::Key::escapeKey);
        }
        bool typed = false;
    } person;
    person.startTimer (20);
    clickAt (exportButton->getScreenBounds().getCentre());
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                XEventQueue::wakeIfStuck();
                                return person.typed && juce::Component::getCurrentlyModalComponent() == nullptr;
                            })) << "the chooser never came, or stayed up";
    person.stopTimer();
    waitForManager(); // openbox has seen the chooser go, and given its focus on
    settle();

    ASSERT_NE (exportButton, nullptr);
    EXPECT_TRUE (holdsTheServersFocus (*window)) << "the X server's focus is not on the main window";
    EXPECT_TRUE (exportButton->hasKeyboardFocus (true)) << "the keyboard went to "
                                                         << describeFocus();
    EXPECT_TRUE (exportButton->hasFocusOutline());
    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey));
    settle();
    EXPECT_TRUE (next->hasKeyboardFocus (true)) << "Tab went to " << describeFocus() << " instead of the control after Export";
}

// About left open, the main window activated through openbox, then About again as a task bar or Alt+Tab brings it
// back: About takes the keyboard with the X server's focus, so Escape typed then closes it (no click into it first).
// Alt+Tab is openbox's own: it holds the keyboard while it works, so the application sees Alt pressed, not released.
TEST_F (MainWindowUnderOpenboxTest, AWindowActivatedAgainTakesTheKeyboard)
{
    ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::tabKey)) << "the X server takes no keys from a test";
    showMainWindow();
    waitForManager();
    const auto about = applicationWindows().front();
    const std::vector<std::pair<const char*, std::function<void (const juce::Component&)>>> ways {
        { "_NET_ACTIVE_WINDOW", [this] (const juce::Component& c) { askToActivate (c); } },
        { "Alt+Tab", [this] (const juce::Component&) { typeAltTab(); } },
    };
    for (const auto& [how, activate] : ways)
    {
        SCOPED_TRACE (juce::String ("About reached again by ") + how);
        juce::Component::SafePointer<juce::Component> aboutWindow (openAndWaitForFrame (about));
        ASSERT_NE (aboutWindow, nullptr);

        askToActivate (*window);
        ASSERT_TRUE (pumpUntil ([&] { return holdsTheServersFocus (*window); })) << "openbox did not activate the main window";
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return KeyStrokes::windowHasKeys (*window);
                                })) << "the main window did not take the keyboard with the X server's focus";

        activate (*aboutWindow);
        ASSERT_TRUE (pumpUntil ([&] { return aboutWindow != nullptr && holdsTheServersFocus (*aboutWindow); }))
            << "openbox did not activate About";
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return aboutWindow != nullptr && KeyStrokes::windowHasKeys (*aboutWindow);
                                })) << "About holds the X server's focus but not the keyboard";

        ASSERT_TRUE (KeyStrokes::typeOnTheServer (KeyStrokes::Key::escapeKey));
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    XEventQueue::wakeIfStuck();
                                    return window->getMainComponent().getAboutWindow() == nullptr;
                                })) << "Escape did not close About";
        waitForManager();
    }
}

// openbox states the frame it puts round the main window itself; the application leaves that to it, also after a
// maximise and restore, and the window stays where it was as windows come and go.
TEST_F (MainWindowUnderOpenboxTest, TheFrameIsOpenboxsOwnAndTheWindowStaysPut)
{
    showMainWindow();
    waitForManager();
    const auto mainWindow = nativeWindowOf (*window);
    // openbox states the frame twice, under two names; the first could be overwritten by a program, not the second.
    const auto frameIsOpenboxs = [&]
    {
        const auto stated = cardinals (display, mainWindow, "_NET_FRAME_EXTENTS");
        return stated.size() == 4 && stated == cardinals (display, mainWindow, "_KDE_NET_WM_FRAME_STRUT");
    };
    ASSERT_TRUE (pumpUntil (frameIsOpenboxs)) << "the frame stated on the window is not openbox's: "
                                              << text (cardinals (display, mainWindow, "_NET_FRAME_EXTENTS"));
    const auto start = shownPositionText (*window);

    askForMaximised (true);
    ASSERT_TRUE (pumpUntil ([&] { return window->getWidth() > MainWindow::minimumWidth; })) << "openbox did not maximise the window";
    waitForManager();
    askForMaximised (false);
    ASSERT_TRUE (pumpUntil ([&] { return window->getWidth() == MainWindow::minimumWidth; })) << "openbox did not restore the window";
    waitForManager();
    EXPECT_TRUE (frameIsOpenboxs()) << text (cardinals (display, mainWindow, "_NET_FRAME_EXTENTS"));
    EXPECT_EQ (shownPositionText (*window), start) << "the main window moved on its restore";

    // Each window that comes and goes has JUCE place the main window again, from the frame it knows.
    for (const auto& w : applicationWindows())
    {
        SCOPED_TRACE (w.what);
        if (openAndWaitForFrame (w) == nullptr)
            continue;
        // As JUCE places the window again at its next paint after a pause: moved there and back, through openbox.
        window->setBounds (window->getBounds().translated (1, 0));
        window->setBounds (window->getBounds().translated (-1, 0));
        w.close (window->getMainComponent());
        waitForManager();
        EXPECT_EQ (shownPositionText (*window), start) << "the main window moved with " << w.what;
    }
    EXPECT_TRUE (frameIsOpenboxs()) << text (cardinals (display, mainWindow, "_NET_FRAME_EXTENTS"));
}

TEST_F (MainWindowUnderOpenboxTest, EveryWindowMovesWhereAsked)
{
    checkEveryWindowIsTiedAndMovesWhereAsked();
}

// openbox's frame of About destroyed from outside between two questions the program asks: the program goes on.
TEST_F (MainWindowUnderOpenboxTest, AFrameThatGoesEndsNothing)
{
    checkAGoneFrameEndsNothing (true);
}

// openbox takes a closed window's frame away after the application has destroyed the window; the X server then tells
// the main window what was uncovered, while the application may be in a round trip of its own. The main window is
// painted there all the same, the pointer left where it was.
TEST_F (MainWindowUnderOpenboxTest, AWindowClosedWithEscapeLeavesNoPicture)
{
    showMainWindow();
    waitForManager();
    for (const auto& c : ClosedWindowPicture::windowsEscapeCloses())
        ClosedWindowPicture::check (*window, c, [this] (unsigned long open)
        {
            return [this, frame = topLevelOf (open)] { return ! isViewable (frame); };
        });
}

// JUCE places a window again as it paints it after a pause; openbox answers that request with a ConfigureNotify,
// which JUCE took for the title bar being dragged and closed the menu the click had just opened.
TEST_F (MainWindowUnderOpenboxTest, AMenuOutlastsThePaintAfterAPause)
{
    checkAMenuOutlastsThePaintAfterAPause();
}
