#include "FakeMidiBackend.h"
#include "app/MainWindow.h"
#include "app/SolvaneApp.h"
#include "MainWindowArea.h"
#include "TestHelpers.h"
#include "UserPrompts.h"
#include "WindowCloser.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The main window under a window manager that frames it and says nothing of the frame (twm, as a person runs it):
// nothing the program opens or does moves it. Its own program, since twm manages every window of the display.

namespace
{
::Window nativeWindowOf (juce::Component& window)
{
    return (::Window) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
}

/** The main component, counting the window's paints (each ends over its children). */
struct CountingMain : MainComponent
{
    using MainComponent::MainComponent;
    void paintOverChildren (juce::Graphics& g) override
    {
        MainComponent::paintOverChildren (g);
        ++paints;
    }
    int paints = 0;
};

/** The first window-system frame after each paint of the window: JUCE keeps the picture it paints into only while
    the window painted within the last three seconds, and on its next paint moves the window to where it stands,
    which a manager that frames it without saying so takes for the frame's place. */
struct PaintPause : juce::ComponentPeer::VBlankListener
{
    PaintPause (juce::ComponentPeer& p, const int& c) : peer (p), paints (c) { peer.addVBlankListener (this); }
    ~PaintPause() override { peer.removeVBlankListener (this); }

    void onVBlank() override
    {
        const auto now = juce::Time::getApproximateMillisecondCounter();
        if (paints != paintsSeen)
        {
            paintsSeen = paints;
            firstFrameAfterPaint = now;
            dropped = false;
        }
        // Told before the window paints in this frame: with nothing to paint, JUCE drops its picture now.
        else if (now > firstFrameAfterPaint + 3000)
        {
            dropped = true;
        }
    }

    juce::ComponentPeer& peer;
    const int& paints;
    int paintsSeen = -1;
    juce::uint32 firstFrameAfterPaint = 0;
    bool dropped = false;
};
} // namespace

class MainWindowUnderTwmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv ("HOME", home.get().getFullPathName().toRawUTF8(), 1); // twm reads no person's .twmrc
        display = XOpenDisplay (nullptr);
        ASSERT_NE (display, nullptr);
        ASSERT_TRUE (twm.start (juce::StringArray { "twm" }, 0)) << "twm is not installed";
        // Managing once it holds the root's requests.
        ASSERT_TRUE (pumpUntil ([this]
        {
            XWindowAttributes root {};
            XGetWindowAttributes (display, DefaultRootWindow (display), &root);
            return (root.all_event_masks & SubstructureRedirectMask) != 0;
        })) << "twm did not start";

        scripted = Solvane::UserPrompts::getInstance();
        Solvane::UserPrompts::setInstance (nullptr); // real boxes, as a person meets them
        settings = std::make_unique<juce::PropertiesFile> (home / "Solvane.settings", SolvaneApp::settingsOptions());
    }

    void TearDown() override
    {
        Solvane::UserPrompts::withdrawMessageBox ("twm");
        Solvane::UserPrompts::setInstance (scripted);
        pause.reset();
        window.reset();
        if (marker != 0)
            XDestroyWindow (display, marker);
        twm.kill();
        pumpUntil ([this] { return ! twm.isRunning(); });
        if (display != nullptr)
            XCloseDisplay (display);
    }

    void showMainWindow()
    {
        MainComponent::Services services;
        services.midiBackend = std::make_unique<FakeMidiBackend>();
        auto content = std::make_unique<CountingMain> (settings.get(), std::move (services));
        main = content.get();
        window = std::make_unique<MainWindow> ("Solvane", settings.get(), std::move (content));
        ASSERT_TRUE (pumpUntil ([this] { return isFramed (nativeWindowOf (*window)); })) << "twm did not frame the window";
        pause = std::make_unique<PaintPause> (*window->getPeer(), main->paints);
        ASSERT_TRUE (pumpUntil ([this] { return main->paints > 0; }));
    }

    bool isFramed (::Window w)
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (! XQueryTree (display, w, &root, &parent, &children, &count))
            return false;
        if (children != nullptr)
            XFree (children);
        return parent != root;
    }

    /** Where the X server shows the window, as xwininfo reads it. */
    juce::Point<int> shownPosition()
    {
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates (display, nativeWindowOf (*window), DefaultRootWindow (display), 0, 0, &x, &y, &child);
        return { x, y };
    }

    /** Returns once the main window has painted nothing for long enough that JUCE has dropped its picture, however
        long that takes on a busy machine. */
    void waitUntilThePictureIsDropped()
    {
        ASSERT_TRUE (pumpUntil ([this] { return pause->dropped; }, 120000)) << "the main window kept painting";
    }

    /** Returns once twm has acted on everything asked of it so far: JUCE's requests are sent (a question to the
        server sends them), then a window of the test's own is moved through twm, which acts in order. */
    void waitForTwm()
    {
        juce::Desktop::getMousePosition(); // a round trip on JUCE's connection: its requests are on their way
        if (marker == 0)
        {
            marker = XCreateSimpleWindow (display, DefaultRootWindow (display), 1100, 900, 20, 20, 0, 0, 0);
            XSizeHints hints {};
            hints.flags = USPosition | USSize; // placed where asked: twm would wait for a person to place it
            hints.x = 1100;
            hints.y = 900;
            hints.width = hints.height = 20;
            XSetWMNormalHints (display, marker, &hints);
            XMapWindow (display, marker);
            XSync (display, False);
            ASSERT_TRUE (pumpUntil ([this] { return isFramed (marker); }));
        }
        const auto rootPositionOfMarker = [this]
        {
            int x = 0, y = 0;
            ::Window child = 0;
            XTranslateCoordinates (display, marker, DefaultRootWindow (display), 0, 0, &x, &y, &child);
            return x;
        };
        markerX = markerX == 1100 ? 1110 : 1100;
        XMoveWindow (display, marker, markerX, 900);
        XSync (display, False);
        ASSERT_TRUE (pumpUntil ([&] { return rootPositionOfMarker() == markerX; })) << "twm did not move its window";
        pumpMessages (1); // JUCE reads what twm did
    }

    TempFolder home;
    ::Display* display = nullptr;
    juce::ChildProcess twm;
    Solvane::UserPrompts* scripted = nullptr;
    std::unique_ptr<juce::PropertiesFile> settings;
    CountingMain* main = nullptr;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<PaintPause> pause;
    ::Window marker = 0;
    int markerX = 1100;
};

// A box, a job's window, the About window and a size below the smallest come and go, each after the main window has
// painted nothing for a while (as while a person reads): the main window stays where the X server showed it.
TEST_F (MainWindowUnderTwmTest, NothingThatComesUpMovesTheMainWindow)
{
    showMainWindow();
    waitForTwm();

    struct Row
    {
        const char* what;
        std::function<void()> open, close;
    };
    std::unique_ptr<juce::AlertWindow> job;
    const Row rows[] = {
        { "a box",
          [] { Solvane::UserPrompts::showWithdrawableMessageBoxAsync ("twm", Solvane::UserPrompts::Icon::warning, "Restore Settings",
                                                                      "A box over the main window.", "OK"); },
          [] { Solvane::UserPrompts::withdrawMessageBox ("twm"); } },
        // As a worker shows and closes its window.
        { "a job's window",
          [&job]
          {
              job = std::make_unique<juce::AlertWindow> ("Syncing...", "Reading the controller", juce::MessageBoxIconType::NoIcon);
              job->setBounds (ferrocast::widgets::MainWindowArea::fit ({ 0, 0, 400, 150 }));
              job->enterModalState (false);
          },
          [&job]
          {
              job->exitModalState (0);
              Solvane::WindowCloser::close (*job);
              job.reset();
          } },
        { "the About window", [this] { main->showAboutDialogWindow(); },
          [this] { dynamic_cast<juce::DocumentWindow&> (*main->getAboutWindow()).closeButtonPressed(); } },
        // The person makes it smaller than it can be, through twm: it takes its smallest size again.
        { "a size below the smallest",
          [this]
          {
              XResizeWindow (display, nativeWindowOf (*window), 640, 480);
              XSync (display, False);
          },
          nullptr },
    };

    const auto start = shownPosition();
    for (int round = 0; round < 2; ++round)
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE (juce::String (row.what) + ", round " + juce::String (round + 1));
            waitUntilThePictureIsDropped();
            const int paintsBefore = main->paints;
            row.open();
            waitForTwm();
            EXPECT_EQ (shownPosition().toString(), start.toString()) << "moved when " << row.what << " came up";
            if (row.close != nullptr)
                row.close();
            // Painted again since, as the program does when a window comes or goes: JUCE then puts it back in place.
            ASSERT_TRUE (pumpUntil ([&] { return main->paints > paintsBefore; })) << "the main window did not paint again";
            waitForTwm();
            EXPECT_EQ (shownPosition().toString(), start.toString()) << "moved after " << row.what;
            EXPECT_EQ (window->getWidth(), MainWindow::minimumWidth);
            EXPECT_EQ (window->getHeight(), MainWindow::minimumHeight);
        }
    }
}
