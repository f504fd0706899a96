#include "WindowManagerFixture.h"

#include "MainWindowArea.h"
#include "WindowCloser.h"
#include "app/WindowManagerFrame.h"

// The main window under a window manager that frames it and says nothing of the frame (twm, as a person runs it):
// nothing the program opens or does moves it. Its own program, since twm manages every window of the display.

namespace
{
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

/** twm as installed (its system-wide configuration, which frames every window, transients too), but placing every
    window itself: a window that names no place is put at random, not left for a person to place with the pointer
    while twm holds the server. */
juce::String twmrc()
{
    return juce::File ("/etc/X11/twm/system.twmrc").loadFileAsString() + "\nRandomPlacement\nUsePPosition \"on\"\nNoGrabServer\n";
}

class MainWindowUnderTwmTest : public WindowManagerFixture
{
protected:
    void SetUp() override { startManager ({ { "twm", "-f", "%CONFIG%" }, ".twmrc", twmrc() }); }

    void TearDown() override
    {
        Solvane::UserPrompts::withdrawMessageBox ("twm");
        pause.reset();
        WindowManagerFixture::TearDown();
    }

    void showCountingMainWindow()
    {
        MainComponent::Services services;
        services.midiBackend = std::make_unique<FakeMidiBackend>();
        auto content = std::make_unique<CountingMain> (settings.get(), std::move (services));
        main = content.get();
        showMainWindow (std::move (content));
        pause = std::make_unique<PaintPause> (*window->getPeer(), main->paints);
        ASSERT_TRUE (pumpUntil ([this] { return main->paints > 0; })) << "the main window did not paint";
    }

    juce::Point<int> shownPosition()
    {
        const auto at = WindowManagerFixture::shownPosition (nativeWindowOf (*window));
        return at.value_or (juce::Point<int> { -1, -1 });
    }

    /** Returns once the main window has painted nothing for long enough that JUCE has dropped its picture, however
        long that takes on a busy machine. */
    void waitUntilThePictureIsDropped()
    {
        ASSERT_TRUE (pumpUntil ([this] { return pause->dropped; }, 120000)) << "the main window kept painting";
    }

    void waitForTwm() { waitForManager(); }

    CountingMain* main = nullptr;
    std::unique_ptr<PaintPause> pause;
};

// A box, a job's window, the About window and a size below the smallest come and go, each after the main window has
// painted nothing for a while (as while a person reads): the main window stays where the X server showed it.
TEST_F (MainWindowUnderTwmTest, NothingThatComesUpMovesTheMainWindow)
{
    showCountingMainWindow();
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
              XErrorTrap trap (display);
              XResizeWindow (display, nativeWindowOf (*window), 640, 480);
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

// About, the builder, the monitor and a box are tied to the main window (twm then draws no title bar of its own on
// them), and a move JUCE asks for, as when a window left open paints again after a pause while another window
// opens, leaves them where asked instead of 27 pixels lower each time.
TEST_F (MainWindowUnderTwmTest, EveryWindowIsTiedToTheMainWindowAndStaysWhereItIsPut)
{
    checkEveryWindowIsTiedAndMovesWhereAsked();
}

// twm's frame of About destroyed from outside between two questions the program asks: the program goes on.
TEST_F (MainWindowUnderTwmTest, AFrameThatGoesEndsNothing)
{
    checkAGoneFrameEndsNothing (false);
}

// twm, too, answers a request to place the main window where it is with a ConfigureNotify, which closed an open menu.
TEST_F (MainWindowUnderTwmTest, AMenuOutlastsThePaintAfterAPause)
{
    checkAMenuOutlastsThePaintAfterAPause();
}
