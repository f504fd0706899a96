/*
 * Runs real firmware and application downloads against the local update server with the progress
 * window on screen, and checks that the window closes and what it covered is repainted. The
 * fixture installs its own prompts for the length of a test and builds the service against the
 * fake server. Two tests stall the download so that it can only end by a cancel, and two more
 * compare screen pixels with a striped main window. Each wait pumps messages, because windows,
 * callbacks and timers need the message loop to run.
 */
#include "PostedMessages.h"
#include "update/HarlunUpdateService.h"
#include "KeyStrokes.h"
#include "ScreenGrab.h"
#include "UpdateTestSupport.h"

namespace
{
/** Scripted answers, but the download shows its real progress window and, when asked to,
    the real folder chooser. */
struct WindowedPrompts : ScriptedPrompts
{
    bool showsProgressWindows() override { return true; }

    juce::File chooseDirectory (const juce::String& title, const juce::File& initial) override
    {
        // With the flag unset the scripted answer is used, so only a test that sets it has a real
        // chooser on the screen.
        if (! realChooser)
            return ScriptedPrompts::chooseDirectory (title, initial);
        return Solvane::JuceUserPrompts().chooseDirectory (title, initial);
    }

    bool realChooser = false;
};

/** A main window under the dialogs: stripes, so that anything left of another window shows. */
class Backdrop : public juce::Component
{
public:
    Backdrop()
    {
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (this, false);
        window.setBounds (40, 40, 1200, 940); // the dialogs open in the middle of the screen, over it
        window.setVisible (true);
    }

    // The window is a member and is destroyed after this body, so it has to let go of its content,
    // which is this object, first.
    ~Backdrop() override { window.clearContentComponent(); }

    void paint (juce::Graphics& g) override
    {
        // The hue steps by a tenth per stripe and starts again every 400 pixels: x = 40 gives 0.1,
        // x = 360 gives 0.9, x = 400 gives 0 again. Neighbouring stripes therefore differ clearly,
        // and a leftover patch of a dialog can't pass for the background.
        for (int x = 0; x < getWidth(); x += 40)
        {
            g.setColour (juce::Colour::fromHSV ((float) (x % 400) / 400.0f, 0.8f, 0.9f, 1.0f));
            g.fillRect (x, 0, 40, getHeight());
        }
    }

    /** The screen shows the middle of the window, where the dialogs open, as it paints now. */
    bool isOnScreenAsPainted()
    {
        // The display's area is converted to window coordinates, cut to 800 by 600 around its
        // centre and then to the window itself, so the grab and the painted copy cover the same
        // pixels.
        const auto middle = window.getLocalArea (nullptr, juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea)
                                .withSizeKeepingCentre (800, 600)
                                .getIntersection (window.getLocalBounds());
        const auto shown = screen::grab (window, middle);
        juce::Image painted (juce::Image::RGB, middle.getWidth(), middle.getHeight(), true);
        {
            juce::Graphics g (painted);
            // Shifts the drawing so that the top left corner of the compared area lands at 0, 0 of
            // the image.
            g.setOrigin (-middle.getPosition());
            window.paintEntireComponent (g, true);
        }
        // Up to half a percent may differ: a full 800 by 600 grab has 480000 pixels, so 2399
        // differing ones still pass and 2400 don't. A failed grab counts as not shown.
        return shown.isValid() && screen::countDifferentPixels (shown, painted) < shown.getWidth() * shown.getHeight() / 200;
    }

    juce::DocumentWindow window { "Solvane", juce::Colours::black, 0, true };
};

/** Plays the person at the folder chooser: once the chooser shows on the screen, closes it. */
class ChooserCloser : private juce::Timer
{
public:
    // The chooser blocks the test's own code until it closes, so a timer, which still fires in the
    // chooser's message loop, has to do the closing.
    explicit ChooserCloser (Backdrop& b) : backdrop (b) { startTimer (20); }

    bool sawChooser = false;

private:
    void timerCallback() override
    {
        // A chooser that is merely showing is not enough: the screen must also differ from the
        // stripes. Otherwise it could be closed before its pixels appeared, and the later check
        // for leftovers would prove nothing.
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* chooser = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
                if (chooser->isShowing() && ! backdrop.isOnScreenAsPainted())
                {
                    sawChooser = true;
                    // Stopped before the chooser is closed, so that no further tick tries to close
                    // it again. The result 0 is JUCE's value for a cancelled dialog.
                    stopTimer();
                    chooser->exitModalState (0);
                }
    }

    Backdrop& backdrop;
};
} // namespace

class DownloadWindow : public UpdateServiceTest
{
protected:
    void SetUp() override
    {
        UpdateServiceTest::SetUp();
        // Read after the base set-up, so TearDown puts back whatever that left in place.
        previous = Solvane::UserPrompts::getInstance();
        Solvane::UserPrompts::setInstance (&windowed);
        // The 30 second stall limit is longer than the 20 seconds for which the server holds a
        // stalled connection, so the client's own limit doesn't end a stall before a cancel does.
        service = std::make_unique<HarlunUpdateService> (server.settings (30000));
    }

    void TearDown() override
    {
        // The service goes first, while the prompts it may use are still installed. The old
        // prompts come back before the fixture dies, because the installed pointer refers to a
        // member of it.
        service.reset();
        Solvane::UserPrompts::setInstance (previous);
        UpdateServiceTest::TearDown();
    }

    static int modalWindows() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    WindowedPrompts windowed;
    Solvane::UserPrompts* previous = nullptr;
    std::unique_ptr<HarlunUpdateService> service;
};

TEST_F (DownloadWindow, ShowsWhileDownloadingAndItsCancelEndsAStall)
{
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (100000)));
    server.setDownloadFault (FakeUpdateServer::DownloadFault::stall);
    windowed.okAnswers.push_back (true);

    // The result starts at -1 so that a callback reporting 0 can be told from no callback at all.
    int calls = 0, lastResult = -1;
    service->downloadFirmware ([&] (int result, juce::String) { ++calls; lastResult = result; }, "Petrel", "Petrel", "1.4.0", true);
    auto& downloader = service->getFirmwareDownloader();
    // The server records a request before it answers, so this count shows that the download is
    // under way even though its body never completes.
    ASSERT_TRUE (pumpUntil ([&] { return server.countRequests ("firmware/harlun/petrel/petrel/1.5.0/binary") > 0; }, 60000));
    ASSERT_TRUE (pumpUntil ([] { return modalWindows() > 0; }, 60000)) << "the progress window is up";

    downloader.getDownloadThread()->cancel();
    ASSERT_TRUE (pumpUntil ([this] { return windowed.wasShown ("Installation Failed"); }, 60000));
    EXPECT_EQ (windowed.shown.back().message, "The firmware download was cancelled. Nothing was sent to the controller.");
    EXPECT_TRUE (pumpUntil ([] { return modalWindows() == 0; }, 60000)) << "the window has gone";
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (lastResult, 0);
}

// Its window is cancelled by Escape or a click on Cancel only: Return and Space there stop nothing.
TEST_F (DownloadWindow, ReturnOrSpaceNeverCancelsItsWindowAndEscapeDoes)
{
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", content (100000)));
    server.setDownloadFault (FakeUpdateServer::DownloadFault::stall);
    windowed.okAnswers.push_back (true);

    int calls = 0;
    service->downloadFirmware ([&] (int, juce::String) { ++calls; }, "Petrel", "Petrel", "1.4.0", true);
    ASSERT_TRUE (pumpUntil ([&] { return server.countRequests ("firmware/harlun/petrel/petrel/1.5.0/binary") > 0; }, 60000));
    juce::Component* window = nullptr;
    // The keys are pressed only after the modal window has the keyboard; a key pressed earlier
    // would say nothing about how this window treats it.
    ASSERT_TRUE (pumpUntil ([&] { return (window = juce::Component::getCurrentlyModalComponent()) != nullptr
                                         && KeyStrokes::windowHasKeys (*window); }, 60000)) << "the progress window has the keys";

    for (auto key : { KeyStrokes::Key::returnKey, KeyStrokes::Key::spaceKey })
    {
        ASSERT_TRUE (KeyStrokes::pressAndRead (key));
        // Lets the key press take effect before the checks. Without this they could pass simply
        // because the key had not been handled yet.
        ASSERT_TRUE (handleWhatCameAndPosted());
        EXPECT_TRUE (window->isCurrentlyModal (false)) << "the key cancelled the download";
        EXPECT_EQ (calls, 0);
    }

    // Escape also shows that keys do reach the window, which gives the two unanswered keys before
    // it their meaning.
    ASSERT_TRUE (KeyStrokes::pressAndRead (KeyStrokes::Key::escapeKey));
    EXPECT_TRUE (pumpUntil ([&] { return modalWindows() == 0 && calls == 1; }, 60000)) << "Escape cancelled it";
}

TEST_F (DownloadWindow, ACompletedDownloadClosesTheWindowAndHandsTheFileOn)
{
    const auto bytes = content (500000);
    server.addResource ("harlun", "petrel", "petrel", resource ("1.5.0", bytes));
    windowed.okAnswers.push_back (true);

    juce::String file;
    // A failure stores a text too, so the wait below ends at once and the comparison of bytes
    // fails, instead of the wait running to its limit.
    service->downloadFirmware ([&file] (int result, juce::String f) { file = result == 1 ? f : "failed"; },
                               "Petrel", "Petrel", "1.4.0", true);
    ASSERT_TRUE (pumpUntil ([&file] { return file.isNotEmpty(); }, 60000));

    juce::MemoryBlock written;
    juce::File (file).loadFileAsData (written);
    EXPECT_EQ (written, bytes);
    EXPECT_TRUE (pumpUntil ([] { return modalWindows() == 0; }, 60000));
    juce::File (file).deleteFile();
}

//==============================================================================
TEST_F (DownloadWindow, AFinishedDownloadLeavesNothingOfItsWindowOnTheScreen)
{
    HarlunUtils::setSettings (server.settings (30000));
    Backdrop backdrop;
    // The stripes must be seen intact first; only then does a later difference mean that something
    // covers them.
    ASSERT_TRUE (pumpUntil ([&] { return backdrop.isOnScreenAsPainted(); }, 60000));

    // The package is held back until its window is seen over the main window.
    server.addResource ("harlun", "solvane", "osx", resource ("1.10.2", TestZip::make ({ { "Solvane-1.10.2.pkg", "installer" } }),
                                                              "Solvane-1.10.2.zip"));
    const auto record = loggedInRecord ("solvane", "osx");
    std::atomic<bool> release { false };
    // Runs on the server's thread, hence the atomic flag. It holds a binary request for at most
    // 3000 times 5 ms, 15 seconds, which stays below the client's 30 second stall limit. The empty
    // reply then lets the server answer as usual.
    server.setHandler ([&release] (const FakeUpdateServer::Request& r) -> std::optional<FakeUpdateServer::Reply>
    {
        for (int i = 0; i < 3000 && ! release && r.path().endsWith ("/binary"); ++i)
            juce::Thread::sleep (5);
        return {};
    });

    auto& updater = service->getApplicationUpdater();
    juce::StringArray opened;
    // Takes the place of the launch step, so the test records the path and starts no installer.
    updater.relaunch = [&opened] (const juce::File& f) { opened.add (f.getFullPathName()); };
    const auto chosen = temp / "Downloads";
    chosen.createDirectory();
    updater.downloadAndInstall (record, chosen);

    EXPECT_TRUE (pumpUntil ([&] { return ! backdrop.isOnScreenAsPainted(); }, 60000)) << "the progress window shows";
    release = true;
    ASSERT_TRUE (pumpUntil ([&opened] { return ! opened.isEmpty(); }, 60000));
    // Checked without further waiting: the window must already be gone when the package is handed
    // over.
    EXPECT_EQ (modalWindows(), 0);

    EXPECT_TRUE (pumpUntil ([&] { return backdrop.isOnScreenAsPainted(); }, 60000)) << "what the window covered is painted again";
}

TEST_F (DownloadWindow, AClosedFolderChooserLeavesNothingOnTheScreen)
{
    Backdrop backdrop;
    ASSERT_TRUE (pumpUntil ([&] { return backdrop.isOnScreenAsPainted(); }, 60000));

    server.addResource ("harlun", "solvane", "osx", resource ("1.10.2", content (100), "Solvane-1.10.2.deb"));
    const auto record = loggedInRecord ("solvane", "osx");

    windowed.realChooser = true;
    // Has to exist before the call below, which doesn't return until this object has closed the
    // chooser.
    ChooserCloser person (backdrop);
    service->getApplicationUpdater().askUserForLocationToDownload (record); // returns once the chooser has closed
    ASSERT_TRUE (person.sawChooser);

    EXPECT_TRUE (pumpUntil ([&] { return backdrop.isOnScreenAsPainted(); }, 60000)) << "what the chooser covered is painted again";
    // Closing the chooser without a folder must not fetch the package.
    EXPECT_EQ (server.countRequests ("firmware/harlun/solvane/osx/1.10.2/binary"), 0);
}
